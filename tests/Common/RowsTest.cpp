/*
 * Covers the rows of the file list: when two count as the same, what they tell about their file,
 * the text form of their status and the folder proposed for a new archive. The rows are mostly
 * built from real files, because size, type and icon are read from disk and must react when the
 * file goes away.
 */
#include "tests/support/Rows.h"
#include "Common/settings/QNDefaults.h"
#include "tests/support/Support.h"

TEST(Rows, AreEqualByFileOrByPlaceholderWhateverTheirState)
{
    const QNFile file = rowFor(writeFile("a.txt", "a"));
    const QNFile other = rowFor(writeFile("b.txt", "a"));
    // The same file named by a relative path, with another status and progress, must still be the
    // same row.
    QNFile busy = rowFor("a.txt");
    busy.actionStatus = QNFileActionStatus::extracting;
    busy.progress = 0.5;
    EXPECT_TRUE(file == busy);
    EXPECT_FALSE(file == other);

    // The row is taken by value, so the originals stay without a placeholder.
    const auto placeholder = [](QNFile source, const QString &path) {
        source.tmpArchiveObject.emplace(path);
        return source;
    };
    EXPECT_FALSE(file == placeholder(file, "/x/1.zip"));
    EXPECT_FALSE(placeholder(file, "/x/1.zip") == file);
    EXPECT_FALSE(placeholder(file, "/x/1.zip") == placeholder(file, "/x/2.zip"));
    // Once both rows have a placeholder, its path alone decides, even though their files differ.
    EXPECT_TRUE(placeholder(file, "/x/1.zip") == placeholder(other, "/x/1.zip"));
}

TEST(Rows, DescribeTheirFileUntilItIsGone)
{
    const QNFile file = rowFor(writeFile("100% #1?.txt", "abc"));
    // The folder's name ends like a text file, so its type must come from what is on disk, not
    // from the extension.
    const QNFile folder = rowFor(makeFolder("folder.txt"));
    EXPECT_EQ(FileObject::read(file.fileObject.url), file.fileObject);
    EXPECT_EQ(file.fileObject.size, 3);
    EXPECT_EQ(folder.fileObject.size, -1);
    EXPECT_NE(file.localizedTypeDescription(), folder.localizedTypeDescription());

    shell("rm 100*");
    EXPECT_EQ(FileObject::read(file.fileObject.url), std::nullopt);
    EXPECT_EQ(file.localizedTypeDescription(), "");
    EXPECT_TRUE(file.effectiveIcon().isNull());
}

TEST(Rows, StatusRawValuesAreExact)
{
    EXPECT_EQ(rawValue(QNFileActionStatus::error), "error");
    EXPECT_EQ(actionStatusWithRawValue("readyToPreview"), QNFileActionStatus::readyToPreview);
    EXPECT_EQ(actionStatusWithRawValue("Pending"), std::nullopt);
}

TEST(Rows, ANewArchiveIsProposedInTheChosenOrTheCommonFolder)
{
    const auto folderFor = [](const QStringList &paths) {
        QList<QNFile> rows;
        for (const QString &path : paths)
            rows << QNFile{.fileObject = {.path = path}};
        return QNUtil::compressionTargetFolder(rows);
    };
    // The chosen folder does not exist yet, so the common parent is used instead.
    QNDefaults::set(Settings::filesCompressFolder, homePath("chosen"));
    EXPECT_EQ(folderFor({"/a/b/c.txt"}), "/a/b");
    EXPECT_EQ(folderFor({"/a/b/r.pdf", "/a/b/old/r.pdf", "/a/b/s"}), "/a/b");
    // The paths share the text "/a/b", but only "/a" as whole components.
    EXPECT_EQ(folderFor({"/a/b/x", "/a/bc/x"}), "/a");
    EXPECT_EQ(folderFor({"/a/b", "/c/b"}), "/");

    // As soon as the chosen folder exists it wins, wherever the files lie.
    makeFolder("chosen");
    EXPECT_EQ(folderFor({"/a/b"}), homePath("chosen"));
}
