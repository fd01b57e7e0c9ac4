#include "Common/monitor/QNMonitorDownloads.h"

#include "Common/grants/QNBookMarkCacher.h"
#include "Common/notifications/NotificationCenter.h"
#include "Common/settings/QNDefaults.h"
#include "platform/FileTree.h"
#include "platform/MainThread.h"
#include "platform/TypeLists.h"

#include <QDir>
#include <QHash>
#include <QThreadPool>
#include <QTimer>

#include <array>

namespace {

using Names = QSet<QString>;

/// What browsers and download tools put beside a file while they write it. Several create the final name at once,
/// empty, and fill it in only at the end.
constexpr std::array partialSuffixes = {".crdownload", ".part", ".partial", ".download", ".opdownload", ".aria2"};

struct Listing
{
    /// The archives, with their sizes.
    QHash<QString, qint64> archives;
    Names names;
};

/// Nothing when the folder cannot be listed: counting it as empty would announce every archive again once it is back.
std::optional<Listing> list(const QString &folder)
{
    static const QStringList supportMonitorArchiveType = readTypeList("MonitorArchiveType");
    std::error_code error;
    std::filesystem::directory_iterator entries(toPath(folder), error);
    Listing listing;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const QString name = fromPath(entries->path().filename());
        listing.names << name;
        if (supportMonitorArchiveType.contains(pathExtension(name))) {
            std::error_code unknownSize;
            const auto size = entries->file_size(unknownSize);
            listing.archives.insert(name, unknownSize ? -1 : qint64(size));
        }
    }
    return error ? std::nullopt : std::optional(listing);
}

bool isBeingWritten(const QString &name, const Names &names)
{
    return std::ranges::any_of(partialSuffixes, [&](const char *suffix) { return names.contains(name + suffix); });
}

} // namespace

/// Lives on the main thread. A look that returns after the watch has ended finds nobody to tell.
struct QNMonitorDownloads::Watch : std::enable_shared_from_this<Watch>
{
    QString folder;
    /// Starts anew after each look, so looks never pile up.
    QTimer monitorTimer;
    /// None before the first look.
    std::optional<Names> downloadsZipFiles;
    /// The arrivals that have yet to be complete, with their sizes at the last look.
    QHash<QString, qint64> unfinished;
    int looks = 0;

    void look()
    {
        QThreadPool::globalInstance()->start([watch = weak_from_this(), folder = folder, isFirst = !downloadsZipFiles] {
            if (isFirst && !QNBookMarkCacher::shared().accessBookMark(QUrl::fromLocalFile(folder)))
                return;
            postToMainThread([watch, listing = list(folder)] {
                if (const std::shared_ptr<Watch> running = watch.lock())
                    running->take(listing);
            });
        });
    }

    void take(const std::optional<Listing> &listing)
    {
        ++looks;
        monitorTimer.start();
        if (!listing)
            return;
        const Names archives(listing->archives.keyBegin(), listing->archives.keyEnd());
        QStringList paths;
        for (const QString &name : finished(*listing))
            paths << QDir::cleanPath(folder + '/' + name);
        for (const QString &name : arrivals(downloadsZipFiles.value_or(archives), archives))
            unfinished.insert(name, listing->archives.value(name));
        downloadsZipFiles = archives;
        if (!paths.isEmpty())
            emit NotificationCenter::shared().QNMonitorDownloadsNewArchiveFile(paths);
    }

    /// Those of the unfinished that are now complete: not empty, of the same size as at the last look, and with no
    /// partial file beside them. They, and those that have gone, are no longer awaited.
    QStringList finished(const Listing &listing)
    {
        QStringList names;
        for (auto waiting = unfinished.begin(); waiting != unfinished.end();) {
            const auto now = listing.archives.constFind(waiting.key());
            if (now == listing.archives.cend()) {
                waiting = unfinished.erase(waiting);
            } else if (*now > 0 && *now == waiting.value() && !isBeingWritten(waiting.key(), listing.names)) {
                names << waiting.key();
                waiting = unfinished.erase(waiting);
            } else {
                waiting.value() = *now;
                ++waiting;
            }
        }
        names.sort();
        return names;
    }
};

QNMonitorDownloads &QNMonitorDownloads::shared()
{
    static auto &monitor = *new QNMonitorDownloads;
    return monitor;
}

QNMonitorDownloads::QNMonitorDownloads(std::chrono::milliseconds interval) : m_interval(interval) {}

void QNMonitorDownloads::startMonitoring()
{
    stopMonitoring();
    const QString folder = QNDefaults::value(Settings::downloadFolder);
    if (folder.isEmpty())
        return;

    m_watch = std::make_shared<Watch>();
    m_watch->folder = folder;
    m_watch->monitorTimer.setSingleShot(true);
    m_watch->monitorTimer.setInterval(m_interval);
    m_watch->monitorTimer.callOnTimeout([watch = m_watch.get()] { watch->look(); });
    m_watch->look();
}

void QNMonitorDownloads::stopMonitoring()
{
    m_watch.reset();
}

bool QNMonitorDownloads::isWatching() const
{
    return m_watch && m_watch->downloadsZipFiles;
}

int QNMonitorDownloads::looks() const
{
    return m_watch ? m_watch->looks : 0;
}

QStringList QNMonitorDownloads::arrivals(const Names &before, const Names &now)
{
    QStringList names = now.size() > before.size() ? (now - before).values() : QStringList();
    names.sort();
    return names;
}
