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
