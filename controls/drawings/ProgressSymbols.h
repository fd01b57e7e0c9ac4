#pragma once

class QColor;
class QPainter;
class QRectF;

/// The symbols of the progress HUD. They are designed for a square of 60 and scaled to the one given.
namespace ProgressSymbols {

/// An arc that grows clockwise from the top, on a faint full ring.
void drawRing(QPainter &painter, const QRectF &square, const QColor &color, double progress);
void drawInfo(QPainter &painter, const QRectF &square, const QColor &color);
void drawSuccess(QPainter &painter, const QRectF &square, const QColor &color);
void drawError(QPainter &painter, const QRectF &square, const QColor &color);

} // namespace ProgressSymbols
