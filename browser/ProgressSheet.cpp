/*
 * Progress reports start a repeating timer, the timer puts up the sheet, and dismissal ends both,
 * so one object can serve several tries in turn.
 */
#include "browser/ProgressSheet.h"

#include "View Controllers/Dialogs/UnarchiveProgressViewController.h"

using namespace std::chrono_literals;

ProgressSheet::ProgressSheet(QWidget &presenter, std::function<void()> cancelHandler)
    : m_presenter(presenter), m_cancelHandler(std::move(cancelHandler))
{
    m_delay.setInterval(400ms);
    m_delay.callOnTimeout([this] { present(); });
}

ProgressSheet::~ProgressSheet()
{
    dismiss();
}

void ProgressSheet::updateProgress(double fraction)
{
    m_fraction = fraction;
    if (m_sheet)
        m_sheet->updateProgress(fraction);
    else if (fraction > 0 && !m_delay.isActive())
        m_delay.start();
}

void ProgressSheet::present()
{
    // It never waits in the window's queue of sheets, where the work's own question could end up behind it.
    if (m_presenter.window()->findChild<QDialog *>())
        return;
    // The timer repeats, so the early return above means another attempt 400 ms later.
    m_delay.stop();
    m_sheet = new UnarchiveProgressViewController(&m_presenter, m_cancelHandler);
    // Reports that came during the delay were only stored; the sheet starts from the latest.
    m_sheet->updateProgress(m_fraction);
    m_sheet->present();
}

void ProgressSheet::dismiss()
{
    m_delay.stop();
    if (const auto sheet = std::exchange(m_sheet, nullptr))
        sheet->dismiss();
}
