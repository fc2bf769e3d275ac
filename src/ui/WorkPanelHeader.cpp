/*
 * Draws a coloured band whose fill is a vertical gradient. A layout places the picture at the top
 * left and, beside it, the title above a row for panel buttons. The small hide button is not in
 * any layout: resizeEvent moves it to the top right corner after every resize. addButton adds
 * buttons to the row in the order they are given, and the stretch kept at the end of the row holds
 * them to the left.
 */
#include "WorkPanelHeader.h"

#include "Artwork.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

WorkPanelHeader::WorkPanelHeader(const QColor &colour, const QString &title, int titlePixelSize,
                                 const QColor &titleColour, QWidget *parent)
    : QFrame(parent), colour_(colour)
{
    setFixedHeight(BandHeight);

    Picture = new QLabel(this);
    Picture->setFixedSize(32, 32);

    Title = new QLabel(title, this);
    QFont titleFont = font();
    // An Arial-like sans font; the first one installed is taken without a fallback search.
    titleFont.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    titleFont.setPixelSize(titlePixelSize);
    Title->setFont(titleFont);
    QPalette titlePalette = Title->palette();
    titlePalette.setColor(QPalette::WindowText, titleColour);
    Title->setPalette(titlePalette);

    auto *text = new QVBoxLayout;
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(6);
    text->addWidget(Title);
    buttonRow_ = new QHBoxLayout;
    buttonRow_->setContentsMargins(0, 0, 0, 0);
    buttonRow_->setSpacing(6);
    // This stretch must stay last in the row; addButton relies on that when it inserts before it.
    buttonRow_->addStretch(1);
    text->addLayout(buttonRow_);
    text->addStretch(1);

    auto *band = new QHBoxLayout(this);
    // The right margin of 28 leaves room for the hide button, which is 15 wide and sits 4 from the
    // right edge, so the title and buttons do not run under it.
    band->setContentsMargins(12, 10, 28, 8);
    band->setSpacing(12);
    band->addWidget(Picture, 0, Qt::AlignTop);
    band->addLayout(text, 1);

    // The button is a plain child outside the layouts, so it overlaps the band; resizeEvent is
    // what positions it.
    HideBtn = new QToolButton(this);
    HideBtn->setFixedSize(HideButtonSize, HideButtonSize);
    HideBtn->setIcon(QIcon(QString::fromLatin1(Artwork::PanelClose)));
    HideBtn->setIconSize(QSize(HideButtonSize - 2, HideButtonSize - 2));
    HideBtn->setAutoRaise(true);
    HideBtn->setCursor(Qt::PointingHandCursor);
    HideBtn->setToolTip(QStringLiteral("Kapat"));
    HideBtn->setFocusPolicy(Qt::NoFocus);
}

void WorkPanelHeader::addButton(QAbstractButton *button)
{
    if (!button)
        return;
    // Re-parenting hides a widget, which is why it is shown again after insertion.
    button->setParent(this);
    // Index count() - 1 is the trailing stretch. For example, with two buttons already added the
    // count is 3, so the new button goes in at index 2, just before the stretch.
    buttonRow_->insertWidget(buttonRow_->count() - 1, button);
    button->show();
}

void WorkPanelHeader::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The button sits 4 pixels from the top and from the right. For example, at width 600 its x is
    // 600 - 15 - 4 = 581.
    HideBtn->move(width() - HideButtonSize - 4, 4);
}

void WorkPanelHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient shade(0, 0, 0, height());
    // The top is 12% lighter and the bottom is the base colour. The border is drawn 35% darker,
    // with the rectangle shrunk by one pixel so its right and bottom edges stay inside the widget.
    shade.setColorAt(0.0, colour_.lighter(112));
    shade.setColorAt(1.0, colour_);
    p.fillRect(rect(), shade);
    p.setPen(colour_.darker(135));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
