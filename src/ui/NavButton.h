#pragma once

#include <QPushButton>

// One of the large buttons of the main window's left column: a 32 by 32 picture above a caption
// that may wrap onto two lines and shows its access letter underlined.
class NavButton : public QPushButton
{
    Q_OBJECT
public:
    NavButton(const QString &caption, const QIcon &picture, QWidget *parent = nullptr);

    static constexpr int ButtonWidth = 95;
    static constexpr int ButtonHeight = 65;
    static constexpr int PictureSize = 32;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};
