#pragma once

#include <QFont>

/// Sizes are in device-independent pixels, so the fonts have no point size.
namespace Fonts {

inline constexpr int labelSize = 10;
inline constexpr int smallSize = 12;
inline constexpr int systemSize = 13;
inline constexpr int headingSize = 15;

/// The desktop's sans.
QFont system(int size = systemSize, QFont::Weight weight = QFont::Normal);

/// "AvenirNext-Medium" when it is installed, else the desktop's sans at medium weight.
QFont title(int size);
bool isAvenirInstalled();

} // namespace Fonts
