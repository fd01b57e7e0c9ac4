#include "controls/DrawnButton.h"

#include "controls/drawings/QNPCComponents.h"
#include "platform/widgets/Painting.h"

DrawnButton::DrawnButton(QWidget *parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DrawnButton::drawFocus(QPainter &painter) const
{
    drawFocusRing(painter, rect(), QNPCComponents::plateRadius);
}

void DrawnButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!isEnabled())
        painter.setOpacity(0.4);
    draw(painter);
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))
        drawFocus(painter);
}

bool DrawnButton::hitButton(const QPoint &position) const
{
    return rect().contains(position);
}
