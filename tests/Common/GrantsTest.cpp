/*
 * Checks which folders a stored grant opens, which grants replace each other and what remains
 * after a restart. A restart is played by building a new QNBookMarkCacher, which has nothing but
 * the saved table to go by. The folders are real ones below the test's home, because access
 * depends on whether a granted folder can be opened at that moment.
 */
#include "Common/grants/QNBookMarkCacher.h"
#include "Common/settings/QNDefaults.h"
#include "tests/support/Files.h"
#include "tests/support/Support.h"

#include <QJsonObject>
#include <QLocalServer>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

QUrl folder(const QString &path)
{
    return QUrl::fromLocalFile(makeFolder(path));
}

// Only builds the address; unlike folder(), it creates nothing on disk.
QUrl item(const QString &path)
{
    return QUrl::fromLocalFile(homePath() + '/' + path);
}

QStringList pathsAfterRestart()
{
    return QNBookMarkCacher().currentBookMarks().keys();
}

} // namespace

TEST(Grants, CoverWholeLeadingComponentsAfterARestart)
{
    // The missing item and the web address are dropped, as neither is a local item that can be
    // opened.
    QNBookMarkCacher().store({item("missing"), QUrl("https://example.org/"), folder("Disk")});
    EXPECT_THAT(pathsAfterRestart(), ElementsAre(homePath("Disk")));

    const QNBookMarkCacher grants;
    for (const char *path : {"Disk", "Disk/", "Disk/new/a.zip"})
        EXPECT_TRUE(grants.accessBookMark(item(path))) << path;
    // None of these lies inside Disk: the home folder is its parent, Disk2 only shares its first
    // letters, the third path leaves it through "..", and the last merely contains its full path
    // further on.
    for (const QString &path : QStringList{"", "Disk2", "Disk/../Other", "copy" + homePath("Disk")})
        EXPECT_FALSE(grants.accessBookMark(item(path))) << path.toStdString();
}

TEST(Grants, AnyCoveringGrantThatOpensGivesAccess)
{
    QNBookMarkCacher grants;
    grants.store({QUrl::fromLocalFile("/"), folder("gone")});
    // The nearest grant can no longer be opened, so access has to come from the one for the root.
    shell("rmdir gone");
    EXPECT_TRUE(grants.accessBookMark(item("gone/a.zip")));

    grants.removeBookMark("/");
    EXPECT_FALSE(grants.accessBookMark(item("gone/a.zip")));
    // A refused grant is not forgotten; it stays in the saved table.
    EXPECT_THAT(pathsAfterRestart(), ElementsAre(homePath("gone")));
}

TEST(Grants, StoringAFolderReplacesOneGrantInsideItAndNoUnrelatedOne)
{
    QNBookMarkCacher().store({folder("Disk2"), folder("Disk"), folder("Disk"), folder("Disk/inner")});
    // Disk/inner was stored after Disk and so survives, and storing Disk twice leaves one entry.
    EXPECT_THAT(pathsAfterRestart(), ElementsAre(homePath("Disk"), homePath("Disk/inner"), homePath("Disk2")));

    QNBookMarkCacher().store({folder("")});
    // The home folder contains all three grants, yet only Disk gives way to it.
    EXPECT_THAT(pathsAfterRestart(), ElementsAre(homePath(), homePath("Disk/inner"), homePath("Disk2")));
}

TEST(Grants, StartUpKeepsAnUnpluggedFolderAndForgetsWhatDoesNotOpen)
{
    // Not even root can open a socket.
    QLocalServer socket;
    ASSERT_TRUE(socket.listen(homePath("socket")));
    QNBookMarkCacher grants;
    grants.store({folder("unplugged"), item("socket")});
    shell("rmdir unplugged");

    grants.loadBookMarks();
    EXPECT_THAT(grants.currentBookMarks().keys(), ElementsAre(homePath("unplugged")));
    // Loading drops the socket from memory only; the saved table still has both entries.
    EXPECT_EQ(pathsAfterRestart().size(), 2);
}

TEST(Grants, ListExternalVolumesAndIgnoreAMalformedTable)
{
    QJsonObject table{{"/media/me/Backup", ""}, {"/mediaX", ""}, {"/mnt", ""}, {"/home/me", ""}};
    QNDefaults::set(Settings::bookMarks, table);
    // Volumes are matched by whole components, so /mediaX does not count as lying in /media, while
    // /mnt itself does.
    EXPECT_THAT(QNBookMarkCacher().externalVolumeBookMarkPaths(), ElementsAre("/media/me/Backup", "/mnt"));

    // One value that is not a string discards the whole table, not just its own entry.
    table["/opt"] = 3;
    QNDefaults::set(Settings::bookMarks, table);
    EXPECT_THAT(pathsAfterRestart(), IsEmpty());
}
