#pragma once

#include <QColor>
#include <QFrame>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QToolButton;

// The coloured band across the top of a work panel: the panel's picture, its title, a row for
// the panel's own buttons, and the small close button in the top right corner.
class WorkPanelHeader : public QFrame
{
    Q_OBJECT
public:
    WorkPanelHeader(const QColor &colour, const QString &title, int titlePixelSize,
                    const QColor &titleColour, QWidget *parent = nullptr);

    // Puts a panel button into the band's button row; a null button is skipped.
    void addButton(QAbstractButton *button);

    QLabel *Picture = nullptr;
    QLabel *Title = nullptr;
    QToolButton *HideBtn = nullptr;

    static constexpr int BandHeight = 80;
    static constexpr int HideButtonSize = 15;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QColor colour_;
    QHBoxLayout *buttonRow_ = nullptr;
};
