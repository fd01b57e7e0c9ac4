#pragma once

#include "controls/ProgressIndicatorLayer.h"

/// The ring of fins or, when determinate, a circle with a slice that grows clockwise from the top.
class SpinningProgressIndicatorLayer : public ProgressIndicatorLayer
{
public:
    using ProgressIndicatorLayer::ProgressIndicatorLayer;

    bool isDeterminate() const { return m_isDeterminate; }
    void setDeterminate(bool isDeterminate);

    double doubleValue() const { return m_doubleValue; }
    double maxValue() const { return m_maxValue; }
    void setProgress(double doubleValue, double maxValue);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_isDeterminate = false;
    double m_doubleValue = 0;
    double m_maxValue = 0;
};
