#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <functional>

/// What `draw` paints on a transparent picture of this size.
inline QImage picture(QSize size, const std::function<void(QPainter &)> &draw, qreal scale = 1)
{
    QImage image(size * scale, QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter);
    return image;
}

/// The widget without a window's background beneath it.
inline QImage picture(QWidget &widget)
{
    return picture(widget.size(), [&](QPainter &painter) { widget.render(&painter, {}, {}, QWidget::DrawChildren); });
}
