/*
 * Paints small action and status icons, each inside a frame that the caller gives. The outer
 * functions choose an icon and a colour, fixed or handed in, and pass them to three helpers that
 * fill a shape, fill and outline it, or put an arrow in a ring. The helpers work out where the
 * shape belongs in the frame, move that point to a device pixel and build the path there.
 */
#include "controls/drawings/QNPCComponents.h"

#include "controls/drawings/Icons.h"
#include "platform/widgets/Painting.h"

namespace QNPCComponents {

namespace {

void fillIcon(QPainter &painter, const QRectF &frame, const Icon &icon, const QColor &color)
{
    const PainterScope scope(painter);
    painter.fillPath(icon.path(nearestDevicePixel(painter, icon.origin(frame))), color);
}

/// A hairline round the fill gives thin shapes some weight. A whole pixel would close the gaps between letters.
void fillAndOutlineIcon(QPainter &painter, const QRectF &frame, const Icon &icon, const QColor &color)
{
    const PainterScope scope(painter);
    // The pen straddles the edge, so the shape grows by 0.125 on each side and a gap between two
    // letters narrows by 0.25. Bevelled joins keep sharp corners from growing spikes.
    painter.setPen(QPen(color, 0.25, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter.setBrush(color);
    painter.drawPath(icon.path(nearestDevicePixel(painter, icon.origin(frame))));
}

/// The arrow is placed on a pixel of its own, apart from the letters beneath it, so that both stay sharp.
void drawArrowInRing(QPainter &painter, QPointF exactOrigin, const QColor &color)
{
    const PainterScope scope(painter);
    const QPointF origin = nearestDevicePixel(painter, exactOrigin);
    QPainterPath ring;
    // The stroke of 2.2 is centred on this circle, so the ring is 22.2 across and reaches 1.1
    // beyond the origin on the left and at the top.
    ring.addEllipse(QRectF(origin, QSizeF(20, 20)));
    painter.strokePath(ring, QPen(color, 2.2));
    // Built from the same rounded origin as the ring, so rounding cannot push the arrow off
    // centre.
    painter.fillPath(Icons::revealExtracted.path(origin), color);
}

} // namespace

void drawPreviewArchiveActionWithFrame(QPainter &painter, const QRectF &frame, const QColor &actionButtonTint)
{
    fillAndOutlineIcon(painter, frame, Icons::previewArchive, actionButtonTint);
}

void drawRealCompressedFileActionWithFrame(QPainter &painter, const QRectF &frame, const QColor &actionButtonTint)
{
    // The 1.5 is added before rounding, and the letters are rounded separately, so the distance
    // between them may differ slightly from 1.5.
    drawArrowInRing(painter, Icons::revealCompressed.origin(frame) + QPointF(1.5, 0), actionButtonTint);
    fillAndOutlineIcon(painter, frame, Icons::revealCompressed, actionButtonTint);
}

void drawReavalExtractedActionWithFrame(QPainter &painter, const QRectF &frame, const QColor &actionButtonTint)
{
    drawArrowInRing(painter, Icons::revealExtracted.origin(frame), actionButtonTint);
}

void drawErrorFileActionWithFrame(QPainter &painter, const QRectF &frame)
{
    fillIcon(painter, frame, Icons::error, red);
}

void drawPendingOperationActionWithFrame(QPainter &painter, const QRectF &frame)
{
    fillIcon(painter, frame, Icons::pending, amber);
}

void drawIncompleteExtractionActionWithFrame(QPainter &painter, const QRectF &frame)
{
    fillIcon(painter, frame, Icons::incomplete, orange);
}

} // namespace QNPCComponents
