/*
 * Takes rows from the list through a confirmation sheet to a finished archive. Once confirmed, the
 * job gets a free path and a placeholder row, and is put in the shared queue. Progress and the
 * result find their way back through that placeholder, which becomes the row of the archive on
 * success and is removed on failure. The placeholders also serve as the record of the paths that
 * unfinished jobs have claimed.
 */
#include "View Controllers/MainPage/flows/CompressionFlow.h"

#include "Common/notifications/NotificationsManager.h"
#include "Common/operations/QNAsyncCompressionOperation.h"
#include "Common/operations/QNOperationQueueManager.h"
#include "Common/passwords/QNPasswordManager.h"
#include "Common/settings/QNDefaults.h"
#include "View Controllers/Dialogs/ConfirmCompressionViewController.h"
#include "View Controllers/MainPage/PageMessages.h"
#include "View Controllers/MainPage/flows/PathRules.h"
#include "View Controllers/MainPage/list/FileTable.h"
#include "View Controllers/MainPage/list/QNFileListViewController.h"
#include "archive-library/QNFileControl.h"
#include "platform/Background.h"
#include "platform/Usage.h"
#include "platform/widgets/Sheet.h"
#include "platform/widgets/Workspace.h"

namespace {

// The setting counts in millions of bytes, so 100 gives 100,000,000; 0 means that the archive is
// not split. The LL suffix makes the product 64 bits wide, as 3000 would already exceed a 32-bit
// int.
qint64 volumeSizeInBytes()
{
    return QNDefaults::value(Settings::splitToVolumes) ? QNDefaults::value(Settings::eachVolumeSize) * 1'000'000LL : 0;
}

} // namespace

CompressionFlow::CompressionFlow(QWidget *page, QNFileListViewController &list, QNOperationQueueManager &queueManager)
    : m_page(page), m_list(list), m_queueManager(queueManager)
{}

void CompressionFlow::compressFiles(const QList<QNFile> &rows)
{
    if (rows.isEmpty())
        return replaceMessage(m_page, QNError::emptySelection, HudType::Warning);
    // A placeholder would bring its first source into the new archive, and not the archive that it shows.
    if (std::ranges::any_of(rows, [](const QNFile &row) { return row.tmpArchiveObject.has_value(); }))
        return replaceMessage(m_page, QNError::stillInProcessing, HudType::Warning);

    // The same rule as when the compression starts, so that the sheet shows the name that will be written.
    auto *sheet = ConfirmCompressionViewController::make(
        rows, [this](const QString &savePath) { return freeArchivePath(savePath, queuedArchivePaths()); });
    connect(sheet, &ConfirmCompressionViewController::compressionSheetDidConfirm, this,
            [this, rows](const QString &savePath, int level, const QString &password) {
                // The rows are captured by value: the sheet is answered after compressFiles has
                // returned, and the selection may have changed by then.
                applyCompressionSheet(rows, savePath, level, password);
            });
    presentSheet(sheet, m_page);
}

void CompressionFlow::applyCompressionSheet(const QList<QNFile> &rows, const QString &savePath, int level,
                                            const QString &password)
{
    // Only a selection made up entirely of empty folders is refused; one file or filled folder
    // among them is enough to go on.
    if (std::ranges::all_of(pathsOf(rows), QNFileControl::checkIsEmptyDir))
        return replaceMessage(m_page, QNError::emptyFolder, HudType::Error);
    QNDefaults::set(Settings::compressionLevel, level);
    if (!password.isEmpty())
        QThreadPool::globalInstance()->start(
            [password] { QNPasswordManager::shared().insertCompressPasswordWithPassword(password); });
    // The path is worked out again because the name may have been taken while the sheet was open.
    // This has to happen before the new placeholder is added, or the job would find its own path
    // claimed.
    startCompression(rows, freeArchivePath(savePath, queuedArchivePaths()), level, password);
}

void CompressionFlow::startCompression(const QList<QNFile> &rows, const QString &archivePath, int level,
                                       const QString &password)
{
    const QNFile placeholder = addPlaceholder(rows.first().fileObject, archivePath);
    const auto job =
        std::make_shared<QNAsyncCompressionOperation>(rows, archivePath, password, level, volumeSizeInBytes());
    // The progress block may be called off the main thread, where the model and its views must not
    // be touched, so it only posts the value.
    const auto progressed = whileAlive(this, [this, placeholder](double value) { showProgress(placeholder, value); });
    job->compressionProgressBlock = [progressed](double fraction) {
        postToMainThread([progressed, fraction] { progressed(fraction); });
    };
    job->compressionCompletionBlock =
        whileAlive(this, [this, placeholder](bool success, bool, const QStringList &paths, QNLABaseWrapper &) {
            // The row is settled before ended is emitted, so listeners find the list up to date.
            handleCompressionResult(placeholder, success, paths);
            emit ended();
        });
    // Emitted before the job is queued, so that started comes before ended even for a job that
    // finishes at once.
    emit started();
    m_queueManager.actionQueue().addOperation(job);
}

QNFile CompressionFlow::addPlaceholder(const FileObject &firstSource, const QString &archivePath)
{
    // The first source only lends the row its file object; the path to be written is in
    // tmpArchiveObject. The returned copy is what later calls pass to the model to find the row.
    const QNFile placeholder{.actionStatus = QNFileActionStatus::pending,
                             .fileObject = firstSource,
                             .tmpArchiveObject = TmpArchiveFileObject(archivePath)};
    m_list.model().add({placeholder});
    m_list.tableView().scrollToBottom();
    return placeholder;
}

// Covers jobs that wait as well as those that run. Their archives may not be on disk yet, so
// looking at the file system alone could give two jobs the same path.
QStringList CompressionFlow::queuedArchivePaths() const
{
    QStringList paths;
    for (const QNFile &row : m_list.files()) {
        if (row.tmpArchiveObject)
            paths << row.tmpArchiveObject->path;
    }
    return paths;
}

void CompressionFlow::showProgress(const QNFile &placeholder, double fraction)
{
    m_list.model().update(placeholder, [fraction](QNFile &row) {
        row.actionStatus = QNFileActionStatus::compressing;
        row.progress = fraction;
    });
}

void CompressionFlow::handleCompressionResult(const QNFile &placeholder, bool success, const QStringList &paths)
{
    // value(0) yields an empty string for an empty list, where first() would not be allowed.
    const QString path = paths.value(0);
    // A reported success counts only if the archive can also be read from disk; otherwise it is
    // handled as a failure.
    const std::optional<FileObject> archive = success ? FileObject::read(path) : std::nullopt;
    if (!archive) {
        // Without a path there is no notification, but the placeholder still goes and the page
        // still shows the error.
        if (!path.isEmpty())
            NotificationsManager::showArchiveFailedNotification(path);
        m_list.model().remove({placeholder});
        return handleCompressionFailure();
    }

    NotificationsManager::showArchiveSuccessNotification(path);
    // The whole row is replaced, which also clears tmpArchiveObject. The row then no longer claims
    // a path, and compressFiles accepts it as a source.
    m_list.model().update(placeholder, [&](QNFile &row) {
        row = {.actionStatus = QNFileActionStatus::compressingDone, .fileObject = *archive, .progress = 100};
    });
    if (QNDefaults::value(Settings::openTargetCompressFolder))
        Workspace::reveal(path);
}

void CompressionFlow::handleCompressionFailure()
{
    Usage::recordEvent("Archive_Failed");
    reportFailure(m_page, QNError::archiveError);
}
