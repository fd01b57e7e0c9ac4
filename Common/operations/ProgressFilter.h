#pragma once

/// Thins out progress reports to those that a progress bar can show.
class ProgressFilter
{
public:
    /// Whether the fraction is noticeably above the last one that was.
    bool advancesTo(double fraction)
    {
        if (fraction - m_lastProgress <= 0.001)
            return false;
        m_lastProgress = fraction;
        return true;
    }

private:
    double m_lastProgress = 0;
};
