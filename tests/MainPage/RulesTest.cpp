/*
 * Checks the rules that decide where archives go and what a finished result contains. The path
 * tests pass strings, or folders and links made in the shell, and compare the returned path or
 * verdict. The scan tests build a result folder of empty files, run the scan or the removal on it,
 * and look at the list returned or at what remains on disk. Relative paths in the shell commands
 * and paths from homePath refer to the same folder. The expected lists are compared in order, so
 * the order of the output matters too.
 */
#include "Common/basics/ExtractionFolder.h"
#include "Common/settings/QNDefaults.h"
#include "View Controllers/MainPage/flows/PathRules.h"
#include "View Controllers/MainPage/flows/ResultScan.h"
#include "tests/support/Files.h"
#include "tests/support/Support.h"

namespace {

QString resultWith(const QStringList &files)
{
    // The same folder serves each case, so what an earlier case left must go first or it would
    // show up in the next comparison.
    shell("rm -rf result");
    for (const QString &file : files)
        writeFile("result/" + file, "");
    return homePath("result");
}

} // namespace

TEST(PathRules, TheOutermostFolderIsFoundByWholeNamesAndThroughLinks)
{
    shell("mkdir -p a/b ab; ln -s a link");
    // In the third case neither folder holds the other, since "ab" merely starts like "a", and the
    // first one given is returned. The link leads to "a", so it holds "a/b" and comes back as it
    // was written, not resolved. In the last case both are the same folder and the first one
    // stays.
    const std::pair<QStringList, QString> cases[] = {
        {{"a/b", "a"}, "a"}, {{"a", "a/b"}, "a"}, {{"ab", "a"}, "ab"}, {{"a/b", "link"}, "link"}, {{"a", "link"}, "a"},
    };
    for (const auto &[folders, outermost] : cases)
        EXPECT_EQ(outermostFolder({homePath(folders[0]), homePath(folders[1])}), homePath(outermost));
}

TEST(PathRules, AnArchiveInATrashExtractsToDownloadsOrHome)
{
    const ExtractionPlaces places{
        .homeTrash = "/home/u/.local/share/Trash", .userId = 1000, .downloads = "/home/u/Downloads", .home = "/home/u"};
    // The fourth path passes through ".." and still has to be recognised as the home Trash. For
    // other disks both layouts count, ".Trash-1000" and ".Trash/1000", where the number must equal
    // userId.
    const std::pair<QString, QString> cases[] = {
        {"/home/u/work/a.zip", "/home/u/work"},
        {"/home/u/.local/share/Trash/files/a.zip", "/home/u/Downloads"},
        {"/home/u/.local/share/Trash/files/folder/a.zip", "/home/u/Downloads"},
        {"/home/u/.local/share/Trash/../Trash/files/a.zip", "/home/u/Downloads"},
        {"/media/u/disk/.Trash-1000/files/a.zip", "/home/u/Downloads"},
        {"/media/u/disk/.Trash/1000/files/folder/a.zip", "/home/u/Downloads"},
        // Not a Trash of this user's, nor the folder that holds what was thrown away.
        {"/media/u/disk/.Trash-1001/files/a.zip", "/media/u/disk/.Trash-1001/files"},
        {"/media/u/disk/.Trash/1000/info.zip", "/media/u/disk/.Trash/1000"},
        {"/home/u/.local/share/Trash/a.zip", "/home/u/.local/share/Trash"},
        {"/home/u/Trash/files/a.zip", "/home/u/Trash/files"},
    };
    for (const auto &[archive, folder] : cases)
        EXPECT_EQ(extractionFolderFor(archive, places), folder) << archive.toStdString();

    // Without a download folder the home folder is the fallback, so the same archive that went to
    // Downloads above now goes to /home/u.
    ExtractionPlaces withoutDownloads = places;
    withoutDownloads.downloads.clear();
    EXPECT_EQ(extractionFolderFor("/media/u/disk/.Trash-1000/files/a.zip", withoutDownloads), "/home/u");
}

TEST(PathRules, TellsVolumesByName)
{
    // "a.R00" shows that upper and lower case count the same.
    for (const char *name : {"a.z01", "a.R00", "a.7z.001", "a.part12.rar"})
        EXPECT_TRUE(isVolumeName(name)) << name;
    // "a.z" has no digits, "part1.rar" has no name before the part number, and in "a.001.zip" the
    // number is not at the end.
    for (const char *name : {"a.zip", "a.rar", "a.z", "part1.rar", "a.001.zip"})
        EXPECT_FALSE(isVolumeName(name)) << name;
}

TEST(PathRules, AnArchiveNameIsFreeOfFilesVolumesAndQueuedArchives)
{
    shell("mkdir out; ln -s out link; touch out/a.zip 'out/a 2.z07' 'out/a 4.txt'");
    // Traced: "a.zip" exists, "a 2" is taken by its volume .z07, and "a 3" by a queued archive
    // that reaches the same folder through the link. "a 4" is free, because a text file does not
    // block it and the queued "a 4.zip" lies in another folder.
    EXPECT_EQ(freeArchivePath(homePath("out/a.zip"), {homePath("link/a 3.zip"), homePath("a 4.zip")}),
              homePath("out/a 4.zip"));
}

TEST(ResultScan, ListsLinksAndProgramsThatCameWithMedia)
{
    // Links and programs are reported just where a film or a photo lies beside them. A song does
    // not count as such company, and neither does a program on its own.
    const std::pair<QStringList, QStringList> cases[] = {
        {{"film.mkv", "ad.URL", "x/setup.exe", "page.htm", "notes.txt"}, {"ad.URL", "page.htm", "x/setup.exe"}},
        {{"a.lnk", "photo.JPG"}, {"a.lnk"}},
        {{"ad.url", "song.mp3", "z.html"}, {}},
        {{"ad.url", "setup.exe"}, {}},
        {{"site.web/photo.png"}, {}},
    };
    for (const auto &[files, suspicious] : cases)
        EXPECT_EQ(suspiciousFiles(resultWith(files)), suspicious);
}

TEST(ResultScan, RemovesTheHiddenItemsThatTheSettingsName)
{
    const QStringList files = {".git/config", "a/.DS_Store", "b.app/.DS_Store"};
    // In both removing cases the .DS_Store inside "b.app" stays, while the one in the plain folder
    // "a" goes. The folder "a" itself is kept although it is then empty.
    const std::tuple<bool, bool, QStringList> cases[] = {
        {true, false, {"a/", "b.app/", "b.app/.DS_Store"}},
        {false, true, {".git/", ".git/config", "a/", "b.app/", "b.app/.DS_Store"}},
        {false, false, {".git/", ".git/config", "a/", "a/.DS_Store", "b.app/", "b.app/.DS_Store"}},
    };
    for (const auto &[allHidden, temporary, left] : cases) {
        QNDefaults::set(Settings::ignoreAllHiddenFile, allHidden);
        QNDefaults::set(Settings::ignoreTempFile, temporary);
        removeHiddenFiles(resultWith(files));
        EXPECT_EQ(treeOf("result"), left);
    }
}

TEST(ResultScan, NeverFollowsALink)
{
    // The target "../own" is read from inside the result folder, so result/link leads to the same
    // folder as the outer link.
    shell("mkdir own result; touch own/{.profile,photo.png,tool.exe}; ln -s own link; ln -s ../own result/link");
    // First the result itself is a link, then it is a folder that contains one.
    for (const char *result : {"link", "result"}) {
        removeHiddenFiles(homePath(result));
        EXPECT_EQ(suspiciousFiles(homePath(result)), QStringList());
    }
    // The count includes .profile, which the removal would have taken had it gone through either
    // link.
    EXPECT_EQ(namesIn("own").size(), 3);
}
