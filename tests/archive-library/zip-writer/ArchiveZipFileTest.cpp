#include "archive-library/Dispatch.h"
#include "archive-library/QNLAWrapper.h"
#include "platform/MainThread.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Files.h"
#include "tests/support/Support.h"

#include <QDateTime>
#include <QFileInfo>
#include <QScopeGuard>

#include <unistd.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class ArchiveZipFile : public testing::Test
{
protected:
    void SetUp() override { makeFolder("out"); }

    void start(QNLAWrapper::Compression job)
    {
        if (job.desPath.isEmpty())
            job.desPath = homePath("out/a.zip");
        m_success.reset();
        job.compeleteBlock = [this, desPath = job.desPath](bool success, bool cancelled, const QString &path, auto &) {
            EXPECT_TRUE(isMainThread());
            EXPECT_FALSE(cancelled);
            EXPECT_EQ(path, desPath);
            m_success = success;
        };
        std::make_shared<QNLAWrapper>()->archiveZipFile(std::move(job));
    }

    bool outcome()
    {
        EXPECT_TRUE(waitUntil([this] { return m_success.has_value(); }));
        return m_success.value_or(false);
    }

    bool zip(QNLAWrapper::Compression job)
    {
        start(std::move(job));
        return outcome();
    }

    static QStringList entries(const QString &zipPath = "out/a.zip")
    {
        return QString(shell("unzip -Z1 " + zipPath)).split('\n', Qt::SkipEmptyParts);
    }

private:
    std::optional<bool> m_success;
};

TEST_F(ArchiveZipFile, LaysOutTheItemsAndReportsEachEntry)
{
    shell("mkdir -p photos/raw other; touch photos/raw/1.jpg a.txt other/a.txt; ln -s photos shortcut");
    const struct
    {
        QStringList files;
        QString desName;
        QStringList entries;
        double firstProgress = 0;
    } cases[] = {
        {{"a.txt"}, "set", {"a.txt"}, -1},
        {{"a.txt", "other/a.txt"}, "set", {"a.txt", "a(1).txt"}},
        {{homePath("photos") + '/'}, "set", {"photos/", "photos/raw/", "photos/raw/1.jpg"}},
        {{"photos/raw/.."}, "set", {"photos/", "photos/raw/", "photos/raw/1.jpg"}},
        {{"shortcut"}, "set", {"shortcut/", "shortcut/raw/", "shortcut/raw/1.jpg"}},
        {{"other", "a.txt", "other/a.txt", "shortcut"},
         "set",
         {"set/", "set/other/", "set/other/a.txt", "set/a.txt", "set/a(1).txt", "set/shortcut"}},
        {{"other", "a.txt"}, homePath("photos"), {"photos/", "photos/other/", "photos/other/a.txt", "photos/a.txt"}},
        {{"other", "a.txt"}, "../..", {"Archive/", "Archive/other/", "Archive/other/a.txt", "Archive/a.txt"}},
    };
    for (const auto &[files, desName, expectedEntries, firstProgress] : cases) {
        SCOPED_TRACE(files.join(' ').toStdString());
        QList<double> reports;
        const auto progress = [&](double fraction, QNLAWrapper &) {
            EXPECT_FALSE(isMainThread());
            reports << fraction;
        };
        ASSERT_TRUE(zip({.files = files, .desName = desName, .progressBlock = progress}));
        EXPECT_EQ(entries(), expectedEntries);
        EXPECT_THAT(namesIn("out"), ElementsAre("a.zip"));

        QList<double> expectedReports{firstProgress};
        for (qsizetype number = 1; number <= expectedEntries.size(); ++number)
            expectedReports << static_cast<double>(number) / expectedEntries.size();
        EXPECT_EQ(reports, expectedReports);
        QFile::remove("out/a.zip");
    }
    EXPECT_THAT(treeOf("photos"), ElementsAre("raw/", "raw/1.jpg"));
}

TEST_F(ArchiveZipFile, UsesAesOnlyWhenThereIsAFolder)
{
    writeFile("folder/file", "content");
    for (const auto &[items, cipher] : {std::pair("folder", "AES-256"), std::pair("folder folder/file", "AES-256"),
                                        std::pair("folder/file", "ZipCrypto")}) {
        const QByteArray listing = shell(QString("echo secret | %1 zip a.zip %2 --aes --password-stdin;"
                                                 "7zz t -psecret a.zip; 7zz l -slt a.zip; rm a.zip")
                                             .arg(programPath("archive-driver"), items));
        EXPECT_THAT(listing.toStdString(), HasSubstr(cipher)) << items;
    }
}

TEST_F(ArchiveZipFile, FailsOnAnItemThatCannotBeRead)
{
    shell("mkdir -p good locked-file locked-folder/inner; touch good/file locked-file/file locked-folder/inner/file;"
          "chmod 0 locked-file/file locked-folder/inner; chmod 777 . out");
    // Root may read anything.
    const bool isRoot = geteuid() == 0;
    ASSERT_TRUE(!isRoot || seteuid(65534) == 0);
    const auto restore = qScopeGuard([isRoot] { EXPECT_TRUE(!isRoot || seteuid(0) == 0); });

    for (const char *item : {"missing", "locked-file", "locked-folder"}) {
        EXPECT_FALSE(zip({.files = {"good", item}, .desPath = "out/a.zip"})) << item;
        EXPECT_THAT(namesIn("out"), ElementsAre());
    }
    EXPECT_TRUE(zip({.files = {"good"}, .desPath = "out/a.zip"}));
}

TEST_F(ArchiveZipFile, ReplacesNothingEvenWhenTheNameIsTakenLate)
{
    writeFile("file", randomBytes(250'000));
    const QString zipPath = homePath("out/a.zip");
    for (const QString &taken : {zipPath, zipPath.chopped(2) + "02"}) {
        const auto takeName = [&](double fraction, QNLAWrapper &) {
            if (fraction == 1)
                writeFile(taken, "precious");
        };
        EXPECT_FALSE(zip({.files = {"file"}, .volumeSize = 100'000, .progressBlock = takeName}));
        shell("touch -d 2001-01-01 out/*");
        EXPECT_FALSE(zip({.files = {"file"}, .volumeSize = 100'000}));

        EXPECT_THAT(namesIn("out"), ElementsAre(QFileInfo(taken).fileName()));
        EXPECT_EQ(readFile(taken), "precious");
        EXPECT_EQ(QFileInfo(taken).lastModified().date().year(), 2001);
        QFile::remove(taken);
    }
}

TEST_F(ArchiveZipFile, NeverContainsItself)
{
    writeFile("tree/file", "content");
    ASSERT_TRUE(zip({.files = {"tree"}, .desPath = "tree/a.zip"}));
    EXPECT_THAT(entries("tree/a.zip"), ElementsAre("tree/", "tree/file"));
}

TEST_F(ArchiveZipFile, LeavesNothingOnAFullDisk)
{
    writeFile("large", randomBytes(5'000'000));
    writeFile("small", randomBytes(200'000));
    const FileSizeLimit limit(100'000);

    // The one fails in the middle, the other only with the last write.
    for (const char *file : {"large", "small"}) {
        EXPECT_FALSE(zip({.files = {file}})) << file;
        EXPECT_THAT(namesIn("out"), ElementsAre());
    }
}

TEST_F(ArchiveZipFile, IsAbandonedAtShutdown)
{
    // Compressing all of it would outlast the test's time limit.
    shell("truncate -s 1T huge");
    start({.files = {"huge"}, .volumeSize = 10'000});
    ASSERT_TRUE(waitUntil([] { return treeOf("out").size() > 5; }));
    shutDownArchiveLibrary();
    EXPECT_THAT(namesIn("out"), ElementsAre());
    EXPECT_FALSE(outcome());
    restartArchiveLibrary();
}

} // namespace
