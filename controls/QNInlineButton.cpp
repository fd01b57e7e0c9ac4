/*
 * Draws a pill-shaped button whose title can carry its own colour, tied to the wording that was
 * showing when the colour was set.
 */
#include "controls/QNInlineButton.h"

#include "platform/widgets/Fonts.h"
#include "platform/widgets/Painting.h"

QNInlineButton::QNInlineButton(const QString &title, QWidget *parent) : DrawnButton(parent)
{
    setText(title);
    setFont(Fonts::system(Fonts::smallSize, QFont::Medium));
}

void QNInlineButton::setTitleColor(AdaptiveColor color)
{
    m_coloredTitle = text();
    m_color = color;
    update();
}

QSize QNInlineButton::sizeHint() const
{
    return fontMetrics().size(Qt::TextHideMnemonic, text()) + QSize(22, 6);
}

void QNInlineButton::draw(QPainter &painter) const
{
    fillRounded(painter, rect(), height() / 2.0, isDown() ? Colors::controlBorder : Colors::track);
    // Comparing the wording, with no separate flag, drops the colour as soon as the title differs
    // and brings it back if the same title returns.
    painter.setPen((text() == m_coloredTitle ? m_color : Colors::text).color());
    painter.drawText(rect(), int(Qt::AlignCenter) | Qt::TextHideMnemonic, text());
}

void QNInlineButton::drawFocus(QPainter &painter) const
{
    drawFocusRing(painter, rect(), height() / 2.0);
}
