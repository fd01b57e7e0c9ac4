#pragma once

#include <QColor>

#include <optional>

class QAbstractButton;

/// Gives the title the large font of the promotion views and this colour, or the style's own for none.
void setTitleColor(QAbstractButton &button, const std::optional<QColor> &color);
std::optional<QColor> titleColor(const QAbstractButton &button);
