/*
 * Draws a fixed-size push button with its picture centred above a caption that may wrap. The style
 * paints only the bevel. The picture and caption are then placed by hand in the face's inner area,
 * and both shift one pixel right and down while the button is held down.
 */
#include "NavButton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

NavButton::NavButton(const QString &caption, const QIcon &picture, QWidget *parent)
    : QPushButton(caption, parent)
{
    setIcon(picture);
    setIconSize(QSize(PictureSize, PictureSize));
    setFixedSize(ButtonWidth, ButtonHeight);
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(false);
}

bool NavButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void NavButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The frame and face come from the style; picture and caption are laid out here, because a
    // push button puts them side by side and never wraps its caption.
    option.text.clear();
    option.icon = QIcon();
    p.drawControl(QStyle::CE_PushButtonBevel, option);

    const bool enabled = isEnabled();
    // With the 95 by 65 size this area runs from x 3 to 91 and from y 4 to 62. The 32-pixel
    // picture therefore starts at x 3 + (89 - 32) / 2 = 31, and the caption starts at y 4 + 32 + 1
    // = 37 with a height of 62 - 37 = 25.
    const QRect area = rect().adjusted(3, 4, -3, -2);
    const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
    const QPixmap picture = icon().pixmap(iconSize(), devicePixelRatio(), mode, QIcon::Off);
    const int offset = isDown() ? 1 : 0;
    const QPoint topLeft(area.left() + (area.width() - iconSize().width()) / 2 + offset,
                         area.top() + offset);
    p.drawPixmap(topLeft, picture);

    QRect textRect(area.left(), area.top() + iconSize().height() + 1, area.width(),
                   area.bottom() - (area.top() + iconSize().height() + 1));
    textRect.translate(offset, offset);
    p.drawItemText(textRect,
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic,
                   palette(), enabled, text(), QPalette::ButtonText);
}
