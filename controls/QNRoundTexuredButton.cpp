/*
 * Provides a rounded button with a settable fill and title colour, and two factories that preset
 * them for confirming and cancelling.
 */
#include "controls/QNRoundTexuredButton.h"

#include "controls/drawings/QNPCComponents.h"
#include "platform/widgets/Painting.h"
#include "platform/widgets/SheetLayout.h"

QNRoundTexuredButton::QNRoundTexuredButton(const QString &title, QWidget *parent) : DrawnButton(parent)
{
    setText(title);
}

QNRoundTexuredButton *QNRoundTexuredButton::confirming(const QString &title, QWidget *parent)
{
    auto *button = new QNRoundTexuredButton(title, parent);
    button->setBgColor(Colors::accentFill);
    button->setDefault(true);
    return button;
}

QNRoundTexuredButton *QNRoundTexuredButton::cancelling(const QString &title, QWidget *parent)
{
    auto *button = new QNRoundTexuredButton(title, parent);
    button->setBgColor(Colors::track);
    button->setTitleColor(Colors::text);
    return button;
}

void QNRoundTexuredButton::setBgColor(AdaptiveColor color)
{
    m_bgColor = color;
    update();
}

void QNRoundTexuredButton::setTitleColor(AdaptiveColor color)
{
    m_titleColor = color;
    update();
}

QSize QNRoundTexuredButton::sizeHint() const
{
    // The title's width plus 32 counts only where it exceeds the least width; the 0 leaves the
    // height to the least size.
    return sheetButtonLeastSize.expandedTo({fontMetrics().horizontalAdvance(text()) + 32, 0});
}

void QNRoundTexuredButton::draw(QPainter &painter) const
{
    // Pulls each edge in by half a pixel: a button of 140 by 35 is filled from 0.5 to 139.5 across
    // and from 0.5 to 34.5 down. The title is still centred in the whole rectangle.
    fillRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), QNPCComponents::plateRadius, m_bgColor);
    painter.setPen(m_titleColor.color());
    // A title wider than the button runs over its edges instead of being cut off.
    painter.drawText(rect(), int(Qt::AlignCenter) | Qt::TextDontClip | Qt::TextHideMnemonic, text());
}
