/*
 * Checks raw resizing modes and computes the rectangle a drawing fills in a target; the modes
 * differ in size, and the result is centred.
 */
#include "controls/drawings/ResizingBehavior.h"

#include <algorithm>

namespace QNPCComponents {

std::optional<ResizingBehavior> resizingBehavior(int rawValue)
{
    // `center` serves as the upper limit, so it must remain the last enumerator.
    if (rawValue < 0 || rawValue > int(ResizingBehavior::center))
        return std::nullopt;
    return ResizingBehavior(rawValue);
}

QRectF fit(ResizingBehavior behavior, const QRectF &rect, const QRectF &target)
{
    // A default-constructed target counts as none, and the drawing keeps its own place and size.
    if (rect == target || target == QRectF())
        return rect;

    const QSizeF natural = rect.normalized().size();
    const QSizeF room = target.normalized().size();
    // For 60 by 60 in 120 by 90 the factors are 2 and 1.5: aspect fit gives 90 by 90, aspect fill
    // 120 by 120, which overhangs by 15 above and below.
    const qreal horizontal = room.width() / natural.width();
    const qreal vertical = room.height() / natural.height();

    QRectF result;
    switch (behavior) {
    case ResizingBehavior::aspectFit:
        result.setSize(natural * std::min(horizontal, vertical));
        break;
    case ResizingBehavior::aspectFill:
        result.setSize(natural * std::max(horizontal, vertical));
        break;
    case ResizingBehavior::stretch:
        result.setSize(room);
        break;
    case ResizingBehavior::center:
        result.setSize(natural);
        break;
    }
    result.moveCenter(target.center());
    return result;
}

} // namespace QNPCComponents
