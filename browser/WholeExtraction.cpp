/*
 * Runs one archive's extraction through a wrapper on a background thread and tells the user how it
 * ended. start() sets up a try and complete() receives its ending, then either calls start() again
 * for another password or reports and schedules the deletion of this object. The delegate lasts
 * over all tries, while each try gets its own wrapper. Callbacks that use this object are wrapped
 * in whileAlive, since the work can outlast it.
 */
#include "browser/WholeExtraction.h"

#include "Common/notifications/NotificationsManager.h"
#include "Common/passwords/QNPasswordManager.h"
#include "Common/settings/QNDefaults.h"
#include "View Controllers/Dialogs/ExtractionEndings.h"
#include "View Controllers/Dialogs/WorkerQuestions.h"
#include "archive-library/Dispatch.h"
#include "archive-library/QNFileControl.h"
#include "browser/entries/Logging.h"
#include "platform/Background.h"
#include "platform/Localization.h"
#include "platform/widgets/Alert.h"
#include "platform/widgets/Sheet.h"
#include "platform/widgets/Workspace.h"

#include <QPushButton>
#include <QWidget>

// The cancel handler looks up m_wrapper when it is called, not now, so it stops the current try
// even after a repeat has replaced the wrapper.
WholeExtraction::WholeExtraction(Job job, QWidget &presenter)
    : QObject(&presenter), m_job(std::move(job)), m_presenter(presenter),
      m_delegate(std::make_shared<BrowserPasswords>(m_job.file, m_job.passwords, &presenter)),
      m_sheet(presenter, [this] { m_wrapper->isStop = true; })
{}

WholeExtraction::~WholeExtraction()
{
    // There is no wrapper if start() was never called. The background task shares ownership of it,
    // so the flag can still be read there after this object is gone.
    if (m_wrapper)
        m_wrapper->isStop = true;
}

void WholeExtraction::start()
{
    // On a repeat, the encoding comes from the previous wrapper, which may hold a later choice
    // than the job does. It must be read before the wrapper is replaced.
    const QString encoding = m_wrapper ? m_wrapper->selected_encoding() : m_job.encoding;
    m_wrapper = std::make_shared<QNLAWrapper>();
    m_wrapper->delegate = m_delegate;
    m_wrapper->archiveObject = m_job.file;
    m_wrapper->setSelectedEncoding(encoding);
    askForEncodingOver(&m_presenter, *m_wrapper);

    QNLAWrapper::Extraction extraction = {
        .file = m_job.file.fileObject.path,
        .desDir = m_job.folder,
        .unlinkOnSuccess = QNDefaults::value(Settings::deleteArchiveFile),
        .archiveParsedBlock = [](engine::ResultCode result,
                                 auto &) { qCDebug(browserLog) << "parsed with:" << result; },
        .progressBlock = whileAlive(this, [this](double fraction, auto &) { m_sheet.updateProgress(fraction); }),
        .compeleteBlock = whileAlive(this, std::bind_front(&WholeExtraction::complete, this)),
    };
    // Reading the notes can mean waiting for the keyring, and telling a volume reading the file.
    dispatchInBackground(
        [wrapper = m_wrapper, extraction = std::move(extraction), isVolume = m_job.file.isPartOfVolume]() mutable {
            // A job already known to be a volume skips the check that reads the file.
            wrapper->isVolumes = isVolume || QNFileControl::isPartOfVolumeSet(extraction.file);
            extraction.tryPasswords = QNPasswordManager::shared().retrievePasswordNotes();
            wrapper->unarchiveFile(std::move(extraction));
        });
}

void WholeExtraction::complete(QNLAWrapper::Ending ending, const QString &path, const QNLAWrapper &wrapper)
{
    using Ending = QNLAWrapper::Ending;
    m_sheet.dismiss();
    // The delegate decides whether there is another try. This path returns before deleteLater(),
    // because the same object carries on with it.
    if (ending == Ending::wrongPassword && m_delegate->shouldTryAgainAfter(ExtractionOutcome::wrongPassword))
        return start();

    const FileObject &archive = m_job.file.fileObject;
    // An incomplete result counts as failed here, while one that was cancelled or stopped brings
    // no notification.
    if (ending == Ending::succeeded)
        NotificationsManager::showExtractSuccessNotification(path);
    else if (ending != Ending::cancelledByUser && ending != Ending::stopped)
        NotificationsManager::showExtractFailedNotification(archive.path);
    if (ending == Ending::succeeded || ending == Ending::incomplete)
        keepPassword();

    // A success with the reveal setting off goes to the last branch, along with failures and
    // cancellations.
    if (ending == Ending::succeeded && QNDefaults::value(Settings::openTargetExtractFolder))
        Workspace::reveal(path);
    else if (ending == Ending::incomplete)
        tellLeftOut(wrapper.leftOut(), wrapper.isCutShort(), path);
    else
        tellEnding(reportOf(ending, archive.name, wrapper.leftOut().size(), wrapper.isCutShort()), &m_presenter,
                   archive.url);
    deleteLater();
}

void WholeExtraction::keepPassword()
{
    // An empty password is not passed on to the shared passwords.
    if (const QString password = m_wrapper->inputPwdStruct().password; !password.isEmpty())
        m_job.passwords->accept(password);
}

void WholeExtraction::tellLeftOut(const QStringList &leftOut, bool isCutShort, const QString &path)
{
    // In place of the file manager, which would open over the window and hide what is missing.
    QMessageBox *alert = makeAlert(QMessageBox::Warning, localized("WholeExtraction.LeftOut.Title"_key),
                                   leftOutSummary(leftOut, isCutShort));
    QPushButton *show = alert->addButton(localized("WholeExtraction.LeftOut.Show"_key), QMessageBox::ActionRole);
    // The default button only closes the alert, so pressing Enter does not open the file manager.
    alert->setDefaultButton(alert->addButton(localized("Error.OK"_key), QMessageBox::AcceptRole));
    // The handler captures the path by value and nothing of this object, which may be deleted
    // before the user answers.
    QObject::connect(alert, &QDialog::finished, [alert, show, path] {
        if (alert->clickedButton() == show)
            Workspace::reveal(path);
    });
    presentSheet(alert, &m_presenter);
}
