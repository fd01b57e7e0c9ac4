/*
 * A progress dialog whose ways of cancelling all end in the virtual cancelProgress, which calls
 * the handler given at construction. The owner calls present to show it, updateProgress as the
 * work goes on and dismiss at the end. The window variant extends cancelProgress with a signal and
 * then hides itself.
 */
#include "View Controllers/Dialogs/UnarchiveProgressViewController.h"

#include "controls/QNRoundTexuredButton.h"
#include "platform/Localization.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/Sheet.h"
#include "platform/widgets/SheetLayout.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QProgressBar>

#include <algorithm>
#include <cmath>
#include <utility>

UnarchiveProgressViewController::UnarchiveProgressViewController(QWidget *presenter,
                                                                 std::function<void()> buttonActionHandler)
    : QDialog(presenter), lblInfo(headingLabel()), progressBar(new QProgressBar),
      btnCancel(QNRoundTexuredButton::cancelling({})), m_buttonActionHandler(std::move(buttonActionHandler))
{
    setupTexts();
    progressBar->setTextVisible(false);
    progressBar->setValue(0);

    auto *body = new QVBoxLayout;
    body->addWidget(progressBar);
    layOutSheet(*this, {.image = "archive", .heading = lblInfo, .body = body, .cancelButton = btnCancel});
}

void UnarchiveProgressViewController::present()
{
    // The exchange returns the old value, so only the first call finds false and gets through.
    if (!std::exchange(m_isPresented, true))
        presentSheet(this, parentWidget());
}

void UnarchiveProgressViewController::updateProgress(double fraction)
{
    // Values outside 0 to 1 are clamped, and the rest is rounded to a whole percent: 0.456 becomes
    // 46, shown as "46.0 %", and 1.2 becomes 100.
    const double percentage = std::round(std::clamp(fraction, 0.0, 1.0) * 100);
    showPercentage(QString::number(percentage, 'f', 1));
    progressBar->setValue(int(percentage));
}

void UnarchiveProgressViewController::dismiss()
{
    // Ends through done because reject is overridden to cancel the work. The deletion waits for
    // the event loop, so a slot of this dialog may still be running when this is called.
    done(Accepted);
    deleteLater();
}

void UnarchiveProgressViewController::cancelProgress()
{
    if (m_buttonActionHandler)
        m_buttonActionHandler();
}

// The base handler is left out on purpose: it would call reject, and would ignore the event if the
// dialog were still visible afterwards.
void UnarchiveProgressViewController::closeEvent(QCloseEvent *event)
{
    // Accepted even so: a window that refuses to close would stop the application from quitting.
    cancelProgress();
    event->accept();
}

void UnarchiveProgressViewController::setupTexts()
{
    showPercentage("0");
    btnCancel->setText(localized("UnarchiveProgressViewController.Unarchive.Progress.Cancel"_key));
}

void UnarchiveProgressViewController::showPercentage(const QString &number)
{
    lblInfo->setText(localized("UnarchiveProgressViewController.Unarchive.Progress.InProcess"_key) + number + " %");
}

UnarchiveProgressWindowController::UnarchiveProgressWindowController(std::function<void()> buttonActionHandler)
    : UnarchiveProgressViewController(nullptr, std::move(buttonActionHandler))
{}

void UnarchiveProgressWindowController::cancelProgress()
{
    // The handler and directly connected receivers of the signal run while the window is still
    // visible.
    UnarchiveProgressViewController::cancelProgress();
    emit progressDidCancel();
    hide();
}
