#pragma once

#include "controls/drawings/ResizingBehavior.h"
#include "platform/widgets/Painting.h"

/// While it lives, the painter draws in the natural coordinates of a drawing that is fitted into the frame.
class Canvas : PainterScope
{
public:
    Canvas(QPainter &painter, QSizeF naturalSize, const QRectF &frame, QNPCComponents::ResizingBehavior resizing)
        : PainterScope(painter)
    {
        const QRectF fitted = fit(resizing, QRectF({}, naturalSize), frame);
        painter.translate(fitted.topLeft());
        painter.scale(fitted.width() / naturalSize.width(), fitted.height() / naturalSize.height());
    }
};
