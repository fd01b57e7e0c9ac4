/*
 * Draws the basic shapes of controls. Rounded shapes are first snapped to whole device pixels,
 * which keeps their edges sharp at fractional scales. Each fill or stroke runs in its own
 * `PainterScope`, so pen, brush and hints do not leak to the caller.
 */
#include "platform/widgets/Painting.h"

#include "platform/widgets/Colors.h"

#include <cmath>

namespace {

QRectF onDevicePixels(const QPainter &painter, const QRectF &rect)
{
    const QTransform toDevice = painter.deviceTransform();
    // At a scale of 1.5, an edge pair at 1 and 11 maps to 1.5 and 16.5, is snapped to 2 and 16,
    // and returns as about 1.33 and 10.67.
    const QRectF exact = toDevice.mapRect(rect);
    // Inwards, because a widget is clipped to whole pixels. The slack absorbs rounding errors.
    constexpr qreal slack = 0.01;
    const QPointF topLeft(std::ceil(exact.left() - slack), std::ceil(exact.top() - slack));
    const QPointF bottomRight(std::floor(exact.right() + slack), std::floor(exact.bottom() + slack));
    return toDevice.inverted().mapRect(QRectF(topLeft, bottomRight));
}

} // namespace

PainterScope::PainterScope(QPainter &painter) : m_painter(painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
}

PainterScope::~PainterScope()
{
    m_painter.restore();
}

void fillRounded(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color)
{
    const PainterScope scope(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(onDevicePixels(painter, rect), radius, radius);
}

void strokeRounded(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color, qreal width)
{
    const PainterScope scope(painter);
    const qreal scale = painter.device()->devicePixelRatioF();
    // Rounded down to whole device pixels, but never below one: at a scale of 1.5, a width of 1
    // becomes one device pixel, or about 0.67.
    const qreal sharpWidth = std::max(1.0, std::floor(width * scale)) / scale;
    // A pen is centred on its path. Moving the path in by half the width puts the line's outer
    // edge on the rectangle, and the radius shrinks by as much to keep the outer corner.
    const qreal inset = sharpWidth / 2;
    const qreal innerRadius = std::max(0.0, radius - inset);
    painter.setPen(QPen(color, sharpWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(onDevicePixels(painter, rect).adjusted(inset, inset, -inset, -inset), innerRadius,
                            innerRadius);
}

void drawFocusRing(QPainter &painter, const QRectF &rect, qreal radius)
{
    // Drawn first, and one pixel further in: the ring then covers its outer half, and the inner
    // half remains to set the ring off from the fill.
    strokeRounded(painter, rect.adjusted(1, 1, -1, -1), radius - 1, Colors::contentBackground, 2);
    strokeRounded(painter, rect, radius, Colors::focusRing, 2);
}

void strokePolyline(QPainter &painter, QPointF origin, const QPolygonF &points, const QColor &color, qreal width)
{
    const PainterScope scope(painter);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points.translated(origin));
}

void strokeCross(QPainter &painter, QPointF center, const QColor &color)
{
    // A rise of 4 draws the diagonal from (-4, -4) to (4, 4), a rise of -4 the other one.
    for (const qreal rise : {4, -4})
        strokePolyline(painter, center, QList<QPointF>{{-4, -rise}, {4, rise}}, color, 1.6);
}
