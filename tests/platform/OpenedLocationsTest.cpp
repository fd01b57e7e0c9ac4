#include "platform/OpenedLocations.h"
#include "tests/support/FileManagerMount.h"
#include "tests/support/Files.h"
#include "tests/support/SessionBus.h"
#include "tests/support/Support.h"

#include <QProcess>

TEST(OpenedLocations, AnArgumentIsAFileThatIsThereALocationWithAPathOrAKeptScheme)
{
    writeFile("a b.zip", "x");
    const QUrl file = QUrl::fromLocalFile(homePath("a b.zip"));
    const QString noPath = "this location has no path on this computer";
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
}

TEST(OpenedLocations, AMountedShareAndTheTrashOpenAsTheirLocalFiles)
{
    if (!FileManagerMount::isPossible())
        GTEST_SKIP() << "No FUSE here";
    const SessionBus bus;
    const FileManagerMount mount;
    ASSERT_TRUE(mount.isMounted);
    writeFile("share/a.zip", "x");
    writeFile("thrown.zip", "y");
    ASSERT_EQ(QProcess::execute("gio", {"trash", homePath("thrown.zip")}), 0);

    const QString share = "localtest://" + homePath("share");
    const QList<OpenedLocation> opened = openedLocations(
        {QUrl(share + "/a.zip"), QUrl(share + "/gone.zip"), QUrl("trash:///thrown.zip"), QUrl("trash:///gone.zip"),
         QUrl("sftp://host.example/a.zip"), QUrl::fromLocalFile("/nowhere/a.zip")},
        {});
    ASSERT_EQ(opened.size(), 6);
    EXPECT_EQ(opened[0].url, QUrl::fromLocalFile(mount.localPathOf(homePath("share/a.zip"))));
    EXPECT_EQ(readFile(opened[0].url.toLocalFile()), "x");
    EXPECT_TRUE(opened[1].url.isEmpty());
    EXPECT_EQ(opened[2].url, QUrl::fromLocalFile(homePath(".local/share/Trash/files/thrown.zip")));
    EXPECT_TRUE(opened[3].url.isEmpty());
    EXPECT_TRUE(opened[4].url.isEmpty());
    EXPECT_FALSE(opened[4].reason.isEmpty());
    // A local file is the intake's to judge.
    EXPECT_EQ(opened[5].url, QUrl::fromLocalFile("/nowhere/a.zip"));
}
