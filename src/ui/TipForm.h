#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

// The small information dialog "Bilgi": a white band with a help picture and a title over a
// read-only rich text. It is created for one showing and frees itself when closed.
class TipForm : public QDialog
{
    Q_OBJECT
public:
    explicit TipForm(QWidget *parent = nullptr);

    QWidget *Panel1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label_infotitle = nullptr;
    QTextEdit *redtInfo = nullptr;
    QPushButton *CloseBtn = nullptr;

    // The designed frame is 292 by 273; callers may make it taller.
    void setOuterHeight(int height);
    // Shows the dialog modally without blocking the caller; it deletes itself on closing.
    void ShowModal();
    void CloseBtnClick();

    // The proxy help text: four paragraphs, the first in dark red, the last with underlined runs.
    static QString ProxyHelpHtml();

    static constexpr int DesignedWidth = 292;
    static constexpr int DesignedHeight = 273;
};
