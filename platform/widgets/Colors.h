#pragma once

#include <QColor>

/// A colour with a value for each appearance. It turns into the `QColor` of the moment, so use it while painting and
/// never keep the `QColor`.
struct AdaptiveColor
{
    constexpr AdaptiveColor(QRgb light, QRgb dark) : light(light), dark(dark) {}
    AdaptiveColor(const QColor &fixed) : light(fixed.rgba()), dark(light) {}
    AdaptiveColor(Qt::GlobalColor fixed) : AdaptiveColor(QColor(fixed)) {}

    QColor color() const;
    operator QColor() const { return color(); }

    QRgb light;
    QRgb dark;
};

/// Every named colour, as 0xAARRGGBB for the light and for the dark appearance.
namespace Colors {

// Surfaces and lines
inline constexpr AdaptiveColor windowBackground{0xfff5f6f7, 0xff292c2f};
inline constexpr AdaptiveColor contentBackground{0xffffffff, 0xff1e2022};
inline constexpr AdaptiveColor alternateRow{0xfff8f9fa, 0xff232628};
inline constexpr AdaptiveColor popupBackground{0xffffffff, 0xff33373a};
inline constexpr AdaptiveColor controlBackground{0xffffffff, 0xff3d4145};
inline constexpr AdaptiveColor controlBorder{0xffc9ced3, 0xff53585d};
inline constexpr AdaptiveColor separator{0xffe0e3e6, 0xff3b3f43};
inline constexpr AdaptiveColor track{0x24263238, 0x2effffff};
inline constexpr AdaptiveColor hoverOverlay{0x10263238, 0x16ffffff};
inline constexpr AdaptiveColor pressedOverlay{0x24263238, 0x2cffffff};

// Text
inline constexpr AdaptiveColor text{0xff212629, 0xffeceff1};
inline constexpr AdaptiveColor secondaryText{0xff5e686f, 0xffa5aeb4};
inline constexpr AdaptiveColor disabledText{0xffa3aaaf, 0xff70777c};
inline constexpr AdaptiveColor errorText{0xffc62828, 0xffef9a9a};
inline constexpr AdaptiveColor accentText{0xff2b7730, 0xff81c784};
inline constexpr AdaptiveColor textOnAccent{0xffffffff, 0xffffffff};

// The green of the artwork, and a deeper one that can carry white text
inline constexpr AdaptiveColor accent{0xff66bb6a, 0xff66bb6a};
inline constexpr AdaptiveColor accentFill{0xff338538, 0xff338538};
inline constexpr AdaptiveColor focusRing{0xff43a047, 0xff81c784};

// The application's own controls
inline constexpr AdaptiveColor toolbarBgColorNormal{0x00000000, 0x00000000};
inline constexpr AdaptiveColor toolbarBgColorHighlighted{0x1a263238, 0x20ffffff};
inline constexpr AdaptiveColor toolbarTextColor{0xff4d5d66, 0xffcfd8dc};
inline constexpr AdaptiveColor dropTargetInstructionTextColor{0xff5c6e78, 0xffb0bec5};
inline constexpr AdaptiveColor actionButtonTint{0xff607d8b, 0xffb0bec5};
inline constexpr AdaptiveColor cellSelectionBgColor{0xffd9eeda, 0xff2d4631};
inline constexpr AdaptiveColor hudColorInfo{0xff338538, 0xff2e7d32};
inline constexpr AdaptiveColor hudColorWarning{0xffb35f00, 0xffa35700};
inline constexpr AdaptiveColor hudColorError{0xffcc3d3a, 0xffb93835};

} // namespace Colors
