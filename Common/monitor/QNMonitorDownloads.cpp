#include "Common/monitor/QNMonitorDownloads.h"

#include "Common/grants/QNBookMarkCacher.h"
#include "Common/notifications/NotificationCenter.h"
#include "Common/settings/QNDefaults.h"
#include "platform/FileTree.h"
#include "platform/MainThread.h"
#include "platform/TypeLists.h"

#include <QDir>
#include <QThreadPool>
#include <QTimer>

namespace {

using Names = QSet<QString>;

/// Nothing when the folder cannot be listed: counting it as empty would announce every archive again once it is back.
std::optional<Names> archivesIn(const QString &folder)
{
    static const QStringList supportMonitorArchiveType = readTypeList("MonitorArchiveType");
    std::error_code error;
    std::filesystem::directory_iterator entries(toPath(folder), error);
    Names archives;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const QString name = fromPath(entries->path().filename());
        if (supportMonitorArchiveType.contains(pathExtension(name)))
            archives << name;
    }
    return error ? std::nullopt : std::optional(archives);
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

    void look()
    {
        QThreadPool::globalInstance()->start([watch = weak_from_this(), folder = folder, isFirst = !downloadsZipFiles] {
            if (isFirst && !QNBookMarkCacher::shared().accessBookMark(QUrl::fromLocalFile(folder)))
                return;
            postToMainThread([watch, archives = archivesIn(folder)] {
                if (const std::shared_ptr<Watch> running = watch.lock())
                    running->take(archives);
            });
        });
    }

    void take(const std::optional<Names> &listed)
    {
        monitorTimer.start();
        if (!listed)
            return;
        const Names &archives = *listed;
        QStringList paths;
        for (const QString &name : arrivals(downloadsZipFiles.value_or(archives), archives))
            paths << QDir::cleanPath(folder + '/' + name);
        downloadsZipFiles = archives;
        if (!paths.isEmpty())
            emit NotificationCenter::shared().QNMonitorDownloadsNewArchiveFile(paths);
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

QStringList QNMonitorDownloads::arrivals(const Names &before, const Names &now)
{
    QStringList names = now.size() > before.size() ? (now - before).values() : QStringList();
    names.sort();
    return names;
}
