/*
 * Adds a determinate look to the progress indicator: an outlined circle with a slice for the share
 * done. Progress may be set in either mode, but shows only in the determinate one.
 */
#include "controls/SpinningProgressIndicatorLayer.h"

#include <QPainter>

void SpinningProgressIndicatorLayer::setDeterminate(bool isDeterminate)
{
    m_isDeterminate = isDeterminate;
    update();
}

void SpinningProgressIndicatorLayer::setProgress(double doubleValue, double maxValue)
{
    m_doubleValue = doubleValue;
    m_maxValue = maxValue;
    update();
}

void SpinningProgressIndicatorLayer::paintEvent(QPaintEvent *event)
{
    if (!m_isDeterminate)
        return ProgressIndicatorLayer::paintEvent(event);

    const qreal side = std::min(width(), height());
    const qreal lineWidth = 0.01 * side + 1;
    const qreal radius = (side - lineWidth) / 2.1;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QRectF(rect()).center());
    painter.setPen(QPen(color(), lineWidth));
    painter.drawEllipse(QPointF(), radius, radius);

    // Zero progress leaves the circle empty, and a zero maximum never reaches the division.
    if (m_doubleValue > 0 && m_maxValue > 0) {
        constexpr int degree = 16;
        const qreal inner = radius - 2 * lineWidth;
        painter.setPen(Qt::NoPen);
        painter.setBrush(color());
        // Qt counts in sixteenths of a degree, anticlockwise from three o'clock. The start is 90 *
        // 16 = 1440, the top, and a negative span runs clockwise: 1 of 4 gives -1440, a quarter.
        // Values beyond the maximum stop at a full turn.
        painter.drawPie(QRectF(-inner, -inner, 2 * inner, 2 * inner), 90 * degree,
                        -qRound(std::min(m_doubleValue / m_maxValue, 1.0) * 360 * degree));
    }
}
