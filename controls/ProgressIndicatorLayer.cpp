/*
 * Keeps an opacity for each fin, dims them at every tick of a timer while lighting the next, and
 * paints them by turning one shape around the centre.
 */
#include "controls/ProgressIndicatorLayer.h"

#include <QPainter>

namespace {

constexpr int stepMs = 50;
// A fin loses 50 / 700 per step and would need 14 steps to go dark. A round takes 12, so in a
// steady run the dimmest fin still has 1 - 11 / 14, about 0.21.
constexpr int finFadeMs = 700;

/// The fin that points up, relative to the centre of a ring of this diameter.
QRectF topFin(qreal diameter)
{
    const qreal width = 0.095 * diameter;
    const qreal length = 0.3 * diameter;
    const qreal distanceFromCentre = 0.63 * length;
    return {-width / 2, -distanceFromCentre - length, width, length};
}

} // namespace

ProgressIndicatorLayer::ProgressIndicatorLayer(const QColor &color, int size, QWidget *parent)
    : QWidget(parent), m_color(color)
{
    resize(size, size);
    connect(&m_animationTimer, &QTimer::timeout, this, &ProgressIndicatorLayer::advancePosition);
}

void ProgressIndicatorLayer::startAnimation()
{
    // The advance that follows wraps round to fin 0 and lights it at once, not one tick later.
    m_fposition = numFins - 1;
    advancePosition();
    m_animationTimer.start(stepMs);
}

void ProgressIndicatorLayer::stopAnimation()
{
    m_animationTimer.stop();
    m_finOpacities.fill(fadeDownOpacity);
    update();
}

void ProgressIndicatorLayer::advancePosition()
{
    for (qreal &opacity : m_finOpacities)
        opacity = std::max(fadeDownOpacity, opacity - qreal(stepMs) / finFadeMs);
    m_fposition = (m_fposition + 1) % numFins;
    m_finOpacities.at(m_fposition) = 1;
    update();
}

void ProgressIndicatorLayer::paintEvent(QPaintEvent *)
{
    const QRectF fin = topFin(std::min(width(), height()));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    // The centre of a QRect is rounded to whole pixels: for a width of 60 it gives 29, this gives
    // 30.
    painter.translate(QRectF(rect()).center());
    for (const qreal opacity : m_finOpacities) {
        painter.setOpacity(opacity);
        painter.drawRoundedRect(fin, fin.width() / 2, fin.width() / 2);
        painter.rotate(360.0 / numFins);
    }
}
