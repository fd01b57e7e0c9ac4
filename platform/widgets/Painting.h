#pragma once

#include <QPainter>

/// Turns antialiasing on, and leaves the painter as it was found.
class PainterScope
{
public:
    explicit PainterScope(QPainter &painter);
    ~PainterScope();
    Q_DISABLE_COPY_MOVE(PainterScope)

private:
    QPainter &m_painter;
};

/// The corner radius of buttons and fields.
inline constexpr qreal controlRadius = 6;

void fillRounded(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color);

/// A line just inside the rectangle, on whole device pixels so that it is sharp at any scale.
void strokeRounded(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color, qreal width = 1);

/// The mark of keyboard focus, inside the rectangle. It shows on any fill, green included.
void drawFocusRing(QPainter &painter, const QRectF &rect, qreal radius);

/// A line through points given relative to `origin`, with round ends.
void strokePolyline(QPainter &painter, QPointF origin, const QPolygonF &points, const QColor &color, qreal width);

/// The small cross that closes or cancels.
void strokeCross(QPainter &painter, QPointF center, const QColor &color);
