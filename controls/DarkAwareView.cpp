/*
 * Fills the whole view with an optional colour, asked for anew at each paint.
 */
#include "controls/DarkAwareView.h"

#include <QPainter>

void DarkAwareView::setBgColor(std::optional<AdaptiveColor> color)
{
    m_bgColor = color;
    update();
}

void DarkAwareView::paintEvent(QPaintEvent *)
{
    if (m_bgColor)
        QPainter(this).fillRect(rect(), m_bgColor->color());
}
