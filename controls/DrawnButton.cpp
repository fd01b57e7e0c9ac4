/*
 * Lets a subclass paint the face, straight onto the widget when enabled and by way of a pixmap
 * when disabled.
 */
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
    if (!isEnabled()) {
        // Faded as a whole; shape by shape, a white title would melt into its plate.
        painter.setOpacity(0.45);
        painter.drawPixmap(0, 0, face());
        return;
    }
    draw(painter);
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))
        drawFocus(painter);
}

QPixmap DrawnButton::face() const
{
    // The pixmap is sized in device pixels: at a ratio of 2, a button of 100 by 40 gets 200 by 80.
    // The ratio set on it lets `draw` keep to logical coordinates.
    QPixmap face(size() * devicePixelRatioF());
    face.setDevicePixelRatio(devicePixelRatioF());
    face.fill(Qt::transparent);
    QPainter painter(&face);
    // A painter on a pixmap does not start with the widget's font.
    painter.setFont(font());
    draw(painter);
    return face;
}

bool DrawnButton::hitButton(const QPoint &position) const
{
    return rect().contains(position);
}
