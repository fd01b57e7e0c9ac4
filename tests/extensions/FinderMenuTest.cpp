/*
 * Checks the file manager's menu entries and what a click on them sets off. The plug-in runs in a
 * separate process, menu-host, which gets the kind of menu, the entry to click and the selected
 * items as arguments and prints the titles. The effects of a click are then read from the shared
 * settings, from the message channel or from the files that the application has extracted. Tests
 * on Session work with the application's launch and exit; the others need just the plug-in.
 */
#include "tests/extensions/Session.h"

#include "Common/grants/QNBookMarkCacher.h"
#include "Common/shared/GlobalVariables.h"
#include "Common/shared/SharedSuite.h"
#include "extensions/finder/ItemLocation.h"
#include "platform/Log.h"
#include "platform/MessageChannel.h"
#include "platform/RunningApplications.h"
#include "platform/SingleInstance.h"
#include "platform/StandardFolders.h"
#include "tests/support/FileManagerMount.h"

#include <QDir>
#include <QFileInfo>

#include <sys/file.h>

using namespace GlobalVariables;
using testing::ElementsAre;

namespace {

// Entries are counted from 0, so this matches none and the menu is merely listed.
constexpr int noClick = -1;
// Parts that careless code would reinterpret: quotes, "%41" as an escape, "#" as the start of a
// fragment, "_" as a mnemonic mark and "%APPNAME%" as a placeholder. The name has to survive in
// titles, in URLs and on disk.
const QString awkwardName = "it's \"100%41\" #1_a %APPNAME% ü文";

QUrl urlOf(const QString &item)
{
    return item.contains("://") ? QUrl(item) : QUrl::fromLocalFile(homePath(item));
}

/// "URI|PATH" stands for a place that the file manager has mounted itself, and for which GIO gives a local path.
QByteArray argumentFor(const QString &item)
{
    // Everything after the first bar, or empty without one; in that case the argument is just the
    // URI.
    const QString path = item.section('|', 1);
    // The URI is percent-encoded, but the path goes over as the raw bytes of the file name.
    return urlOf(item.section('|', 0, 0)).toEncoded() + (path.isEmpty() ? "" : '|' + QFile::encodeName(homePath(path)));
}

/// The plug-in in a process of its own, with some items selected.
class FileManager : public QProcess
{
public:
    // Starts the process and returns at once, so that a test can watch it while it runs.
    FileManager(const QStringList &items, int clicked, const QString &menuKind = "selection")
    {
        QStringList arguments{menuKind, QString::number(clicked)};
        for (const QString &item : items)
            arguments << argumentFor(item);
        // Error output goes to that of the test, which leaves nothing but standard output for
        // titlesAtExit to split into lines.
        setProcessChannelMode(ForwardedErrorChannel);
        start(programPath("menu-host"), arguments);
    }

    QStringList titlesAtExit()
    {
        EXPECT_TRUE(waitUntil([this] { return state() == NotRunning; }));
        EXPECT_EQ(std::pair(exitStatus(), exitCode()), std::pair(NormalExit, 0));
        return QString::fromUtf8(readAll()).split('\n', Qt::SkipEmptyParts);
    }
};

QStringList menuFor(const QStringList &items)
{
    return FileManager(items, noClick).titlesAtExit();
}

// Returns after the plug-in's process has ended, so whatever that process had to write is written
// by then.
void click(int entry, const QStringList &items)
{
    FileManager(items, entry).titlesAtExit();
}

using FinderAction = Session;

} // namespace

TEST(FinderMenu, AMountOfTheFileManagerIsReachedByItsLocalPath)
{
    const QUrl share("smb://host/share/a.zip");
    // The local path replaces the URI only if there is one and it is not empty. A file URL is kept
    // even when a path is offered, and a path that is not UTF-8 is decoded as a file name.
    const std::tuple<QUrl, std::optional<QByteArray>, QUrl> cases[] = {
        {share, "/run/user/1000/gvfs/smb-share:server=host,share=share/a.zip",
         QUrl::fromLocalFile("/run/user/1000/gvfs/smb-share:server=host,share=share/a.zip")},
        {share, std::nullopt, share},
        {share, "", share},
        {QUrl("file:///home/a%20b.zip"), "/elsewhere/a b.zip", QUrl("file:///home/a%20b.zip")},
        {QUrl("mtp://phone/x"), "/run/gvfs/\xE9t\xE9", QUrl::fromLocalFile(QFile::decodeName("/run/gvfs/\xE9t\xE9"))},
    };
    for (const auto &[location, localPath, expected] : cases)
        EXPECT_EQ(itemLocation(location, localPath), expected) << location.toString().toStdString();
}

TEST(FinderMenu, AShareThatTheFileManagerMountedGetsTheEntriesForItsLocalPath)
{
    if (!FileManagerMount::isPossible())
        GTEST_SKIP() << "No FUSE here";
    // Created before the mount and therefore destroyed after it.
    const SessionBus bus;
    const FileManagerMount mount;
    ASSERT_TRUE(mount.isMounted);
    writeFile("share/a.zip", "x");
    makeFolder("share/photos");
    const QString share = "localtest://" + homePath("share");

    EXPECT_EQ(menuFor({share + "/a.zip"}),
              QStringList({R"(Extract "a.zip" with Velmo Crateon)", R"(Preview "a.zip" with Velmo Crateon)"}));
    EXPECT_EQ(menuFor({share + "/photos"}), QStringList{R"(Compress "photos" with Velmo Crateon)"});
    // An archive together with a folder offers only compression, so entry 0 is that one. The
    // settings must then hold the paths inside the mount, not the URIs that were selected.
    click(0, {share + "/a.zip", share + "/photos"});
    EXPECT_EQ(sharedSuite().RightMouseSelectedUrls(),
              QList({QUrl::fromLocalFile(mount.localPathOf(homePath("share/a.zip"))),
                     QUrl::fromLocalFile(mount.localPathOf(homePath("share/photos")))}));
    EXPECT_EQ(readFile(mount.localPathOf(homePath("share/a.zip"))), "x");
}

TEST(FinderMenu, OffersWhatSuitsTheSelection)
{
    // A folder whose name looks like an archive, which must be offered for compression and not for
    // extraction.
    makeFolder("folder.zip");
    makeFolder("phone/DCIM");
    const QStringList forArchive{R"(Extract "a.zip" with Velmo Crateon)", R"(Preview "a.zip" with Velmo Crateon)"};
    // An extension counts in lower or in upper case, but not mixed: "a.ZIP" is an archive, "a.Zip"
    // is not. A single archive also gets a preview entry; several do not. One item without a local
    // path, such as the sftp one, removes the whole menu. In titles the underscore is doubled, so
    // that it is not taken for a mnemonic.
    const std::pair<QStringList, QStringList> cases[] = {
        {{}, {}},
        {{"a.zip"}, forArchive},
        {{"recent:///a.zip"}, forArchive},
        {{"a.ZIP", "b.tar.gz", "c.7z.002"}, {"Extract with Velmo Crateon"}},
        {{"a.Zip"}, {R"(Compress "a.Zip" with Velmo Crateon)"}},
        {{"folder.zip"}, {R"(Compress "folder.zip" with Velmo Crateon)"}},
        {{"file:///"}, {R"(Compress "/" with Velmo Crateon)"}},
        {{"a.zip", "notes.txt"}, {"Compress with Velmo Crateon"}},
        {{awkwardName}, {R"(Compress "it's "100%41" #1__a %APPNAME% ü文" with Velmo Crateon)"}},
        {{"a.zip", "sftp://host/b.zip"}, {}},
        {{"trash:///a.zip"}, {}},
        {{"smb://host/share/a.zip|share/a.zip"}, forArchive},
        {{"mtp://phone/DCIM|phone/DCIM"}, {R"(Compress "DCIM" with Velmo Crateon)"}},
        {{"smb://host/share/a.zip|share/a.zip", "sftp://host/b.zip"}, {}},
    };
    for (const auto &[selection, titles] : cases)
        EXPECT_EQ(menuFor(selection), titles) << selection.join(' ').toStdString();
    // A click on the background of a folder offers the same as selecting that folder.
    EXPECT_EQ(FileManager({"folder.zip"}, noClick, "background").titlesAtExit(), menuFor({"folder.zip"}));

    // The plug-in's process inherits this from the test, so it applies to menus started from here
    // on.
    qputenv("LANGUAGE", "zh_TW");
    EXPECT_THAT(menuFor({"a.zip", "b.zip"}), ElementsAre("用 Velmo Crateon 解壓縮"));
}

TEST(FinderMenu, EachSwitchHidesItsOwnEntry)
{
    // The archive yields Extract and Preview and the text file Compress, so the two menus together
    // show all three verbs, and each row lists the two that remain.
    const std::pair<Setting<bool>, QStringList> cases[] = {
        {SharedSuite::hideActionExtract, {"Preview", "Compress"}},
        {SharedSuite::hideActionPreview, {"Extract", "Compress"}},
        {SharedSuite::hideActionCompress, {"Extract", "Preview"}},
    };
    for (const auto &[isHidden, expected] : cases) {
        sharedSuite().set(isHidden, true);
        QStringList verbs;
        for (const QString &title : menuFor({"a.zip"}) + menuFor({"notes.txt"}))
            verbs << title.section(' ', 0, 0);
        EXPECT_EQ(verbs, expected);
        // Taken back before the next case, which would otherwise run with two entries hidden.
        sharedSuite().remove(isHidden);
    }
}

TEST_F(FinderAction, StartsTheApplicationThenMessagesItAndEachTaskRunsOnce)
{
    QNBookMarkCacher::shared().store({QUrl::fromLocalFile(makeFolder("work"))});
    shell("echo one >1.txt; echo two >2.txt; zip -q 1.zip 1.txt; zip -q 2.zip 2.txt");
    // The first click finds no running application and has to start it; the second reaches the one
    // already running.
    for (const int number : {1, 2}) {
        const QString archive = "work/" + awkwardName + QString::number(number) + ".zip";
        QFile::rename(QString::number(number) + ".zip", archive);
        click(0, {archive});
        // Waiting for the result to be revealed keeps the tasks apart, so that the second click
        // cannot overlap the start or the first extraction.
        ASSERT_TRUE(waitUntil([&] { return desktop.revealed.size() >= number; }));
    }
    quitApplication();
    EXPECT_EQ(readFile("work/1.txt") + readFile("work/2.txt"), "one\ntwo\n");
    // The files alone would not show an archive extracted twice, but the log has one such line for
    // each run.
    EXPECT_EQ(readFile(Log::logFilePath()).count("Extraction Destination resolved to:"), 2);
}

TEST_F(FinderAction, IsLeftPendingUntilTheApplicationHasFinishedLaunching)
{
    QObject application;
    QList<WormMessage> messages;
    MessageChannel(SharedGroupIdentifier, RightMouseIdentifier)
        .listen<WormMessage>(&application, &WormMessage::decode,
                             [&](const WormMessage &message) { messages << message; });
    // The test takes the part of the application here: it owns the single instance and listens on
    // the channel, so both ways of being reached can be observed.
    SingleInstance instance(MainAppIdentifier);
    QList<QUrl> opened;
    QObject::connect(&instance, &SingleInstance::openRequested, [&](const QList<QUrl> &urls) { opened << urls; });
    instance.start({});

    // Not yet marked as launched, the application gets no message. The task is left in the
    // settings, and the URL is opened to have it picked up.
    click(0, {"z.txt", awkwardName});
    ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); }));
    RunningApplications::markLaunched(MainAppIdentifier);
    // Entry 1 of an archive's menu is the preview.
    click(1, {"a.zip"});
    ASSERT_TRUE(waitUntil([&] { return !messages.isEmpty(); }));
    click(0, {"smb://host/share/b.zip|share/b.zip"});
    ASSERT_TRUE(waitUntil([&] { return messages.size() == 2; }));

    EXPECT_THAT(opened, ElementsAre(QUrl(RightMenuUrl)));
    // Still the first task: the two later ones went out as messages and did not overwrite what was
    // pending.
    EXPECT_EQ(sharedSuite().RightMouseAction(), WormMessageAction::archive);
    EXPECT_EQ(sharedSuite().RightMouseSelectedUrls(), QList({urlOf("z.txt"), urlOf(awkwardName)}));
    EXPECT_THAT(messages, ElementsAre(WormMessage{WormMessageAction::preview, {urlOf("a.zip")}},
                                      WormMessage{WormMessageAction::extract, {urlOf("share/b.zip")}}));
}

TEST_F(FinderAction, NeverMakesTheFileManagerWait)
{
    uninstallApplication();
    QFile lock(writeFile(StandardFolders::configuration() + '/' + SharedGroupSuiteName + ".json.lock", ""));
    // Holding the lock of the shared settings makes the plug-in's write wait for as long as the
    // test likes.
    ASSERT_TRUE(lock.open(QFile::WriteOnly) && flock(lock.handle(), LOCK_EX) == 0);

    FileManager fileManager({"notes.txt"}, 0);
    // This menu has a single title, so a second line means that the host carried on after it
    // although the lock is still held. Peeking leaves the output in place for titlesAtExit.
    EXPECT_TRUE(waitUntil([&] { return fileManager.peek(1000).count('\n') == 2; }));
    EXPECT_EQ(sharedSuite().RightMouseSelectedUrls(), std::nullopt);

    // Closing the file releases the lock. The delayed write must then be finished before the
    // process exits, or the selection would be lost.
    lock.close();
    fileManager.titlesAtExit();
    EXPECT_EQ(sharedSuite().RightMouseSelectedUrls(), QList{urlOf("notes.txt")});
}

TEST(FinderMenu, SaysNothingInTheFileManagersOutputUnlessAsked)
{
    for (const QString &rules : {QString(), QString("velmo.finder.debug=true")}) {
        // A plain process, because FileManager forwards the error output that has to be read here.
        QProcess fileManager;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Set in both rounds, even if empty, so that rules from the test's own environment do not
        // leak into the plug-in.
        environment.insert("QT_LOGGING_RULES", rules);
        fileManager.setProcessEnvironment(environment);
        fileManager.start(programPath("menu-host"), {"selection", QString::number(noClick), argumentFor("a.zip")});
        ASSERT_TRUE(fileManager.waitForFinished(60'000));
        EXPECT_EQ(fileManager.readAllStandardError().contains("QNFinderExtension inited"), !rules.isEmpty());
    }
}
