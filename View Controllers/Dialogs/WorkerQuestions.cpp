/*
 * Lets a worker thread put a question to the user and wait for the reply. The password functions
 * first read the password store on the worker, then build their dialog on the main thread, and
 * turn the reply into a return value and, where needed, a change to the wrapper. The encoding
 * chooser installed on a wrapper shows its sheet through presentQuestion as well, which picks the
 * widget that a question is attached to.
 */
#include "View Controllers/Dialogs/WorkerQuestions.h"

#include "Common/passwords/QNPasswordManager.h"
#include "View Controllers/Dialogs/PasswordInputViewController.h"
#include "View Controllers/Dialogs/UnarchiveProgressViewController.h"
#include "archive-library/QNLAPreviewWrapper.h"
#include "archive-library/QNLAWrapper.h"
#include "platform/Usage.h"
#include "platform/widgets/Attention.h"

namespace {

constexpr auto passwordBookEvent = "Passwordbook_Extract";

// The outcome of the password prompt. In its default state, with no password and isTry false, it
// means that the user cancelled or was not asked.
struct PromptAnswer
{
    std::optional<QString> password;
    bool isTry = false;
};

/// A progress sheet stays until its job ends, so that job's question must not queue up behind it.
void presentQuestion(QDialog *question, QWidget &presenter)
{
    for (auto *progress : presenter.window()->findChildren<UnarchiveProgressViewController *>()) {
        if (progress->isVisible())
            return presentWaitingSheet(question, progress);
    }
    presentWaitingSheet(question, &presenter);
}

/// Answers with nothing for Cancel.
void passwordAlertResponseHandler(int response, const QNPasswordAlert &alert,
                                  const Answer<std::optional<QString>> &answer)
{
    if (response != QDialog::Accepted)
        return answer(std::nullopt);
    Usage::recordEvent(passwordBookEvent);
    answer(alert.password());
}

} // namespace

std::optional<QString> promptForArchivePassword(const QNFile &file, QNLAWrapper &wrapper,
                                                const QPointer<QWidget> &presenter)
{
    // The first reading may wait for an unlock prompt, which would freeze the window.
    QNPasswordManager::shared().retrievePasswordNotes();
    // Leaving without calling answer, as when the presenter is gone or the wrapper has been
    // stopped, yields the default given first.
    const PromptAnswer result = askOnMainThread(PromptAnswer(), [&](auto answer) {
        if (!presenter || wrapper.isStop)
            return;
        auto *prompt = new PasswordInputViewController(file);
        // Both closures run after this lambda has returned, so they copy answer and the pointer to
        // the prompt instead of referring to them.
        prompt->cancelClosure = [answer] { answer({}); };
        prompt->confirmClosure = [answer, prompt] {
            answer(prompt->isTry() ? PromptAnswer{.isTry = true} : PromptAnswer{prompt->realPassword()});
        };
        presentQuestion(prompt, *presenter);
    });
    // The returned password is empty here just as after Cancel, so the flags on the wrapper are
    // what tells the two apart.
    if (result.isTry) {
        wrapper.isTry = true;
        wrapper.isCancel = true;
        Usage::recordEvent(passwordBookEvent);
    }
    return result.password;
}

QString askWithPasswordAlert(const QString &fileName, qint64 fileSize, QNLAPreviewWrapper &wrapper,
                             const QPointer<QWidget> &presenter)
{
    // As above, the keyring is waited for here.
    QNPasswordManager::shared().retrievePasswords();
    const auto password = askOnMainThread(std::optional<QString>(), [&](auto answer) {
        if (!presenter)
            return;
        QNPasswordAlert *alert = QNPasswordAlert::makeAlert(fileName, fileSize, QNPasswordAlertPurpose::preview);
        // The finished signal comes for accepting and rejecting alike, so the worker gets its
        // reply either way.
        QObject::connect(alert, &QDialog::finished,
                         [alert, answer](int response) { passwordAlertResponseHandler(response, *alert, answer); });
        presentQuestion(alert, *presenter);
    });
    // No value means Cancel or a missing presenter, and both stop the extraction. A password
    // accepted while empty is a value: it returns the same empty string but stops nothing.
    if (!password)
        wrapper.stopExtractSelectedEntries();
    return password.value_or(QString());
}

void askForEncodingOver(QWidget *presenter, QNLABaseWrapper &wrapper)
{
    // The chooser may outlive the widget. The QPointer is then null, and the sheet is deleted
    // unshown.
    wrapper.encodingChooser = [presenter = QPointer(presenter)](const auto &offers, qsizetype preselected) {
        return askForEncoding(offers, preselected, [&](QDialog *sheet) {
            if (presenter)
                presentQuestion(sheet, *presenter);
            else
                delete sheet;
        });
    };
}

void continueAlertResponseHandler(AlertResponse response, const Answer<bool> &answer)
{
    // Any response other than the first button, such as closing the sheet, counts as no.
    answer(response == AlertResponse::firstButton);
}
