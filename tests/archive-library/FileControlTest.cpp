/*
 * Checks the path helpers of QNFileControl and the tree that a preview of plain files builds, both
 * against real files on disk. The relative names given to the helpers must resolve to the folder
 * in which writeFile and shell work. Names are tested first, then forced copies, extensions and
 * the item tree.
 */
#include "archive-library/QNFileControl.h"
#include "tests/archive-library/Jobs.h"

using testing::ElementsAre;

TEST(FileControl, NumbersATakenName)
{
    // With report(1).pdf taken, report.pdf must move on to report(2).pdf. README(1) is a link to
    // nowhere: an existence check that follows links would call it free, yet it must count as
    // taken.
    writeFile("report(1).pdf", "");
    shell("ln -s nowhere README\\(1\\)");
    const std::pair<QString, QString> cases[] = {
        {"report.pdf", "report(2).pdf"}, {"Photos.old", "Photos(1).old"}, {"README", "README(2)"},
        {"zip.zip", "zip.zip(1)"},       {".profile", ".profile(1)"},     {"a.tar.gz", "a.tar(1).gz"},
    };
    for (const auto &[name, free] : cases) {
        // A free name comes back unchanged, so this is asked before the file is made.
        EXPECT_EQ(QNFileControl::updateDesFilePathWhenExist(name), name);
        writeFile(name, "");
        EXPECT_EQ(QNFileControl::updateDesFilePathWhenExist(name), free);
    }
    // The loop left Photos.old as a plain file, which still blocks a folder of that name. Here the
    // number follows the whole name, not the stem.
    EXPECT_EQ(QNFileControl::updateDesFolderPathWhenExist("Photos.old"), "Photos.old(1)");
}

TEST(FileControl, FailsWhenNoNameIsFree)
{
    writeFile("hidden/a", "new");
    // Takes a and every number up to a(9999), so the search must give up instead of trying
    // a(10000).
    shell("mkdir out; cd out; touch a a\\({1..9999}\\)");

    EXPECT_EQ(QNFileControl::updateDesFilePathWhenExist("out/a"), std::nullopt);
    EXPECT_EQ(QNFileControl::finalyzeProcessContentsOfDir("hidden", "out"), std::nullopt);
    // The joined text is "new" only if the source stayed in place and neither empty target was
    // overwritten.
    EXPECT_EQ(readFile("hidden/a") + readFile("out/a") + readFile("out/a(9999)"), "new");
}

TEST(FileControl, AForcedCopyNeverDestroysItsSource)
{
    writeFile("d/file", "x");
    writeFile("copy/d/old", "old");

    // In turn: a folder onto itself in another spelling, a file onto its parent, a folder into its
    // own file, and a missing source. Clearing the target before checking these would lose d.
    for (const auto &[from, to] : {std::pair("d", "./d"), {"d/file", "d"}, {"d", "d/file"}, {"missing", "d"}})
        EXPECT_FALSE(QNFileControl::copyItemForce(from, to)) << from << " to " << to;
    EXPECT_TRUE(QNFileControl::copyItemForce("d", "copy/d"));
    // The old folder is replaced, not merged: d/old is gone.
    EXPECT_THAT(treeOf("copy"), ElementsAre("d/", "d/file"));
}

TEST(FileControl, TellsKindsByExtension)
{
    for (const char *name : {"a.zip", "a.ZIP", "/x/a.tar.gz", "a.tar.Z", "a.LZMA", "a.7z.012", "a.z01", "a.R00"})
        EXPECT_TRUE(QNFileControl::checkNameTypeForArchive(name)) << name;
    // Mixed case, a bare extension without a stem, an archive name in the middle of a path and
    // volume number 000 do not count.
    for (const char *name : {"a.Zip", "zip", ".zip", "a.zip/b", "a.docx", "a.000"})
        EXPECT_FALSE(QNFileControl::checkNameTypeForArchive(name)) << name;
    EXPECT_TRUE(QNFileControl::checkNameTypeForEXE("SETUP.EXE"));
    EXPECT_EQ(QNFileControl::humanReadableFileTypeForFileExtension("pdf"), "PDF document");
}

TEST(NormalFileItem, MirrorsTheDisk)
{
    writeFile("d/file", "");
    makeFolder("d/hollow");
    QNLANormalFileItem::Items roots;
    QNLAPreviewWrapper::loadPreviewNormalItems({homePath("d")}, [&](const auto &items, bool) { roots = items; });
    ASSERT_TRUE(waitUntil([&] { return !roots.empty(); }));

    ASSERT_EQ(roots[0]->numberOfChildren(), 2);
    EXPECT_EQ(roots[0]->childAtIndex(0)->fullPath(), homePath("d/file"));
    // A file reports -1 children, which tells it apart from an empty folder with 0.
    EXPECT_EQ(roots[0]->childAtIndex(0)->numberOfChildren(), -1);
    EXPECT_EQ(roots[0]->childAtIndex(1)->numberOfChildren(), 0);
}
