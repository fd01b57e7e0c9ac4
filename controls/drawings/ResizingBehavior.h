#pragma once

#include <QRectF>

#include <optional>

namespace QNPCComponents {

/// The ways of fitting a drawing of fixed natural size into a rectangle.
enum class ResizingBehavior { aspectFit, aspectFill, stretch, center };

std::optional<ResizingBehavior> resizingBehavior(int rawValue);

/// Where a drawing whose natural rectangle is `rect` appears in the target.
QRectF fit(ResizingBehavior behavior, const QRectF &rect, const QRectF &target);

} // namespace QNPCComponents
