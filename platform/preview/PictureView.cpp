/*
 * Draws the picture centred from a scaled copy that is made anew only when the size in device
 * pixels changes.
 */
#include "platform/preview/PictureView.h"

#include <QPainter>
#include <QStyle>

PictureView::PictureView(QImage picture) : m_picture(std::move(picture)) {}

void PictureView::paintEvent(QPaintEvent *)
{
    // A picture of 800x200 in a view of 400x400 is shown at 400x100.
    const QSize shown = m_picture.size().scaled(size().boundedTo(m_picture.size()), Qt::KeepAspectRatio);
    // A painter's own scaling skips pixels.
    if (const QSize pixels = (shown * devicePixelRatio()).expandedTo({1, 1}); m_fitted.size() != pixels)
        m_fitted = m_picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter(this).drawImage(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, shown, rect()), m_fitted);
}
