#pragma once

#include "platform/MainThread.h"

/// Passes a worker's progress on to the main thread, in steps large enough to see, so that it is never flooded.
/// The one place where an extraction's progress is thinned out.
class ProgressRelay
{
public:
    explicit ProgressRelay(std::function<void(double)> sink) : m_sink(std::move(sink)) {}

    void report(double fraction)
    {
        constexpr double smallestStep = 0.002;
        if (fraction < m_last + smallestStep && (fraction < 1 || m_last >= 1))
            return;
        m_last = fraction;
        postToMainThread([sink = m_sink, fraction] { sink(fraction); });
    }

private:
    std::function<void(double)> m_sink;
    double m_last = -1;
};
