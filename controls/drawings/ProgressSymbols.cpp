/*
 * Draws the ring, info, success and error symbols. Each function first opens a canvas that maps a
 * 60 by 60 square into the caller's, so the coordinates and line widths are natural units and
 * scale together. The canvas must stay alive until the last drawing call.
 */
#include "controls/drawings/ProgressSymbols.h"

#include "controls/drawings/Canvas.h"
#include "controls/drawings/Icons.h"

namespace {

constexpr QRectF naturalSquare{0, 0, 60, 60};
constexpr qreal lineWidth = 4;

Canvas canvasIn(QPainter &painter, const QRectF &square)
{
    // The braced return builds the canvas directly in the caller's variable, so no temporary ends
    // the mapping early.
    return {painter, naturalSquare.size(), square, QNPCComponents::ResizingBehavior::aspectFit};
}

} // namespace

void ProgressSymbols::drawRing(QPainter &painter, const QRectF &square, const QColor &color, double progress)
{
    const Canvas canvas = canvasIn(painter, square);
    constexpr int degree = 16;
    painter.setPen(QPen(color, lineWidth, Qt::SolidLine, Qt::RoundCap));
    // A progress of 0.25 spans -1440 sixteenths of a degree, a quarter turn clockwise. Values
    // above 1 are capped.
    if (progress > 0)
        painter.drawArc(naturalSquare, 90 * degree, -qRound(std::min(progress, 1.0) * 360 * degree));
    // Set after the arc, which would otherwise be just as faint as the ring.
    painter.setOpacity(0.15);
    painter.drawEllipse(naturalSquare);
}

void ProgressSymbols::drawInfo(QPainter &painter, const QRectF &square, const QColor &color)
{
    const Canvas canvas = canvasIn(painter, square);
    painter.setPen(QPen(color, 2));
    // Inset by half the pen's width of 2, so the outline's outer edge just touches the square.
    painter.drawEllipse(QRectF(1, 1, 58, 58));
    painter.fillPath(Icons::letterI.path(), color);
}

void ProgressSymbols::drawSuccess(QPainter &painter, const QRectF &square, const QColor &color)
{
    const Canvas canvas = canvasIn(painter, square);
    strokePolyline(painter, {}, QList<QPointF>{{3.5, 30.97}, {18.86, 48.5}, {56, 11.5}}, color, lineWidth);
}

void ProgressSymbols::drawError(QPainter &painter, const QRectF &square, const QColor &color)
{
    const Canvas canvas = canvasIn(painter, square);
    painter.setPen(QPen(color, lineWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(8, 52, 52, 8);
    painter.drawLine(52, 52, 8, 8);
}
