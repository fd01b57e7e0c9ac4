#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

#include <array>

/// A ring of fins in which a light runs clockwise. It fills the largest square that fits the widget.
class ProgressIndicatorLayer : public QWidget
{
public:
    static constexpr int numFins = 12;
    static constexpr qreal fadeDownOpacity = 0;

    ProgressIndicatorLayer(const QColor &color, int size, QWidget *parent = nullptr);

    QColor color() const { return m_color; }

    bool isRunning() const { return m_animationTimer.isActive(); }
    void startAnimation();
    void stopAnimation();

    /// The fin that was lit last, counted clockwise from the top.
    int fposition() const { return m_fposition; }
    void advancePosition();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    QTimer m_animationTimer;
    int m_fposition = 0;
    std::array<qreal, numFins> m_finOpacities{};
};
