#pragma once

#include <QRectF>

enum class ProgressHUDPosition { top, center, bottom };

struct ProgressHUDMetrics
{
    ProgressHUDPosition position = ProgressHUDPosition::bottom;
    int spinnerSize = 60;
    qreal margin = 18;
    qreal padding = 4;
    qreal cornerRadius = 15;
};

/// Where the pieces of a progress HUD are, in the coordinates of its host.
struct ProgressHUDLayout
{
    ProgressHUDLayout(const ProgressHUDMetrics &metrics, QSizeF host, QSizeF indicatorSize, QSizeF textSize);

    QRectF box;
    QRectF indicator;
    QRectF symbol;
    QRectF label;
};
