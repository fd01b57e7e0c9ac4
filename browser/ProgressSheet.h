#pragma once

#include <QPointer>
#include <QTimer>

#include <functional>

class UnarchiveProgressViewController;

/// Puts up the progress sheet for work that has reported progress and is still running a moment later. Shown at once,
/// it would take the keyboard at every step through the outline.
class ProgressSheet
{
public:
    ProgressSheet(QWidget &presenter, std::function<void()> cancelHandler);
    ~ProgressSheet();

    void updateProgress(double fraction);

    /// The next report starts anew.
    void dismiss();

private:
    void present();

    QWidget &m_presenter;
    const std::function<void()> m_cancelHandler;
    QTimer m_delay;
    QPointer<UnarchiveProgressViewController> m_sheet;
    double m_fraction = 0;
};
