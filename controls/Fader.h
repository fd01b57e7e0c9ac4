#pragma once

#include <QVariantAnimation>

#include <chrono>
#include <functional>

class QGraphicsOpacityEffect;

/// Animates the opacity of a widget and its children, starting from transparent.
class Fader
{
public:
    explicit Fader(QWidget &widget);

    qreal opacity() const;

    /// Takes the place of a fade in progress, whose `done` is then never called. Without a duration it ends at once.
    void fadeTo(qreal opacity, std::chrono::milliseconds duration, std::function<void()> done = {});

private:
    void finish();

    QGraphicsOpacityEffect *m_effect;
    QVariantAnimation m_animation;
    std::function<void()> m_done;
};
