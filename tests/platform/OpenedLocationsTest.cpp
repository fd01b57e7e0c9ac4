/*
 * Checks how locations handed to the program become files it can open. The first test puts a file
 * on a mounted share and another in the trash, and asks a separate program for their local paths.
 * The second goes through command line arguments, where each yields either a location or a reason
 * for refusing it.
 */
#include "platform/OpenedLocations.h"
#include "tests/support/FileManagerMount.h"
#include "tests/support/FileRights.h"
#include "tests/support/Files.h"
#include "tests/support/SessionBus.h"
#include "tests/support/Support.h"

#include <QProcess>

TEST(OpenedLocations, AMountedShareAndTheTrashOpenAsTheirLocalFiles)
{
    if (!FileManagerMount::isPossible())
        GTEST_SKIP() << "No FUSE here";
    // Declared before the mount, so that the bus is still there when the mount is taken down.
    const SessionBus bus;
    const FileManagerMount mount;
    ASSERT_TRUE(mount.isMounted);
    writeFile("share/a.zip", "x");
    writeFile("thrown.zip", "y");
    ASSERT_EQ(QProcess::execute("gio", {"trash", homePath("thrown.zip")}), 0);

    const QString share = "localtest://" + homePath("share");
    QProcess program;
    // One existing and one missing file each for the share and the trash, then a host that is not
    // mounted.
    program.start(programPath("local-path"), {share + "/a.zip", share + "/gone.zip", "trash:///thrown.zip",
                                              "trash:///gone.zip", "sftp://host.example/a.zip"});
    ASSERT_TRUE(program.waitForFinished(60'000));
    // Five lines come back, and the break after the last one adds a sixth, empty part. The missing
    // files and the unmounted host give empty lines.
    EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardOutput()).split('\n'),
              QStringList({mount.localPathOf(homePath("share/a.zip")), "",
                           homePath(".local/share/Trash/files/thrown.zip"), "", "", ""}));
    EXPECT_EQ(readFile(mount.localPathOf(homePath("share/a.zip"))), "x");
}

TEST(OpenedLocations, AnArgumentIsAFileThatIsThereALocationWithAPathOrAKeptScheme)
{
    writeFile("a b.zip", "x");
    const QUrl file = QUrl::fromLocalFile(homePath("a b.zip"));
    const QString noPath = "this location has no path on this computer";
    // A relative name is looked up in the folder passed along, and all three spellings of the file
    // give the same URL. A scheme on the list passes unchanged; the same location under another
    // scheme is refused.
    const std::pair<QString, OpenedLocation> cases[] = {
        {"a b.zip", {file, {}}},
        {homePath("a b.zip"), {file, {}}},
        {file.toString(), {file, {}}},
        {"missing.zip", {{}, "no such file or folder"}},
        {"file:///nowhere/a.zip", {{}, "no such file or folder"}},
        {"", {{}, "an empty argument"}},
        {"velmoquenzo://rightMenu", {QUrl("velmoquenzo://rightMenu"), {}}},
        {"other://rightMenu", {{}, noPath}},
        {"https://www.example/a.zip", {{}, noPath}},
        {"sftp://host.example/a.zip", {{}, noPath}},
    };
    for (const auto &[argument, expected] : cases) {
        const OpenedLocation location = argumentLocation(argument, homePath(), {"velmoquenzo"});
        EXPECT_EQ(location.url, expected.url) << argument.toStdString();
        EXPECT_EQ(location.reason, expected.reason) << argument.toStdString();
    }

    shell("chmod 0 'a b.zip'");
    OpenedLocation locked;
    // Mode 0 does not stop root from reading, so the call has to run without such rights. The file
    // exists, so the reason must differ from that for a missing one.
    withoutRightsOverFiles([&] { locked = argumentLocation("a b.zip", homePath(), {}); });
    EXPECT_EQ(locked, (OpenedLocation{{}, "no permission to read it"}));
}
