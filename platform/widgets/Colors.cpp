/*
 * Picks the value at each call, so a colour painted after an appearance change is the new one.
 */
#include "platform/widgets/Colors.h"

#include "platform/widgets/Appearance.h"

QColor AdaptiveColor::color() const
{
    return QColor::fromRgba(Appearance::shared().isDark() ? dark : light);
}
