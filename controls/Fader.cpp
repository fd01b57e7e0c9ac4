/*
 * Drives the opacity effect of a widget with a single animation, and ends a fade in `finish`,
 * whether the animation ran out or there was no duration.
 */
#include "controls/Fader.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

Fader::Fader(QWidget &widget) : m_effect(new QGraphicsOpacityEffect(&widget))
{
    m_effect->setOpacity(0);
    widget.setGraphicsEffect(m_effect);
    QObject::connect(&m_animation, &QVariantAnimation::valueChanged, m_effect, [this](const QVariant &opacity) {
        // Setting up the next fade reports values too.
        if (m_animation.state() == QAbstractAnimation::Running)
            m_effect->setOpacity(opacity.toReal());
    });
    QObject::connect(&m_animation, &QVariantAnimation::finished, m_effect, [this] { finish(); });
}

qreal Fader::opacity() const
{
    return m_effect->opacity();
}

void Fader::fadeTo(qreal opacity, std::chrono::milliseconds duration, std::function<void()> done)
{
    // Stopping emits no `finished`, so the callback of the old fade is replaced without being run.
    m_animation.stop();
    m_done = std::move(done);
    // Stopped at 0.4 on its way to 1, a fade to 0 goes on from 0.4 without a jump.
    m_animation.setStartValue(m_effect->opacity());
    m_animation.setEndValue(opacity);
    if (duration.count() == 0)
        return finish();
    m_animation.setDuration(int(duration.count()));
    m_animation.start();
}

void Fader::finish()
{
    m_effect->setOpacity(m_animation.endValue().toReal());
    // Emptied before the call, because the callback may start a fade that sets a new one.
    if (const auto done = std::exchange(m_done, {}))
        done();
}
