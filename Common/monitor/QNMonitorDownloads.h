#pragma once

#include <QSet>
#include <QStringList>

#include <chrono>
#include <memory>

/// Watches the download folder and posts `QNMonitorDownloadsNewArchiveFile` for the archives that arrive, once they
/// are complete.
/// For the main thread; the folder, which may be on a slow drive, is only ever touched by a worker.
class QNMonitorDownloads
{
public:
    static QNMonitorDownloads &shared();

    explicit QNMonitorDownloads(std::chrono::milliseconds interval = std::chrono::seconds(2));

    /// Replaces the running watch. Archives that are already there are never announced. Nothing is watched without a
    /// folder in the settings and a grant for it.
    void startMonitoring();
    void stopMonitoring();

    /// True from the first look into the folder until the watch is stopped.
    bool isWatching() const;
    /// The looks into the folder that the running watch has taken in.
    int looks() const;

    /// The names to announce after a look: the new ones, and only when there are more archives than before.
    static QStringList arrivals(const QSet<QString> &before, const QSet<QString> &now);

private:
    struct Watch;

    std::chrono::milliseconds m_interval;
    std::shared_ptr<Watch> m_watch;
};
