#include "Common/grants/QNBookMarkCacher.h"
#include "Common/monitor/QNMonitorDownloads.h"
#include "Common/notifications/NotificationCenter.h"
#include "Common/settings/QNDefaults.h"
#include "tests/support/Files.h"
#include "tests/support/Support.h"

#include <QSignalSpy>
#include <QThreadPool>

TEST(Monitor, AnnouncesOnlyWhenTheArchivesGrewInNumber)
{
    EXPECT_EQ(QNMonitorDownloads::arrivals({"a"}, {"a", "c", "b"}), QStringList({"b", "c"}));
    EXPECT_EQ(QNMonitorDownloads::arrivals({"a"}, {"b"}), QStringList());
}

TEST(Monitor, AnnouncesEachArchiveThatArrivesInAGrantedFolderOnce)
{
    const QSignalSpy announced(&NotificationCenter::shared(), &NotificationCenter::QNMonitorDownloadsNewArchiveFile);
    QNMonitorDownloads monitor(std::chrono::milliseconds(5));
    const auto startAndDownload = [&](const QString &path) {
        monitor.startMonitoring();
        ASSERT_TRUE(waitUntil([&] { return monitor.isWatching(); }));
        const qsizetype before = announced.size();
        writeFile(path + ".part", "");
        writeFile(path, "");
        ASSERT_TRUE(waitUntil([&] { return announced.size() > before; }));
    };
    writeFile("Downloads/old.zip", "");
    QNDefaults::set(Settings::downloadFolder, homePath("Downloads"));

    monitor.startMonitoring();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(monitor.isWatching());

    QNBookMarkCacher::shared().store({QUrl::fromLocalFile(homePath("Downloads"))});
    monitor.startMonitoring();
    startAndDownload("Downloads/first.zip");
    writeFile("Downloads/second.7z", "");
    ASSERT_TRUE(waitUntil([&] { return announced.size() > 1; }));
    monitor.stopMonitoring();
    writeFile("Downloads/during the pause.zip", "");
    startAndDownload("Downloads/third.rar");

    const auto only = [](const QString &name) { return QVariantList{QStringList{homePath("Downloads/" + name)}}; };
    EXPECT_EQ(QList(announced), QList({only("first.zip"), only("second.7z"), only("third.rar")}));
}

TEST(Monitor, AFolderThatIsAwayForAWhileBringsNoOldArchiveBack)
{
    const QSignalSpy announced(&NotificationCenter::shared(), &NotificationCenter::QNMonitorDownloadsNewArchiveFile);
    QNMonitorDownloads monitor(std::chrono::milliseconds(5));
    writeFile("Downloads/old.zip", "");
    QNDefaults::set(Settings::downloadFolder, homePath("Downloads"));
    QNBookMarkCacher::shared().store({QUrl::fromLocalFile(homePath("Downloads"))});
    monitor.startMonitoring();
    ASSERT_TRUE(waitUntil([&] { return monitor.isWatching(); }));

    // As on a drive that is unplugged and plugged in again.
    shell("mv Downloads Away");
    EXPECT_FALSE(waitUntil([&] { return !announced.isEmpty(); }, 300));
    shell("mv Away Downloads");
    writeFile("Downloads/new.zip", "");
    ASSERT_TRUE(waitUntil([&] { return !announced.isEmpty(); }));
    EXPECT_FALSE(waitUntil([&] { return announced.size() > 1; }, 300));
    EXPECT_EQ(QList(announced), QList({QVariantList{QStringList{homePath("Downloads/new.zip")}}}));
}
