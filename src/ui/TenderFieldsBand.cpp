/*
 * Builds the fixed 80-pixel grey band with four plain captions down the left, 16 pixels apart, and
 * four bold value labels beside them, then fills those values from a TenderDetail. No layout
 * manager is used: each label is placed with move and sized to its text with adjustSize. For that
 * reason SetValue runs adjustSize again, so a longer value is not cut to the width of the previous
 * one.
 */
#include "TenderFieldsBand.h"

#include "TenderDetail.h"

#include <QLabel>

namespace {

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, int x, int y, bool bold)
{
    // The label is a child of the band, so the band deletes it.
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Values come from the service: shown as they are, never interpreted as markup.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    label->move(x, y);
    // Sized after the font is set, so the width matches bold text.
    label->adjustSize();
    return label;
}

void SetValue(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

} // namespace

TenderFieldsBand::TenderFieldsBand(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setFixedHeight(80);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);

    const QLabel *captions[] = {
        MakeLabel(this, "Label3", QStringLiteral("Kurum Adı"), 8, 8, false),
        MakeLabel(this, "Label7", QStringLiteral("İş Tanımı"), 8, 24, false),
        MakeLabel(this, "Label6", QStringLiteral("İhale Tarihi"), 8, 40, false),
        MakeLabel(this, "Label9", QStringLiteral("Şartname Bedeli"), 8, 56, false),
    };
    // Values start at 100 pixels, further right where the desktop font makes a caption wider.
    int valueX = 100;
    // geometry().right() is left + width − 1. For example, a caption at x 8 that is 98 pixels wide
    // ends at 105, and the values then start at 114.
    for (const QLabel *caption : captions)
        valueX = qMax(valueX, caption->geometry().right() + 9);
    Label_company = MakeLabel(this, "Label_company", QString(), valueX, 8, true);
    Label_title = MakeLabel(this, "Label_title", QString(), valueX, 24, true);
    Label_datetime = MakeLabel(this, "Label_datetime", QString(), valueX, 40, true);
    Label_contractprice = MakeLabel(this, "Label_contractprice", QString(), valueX, 56, true);
}

void TenderFieldsBand::ShowValues(const TenderDetail &detail)
{
    SetValue(Label_company, detail.Company);
    SetValue(Label_title, detail.Title);
    SetValue(Label_datetime, detail.DateTime);
    SetValue(Label_contractprice, detail.ContractPrice);
}
