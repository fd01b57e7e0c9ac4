/*
 * Works out the rectangles once, from the sizes of host, indicator and text, so a change in any of
 * these needs a new object.
 */
#include "controls/ProgressHUDLayout.h"

#include <algorithm>
#include <cmath>

ProgressHUDLayout::ProgressHUDLayout(const ProgressHUDMetrics &metrics, QSizeF host, QSizeF indicatorSize,
                                     QSizeF textSize)
{
    // Leaves a margin on both sides outside the box and inside it: with a margin of 18, a host 400
    // wide allows 328.
    const qreal widthLimit = std::max(0.0, host.width() - 4 * metrics.margin);
    const qreal indicatorWidth = std::min(widthLimit, indicatorSize.width());
    const qreal labelWidth = std::min(widthLimit, textSize.width() > 0 ? textSize.width() + 10 : 0);
    const auto centred = [&](qreal top, qreal width, qreal height) {
        return QRectF(std::round((host.width() - width) / 2), top, width, height);
    };

    const bool hasIndicator = indicatorSize.height() > 0;
    const bool hasGap = hasIndicator && textSize.height() > 0;
    // With a padding of 4 this is 0 for text alone, 4 for an indicator alone and 8 for both.
    const qreal spacing = metrics.padding * (int(hasIndicator) + int(hasGap));
    const qreal boxHeight = indicatorSize.height() + spacing + textSize.height() + 2 * metrics.margin;
    // A fifth of the host's height: at 600 it is -120 for `top`, 0 for `center` and 120 for
    // `bottom`.
    const qreal drop = (int(metrics.position) - int(ProgressHUDPosition::center)) * host.height() / 5;
    const qreal boxBottom = host.height() - std::round((host.height() - boxHeight) / 2) + drop;

    box = centred(boxBottom - boxHeight, std::max(indicatorWidth, labelWidth) + 2 * metrics.margin, boxHeight);
    indicator = centred(box.top() + metrics.margin, indicatorWidth, indicatorSize.height());
    label = centred(boxBottom - metrics.margin + (hasIndicator ? metrics.padding : 0) - textSize.height(), labelWidth,
                    textSize.height());
    symbol.setSize(QSizeF(metrics.spinnerSize, metrics.spinnerSize));
    // With a size of 60 the centre is 54 below the box's top, so the symbol spans 24 to 84.
    symbol.moveCenter({box.center().x(), box.top() + 0.9 * metrics.spinnerSize});
}
