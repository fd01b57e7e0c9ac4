#pragma once

#include <QPainterPath>

class QPainter;

/// How an icon of fixed size is placed along one axis of a frame: it gets `share` of the spare room, rounded down
/// after adding `bias`, and is then moved by `offset`.
struct Placement
{
    qreal size = 0;
    qreal share = 0;
    qreal bias = 0;
    qreal offset = 0;

    qreal within(qreal start, qreal length) const;
};

struct Icon
{
    Placement x;
    Placement y;

    /// Closed subpaths relative to the origin, in the absolute commands M, L and C of SVG, filled by the even-odd rule.
    const char *outline = "";

    QPointF origin(const QRectF &frame) const;
    QPainterPath path(QPointF origin = {}) const;
};

/// An icon that starts between two pixels has blurred edges all round, so its origin moves to the nearest one.
QPointF nearestDevicePixel(const QPainter &painter, QPointF point);

namespace Icons {

// Toolbars
extern const Icon addFiles, deleteFiles, tips, moreTools, feedback, password, settings, extractAll, extractSelected;

// Rows of the file list. The arrows get their ring when they are drawn.
extern const Icon previewArchive, revealCompressed, revealExtracted, error, pending, incomplete;

// In the coordinates of their drawing's canvas
extern const Icon compressBox, extractBox, dropSign, letterI;

} // namespace Icons
