/*
 * Runs the thumbnailer as a separate program and judges it by its exit code and the PNG it leaves:
 * 0 for success, 1 if the output cannot be written, 2 for a size it rejects.
 */
#include "tests/support/Files.h"
#include "tests/support/Support.h"

#include <QFile>
#include <QImage>
#include <QProcess>

namespace {

int makeThumbnail(const QString &size, const QString &archive, const QString &output)
{
    // Nothing that Qt could show a window on.
    qunsetenv("QT_QPA_PLATFORM");
    // Gives the program's exit code, or a negative number if it crashed or did not start, which no
    // expectation here accepts.
    return QProcess::execute(programPath("QNThumbnailProviderExtension"), {size, archive, output});
}

} // namespace

TEST(Thumbnail, IsTheIconAtTheSizeAskedForWhateverTheArchive)
{
    // Whoever opened this one would wait for ever.
    shell("mkfifo pipe.zip");
    for (const int size : {48, 512}) {
        ASSERT_EQ(makeThumbnail(QString::number(size), "pipe.zip", "first"), 0);
        ASSERT_EQ(makeThumbnail(QString::number(size), writeFile("empty.7z", ""), "second"), 0);
        const QImage thumbnail("first", "PNG");
        EXPECT_EQ(thumbnail.size(), QSize(size, size));
        EXPECT_FALSE(thumbnail.hasAlphaChannel());
        // Compares a point two thirds across and down, (32, 32) at size 48, with the corner, so a
        // blank image fails.
        EXPECT_NE(thumbnail.pixel(size * 2 / 3, size * 2 / 3), thumbnail.pixel(0, 0));
        EXPECT_EQ(readFile("first"), readFile("second"));
    }
}

TEST(Thumbnail, ReportsWhenThereIsNone)
{
    EXPECT_EQ(makeThumbnail("128", "a.zip", "missing/out.png"), 1);
    // This device opens normally but fails on writing, unlike the missing folder above, where
    // opening fails.
    EXPECT_EQ(makeThumbnail("128", "a.zip", "/dev/full"), 1);
    for (const char *size : {"0", "large", "100000"})
        EXPECT_EQ(makeThumbnail(size, "a.zip", "out.png"), 2);
    EXPECT_FALSE(QFile::exists("out.png"));
}
