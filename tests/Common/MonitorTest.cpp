/*
 * Runs the download monitor against a real folder and records what it announces through the shared
 * NotificationCenter. The monitor needs both the download folder setting and a grant for that
 * folder before it watches. It looks again every few milliseconds and compares the archives it
 * finds with those it knew. The tests therefore wait for isWatching() before they write a file,
 * since whatever is there at the first look counts as old.
 */
#include "Common/grants/QNBookMarkCacher.h"
#include "Common/monitor/QNMonitorDownloads.h"
#include "Common/notifications/NotificationCenter.h"
#include "Common/settings/QNDefaults.h"
#include "tests/support/Files.h"
#include "tests/support/Support.h"

#include <QFile>
#include <QSignalSpy>
#include <QThreadPool>

TEST(Monitor, AnnouncesOnlyWhenTheArchivesGrewInNumber)
{
    // One archive becomes three, so the two new ones are reported in sorted order. In the next
    // case one archive replaces another, as a renaming would do, and the number stays at one, so
    // nothing is reported.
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
        // The count is taken before the file is written, so the wait below ends only on a further
        // announcement.
        const qsizetype before = announced.size();
        writeFile(path, "downloaded");
        ASSERT_TRUE(waitUntil([&] { return announced.size() > before; }));
    };
    writeFile("Downloads/old.zip", "");
    QNDefaults::set(Settings::downloadFolder, homePath("Downloads"));

    monitor.startMonitoring();
    // Without a grant the start must come to nothing. Letting the pool finish and delivering the
    // queued events gives a wrong start the time to show itself before the check.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(monitor.isWatching());

    QNBookMarkCacher::shared().store({QUrl::fromLocalFile(homePath("Downloads"))});
    // The helper on the next line starts the monitor once more; a repeated start must not announce
    // the archive twice.
    monitor.startMonitoring();
    startAndDownload("Downloads/first.zip");
    writeFile("Downloads/second.7z", "downloaded");
    ASSERT_TRUE(waitUntil([&] { return announced.size() > 1; }));
    monitor.stopMonitoring();
    // This archive is already there when the monitor starts again, so it belongs to the old ones
    // and must not appear beside third.rar.
    writeFile("Downloads/during the pause.zip", "downloaded");
    startAndDownload("Downloads/third.rar");

    const auto only = [](const QString &name) { return QVariantList{QStringList{homePath("Downloads/" + name)}}; };
    // A QSignalSpy is a list with one argument list for each emission. Comparing it as a plain
    // list checks the number, the order and the content of the announcements together.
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
    // This wait is meant to run out: losing the folder is not news.
    EXPECT_FALSE(waitUntil([&] { return !announced.isEmpty(); }, 300));
    shell("mv Away Downloads");
    writeFile("Downloads/new.zip", "downloaded");
    ASSERT_TRUE(waitUntil([&] { return !announced.isEmpty(); }));
    // old.zip came back together with the folder. If the monitor had taken the absence for an
    // empty folder, old.zip would be announced as new.
    EXPECT_FALSE(waitUntil([&] { return announced.size() > 1; }, 300));
    EXPECT_EQ(QList(announced), QList({QVariantList{QStringList{homePath("Downloads/new.zip")}}}));
}

TEST(Monitor, WaitsUntilADownloadIsCompleteBeforeAnnouncingIt)
{
    const QSignalSpy announced(&NotificationCenter::shared(), &NotificationCenter::QNMonitorDownloadsNewArchiveFile);
    QNMonitorDownloads monitor(std::chrono::milliseconds(5));
    QNDefaults::set(Settings::downloadFolder, makeFolder("Downloads"));
    QNBookMarkCacher::shared().store({QUrl::fromLocalFile(homePath("Downloads"))});
    monitor.startMonitoring();
    ASSERT_TRUE(waitUntil([&] { return monitor.isWatching(); }));
    const auto lookTwice = [&] {
        // A look that is under way may have missed the latest change, but the one after it starts
        // later. With 4 looks done, the wait lasts until there are 6.
        const int until = monitor.looks() + 2;
        ASSERT_TRUE(waitUntil([&] { return monitor.looks() >= until; }));
    };

    // As browsers do it: the final name at once and empty, the bytes in a file beside it.
    const char *partials[] = {".crdownload", ".part", ".partial", ".download"};
    QStringList names;
    for (const char *partial : partials) {
        names << QString("from%1.zip").arg(partial);
        writeFile("Downloads/" + names.last(), "");
        writeFile("Downloads/" + names.last() + partial, "PK");
    }
    lookTwice();
    // The final names now have content, but the partial files are still beside them, and that
    // alone must hold the announcement back.
    for (const QString &name : std::as_const(names))
        writeFile("Downloads/" + name, "downloaded");
    lookTwice();
    EXPECT_TRUE(announced.isEmpty());

    // One arg() call fills both places, so ".part" gives from.part.zip.part. The files go one
    // after the other, yet a single announcement with all four archives is expected.
    for (const char *partial : partials)
        QFile::remove(homePath(QString("Downloads/from%1.zip%1").arg(partial)));
    ASSERT_TRUE(waitUntil([&] { return !announced.isEmpty(); }));
    // An archive that stays empty counts as unfinished, even with no partial file beside it.
    writeFile("Downloads/empty.zip", "");
    lookTwice();
    lookTwice();

    QStringList paths;
    for (const QString &name : std::as_const(names))
        paths << homePath("Downloads/" + name);
    paths.sort();
    EXPECT_EQ(QList(announced), QList({QVariantList{paths}}));
}
