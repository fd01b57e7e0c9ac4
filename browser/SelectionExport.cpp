/*
 * Copies a selection on a background thread and announces the result on the main thread. The
 * worker holds its own copies of all that it needs and reaches this object only through callbacks
 * wrapped in whileAlive. The stop flag is shared: the sheet's cancel button and the destructor set
 * it, and the worker reads it between items and while copying.
 */
#include "browser/SelectionExport.h"

#include "Common/notifications/NotificationsManager.h"
#include "Common/settings/QNDefaults.h"
#include "Common/utilities/ErrorSheets.h"
#include "archive-library/Dispatch.h"
#include "archive-library/ProgressRelay.h"
#include "browser/entries/EntryExport.h"
#include "platform/Background.h"
#include "platform/widgets/Workspace.h"

#include <QWidget>

using Items = QNLAArchiveFileItem::Items;

namespace {

/// Each may open a window of the file manager, and thousands of rows can be selected.
constexpr int mostAnnouncedItems = 5;

/// Returns the copies that were made.
QStringList copyOut(const EntryCache &cache, const Items &items, const QString &folder, ProgressRelay progress,
                    const std::atomic<bool> &isStopped)
{
    // Starting at 1 keeps the division below defined when the sizes add up to 0. Items of 300 and
    // 99 bytes give 400, so 100 copied bytes report 0.25.
    double totalBytes = 1;
    for (const QNLAArchiveFileItem *item : items)
        totalBytes += double(item->getItemSize());
    const auto mayGoOn = [&] { return !isStopped && !isArchiveLibraryShuttingDown(); };
    EntryExport exporter(cache, folder, [&](qint64 bytes) {
        progress.report(double(bytes) / totalBytes);
        return mayGoOn();
    });

    QStringList written;
    for (auto item = items.begin(); item != items.end() && mayGoOn(); ++item) {
        // An item that fails is passed over and the rest still get their turn.
        if (const std::optional<QString> copy = exporter.exportItem(**item))
            written << *copy;
    }
    return written;
}

} // namespace

SelectionExport::SelectionExport(const QString &folder, QWidget &presenter)
    : QObject(&presenter), m_folder(folder), m_presenter(presenter), m_sheet(presenter, [this] { *m_isStopped = true; })
{}

SelectionExport::~SelectionExport()
{
    *m_isStopped = true;
}

void SelectionExport::exportItems(const EntryExtractor &extractor, const Items &items)
{
    const ProgressRelay progress(whileAlive(this, [this](double fraction) { m_sheet.updateProgress(fraction); }));
    const auto done = whileAlive(this, std::bind_front(&SelectionExport::report, this));
    // The items are bare pointers. The captured cache keeps what they point to alive, and the
    // lease keeps the cached copies from being removed while they are read.
    dispatchInBackground([progress, done, items, folder = m_folder, isStopped = m_isStopped, cache = extractor.cache(),
                          lease = extractor.lease()] {
        const QStringList written = copyOut(cache, items, folder, progress, *isStopped);
        // Failure is told by the count: 3 items with 2 copies made is a failure.
        postToMainThread(std::bind_front(done, written, /*hasFailure=*/written.size() < std::ssize(items)));
    });
}

void SelectionExport::report(const QStringList &written, bool hasFailure)
{
    m_sheet.dismiss();
    // Deletion waits for the event loop, so the members stay usable below. It is requested before
    // the early return, so that a stopped export ends too.
    deleteLater();
    if (*m_isStopped)
        return;

    for (const QString &path : written.mid(0, mostAnnouncedItems)) {
        if (QNDefaults::value(Settings::openTargetExtractFolder))
            Workspace::reveal(path);
        NotificationsManager::showExtractSuccessNotification(path);
    }
    if (hasFailure) {
        NotificationsManager::showExtractFailedNotification(m_folder);
        showErrorConfirmAlert(QNError::copyFileError, &m_presenter, /*showCancel=*/false);
    }
}
