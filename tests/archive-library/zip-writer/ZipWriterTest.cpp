/*
 * Writes archives with writeZip and lets several readers judge them: 7zz, unzip, bsdtar, Python
 * and archive-driver. The tests build a file or folder in the current directory and call zip() to
 * pack it into out/a.zip. Then they either compare an extraction with the source through
 * expectReadBack(), or inspect the bytes, listings and file names in out. zip() empties out before
 * it writes, so a test has to look at one archive before it makes the next.
 */
#include "archive-library/zip-writer/ZipWriter.h"
#include "tests/support/Files.h"
#include "tests/support/Support.h"

#include <QFileInfo>

#include <random>
#include <thread>

using namespace zipwriter;

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

// Turns an exception of writeZip into a failed assertion with its message, so that callers can
// expect success and refusal alike. The item's path also becomes its name in the archive.
testing::AssertionResult zip(const std::string &item, const Options &options = {}, const Observer &observer = {})
{
    shell("rm -rf out work; mkdir out");
    try {
        writeZip("out/a.zip", "work", {{{item, item}}}, options, observer);
        return testing::AssertionSuccess();
    } catch (const std::exception &failure) {
        return testing::AssertionFailure() << failure.what();
    }
}

QByteArray compressibleBytes(qsizetype size)
{
    // A random byte gives two hex digits, and a digit carries 4 bits of information in 8, so
    // deflate can roughly halve the result. The extra byte covers odd sizes: for 5, three bytes
    // give 6 digits, cut to 5.
    return randomBytes(size / 2 + 1).toHex().left(size);
}

/// Sizes on both sides of the one at which a file is cut into pieces, and everything else that an entry can be.
void makeTree()
{
    constexpr qsizetype piece = 1 << 20;
    writeFile("tree/empty", "");
    writeFile("tree/tiny", "x");
    writeFile("tree/文件夹/résumé.txt", compressibleBytes(5000));
    writeFile("tree/noise", randomBytes(100'000));
    writeFile("tree/one piece", compressibleBytes(piece));
    writeFile("tree/two pieces", randomBytes(piece + 1));
    writeFile("tree/repeats", randomBytes(1024).repeated(3 * 1024));
    // The odd second matters: the classic time field of a ZIP entry counts in steps of two
    // seconds, so 05:06:07 survives only through a finer time stamp.
    shell("cd tree; mkdir hollow; ln -s tiny link; chmod 751 tiny; chmod 600 noise; chmod 700 hollow;"
          "find . -type f -exec touch -d '2021-03-04 05:06:07' {} +");
}

/// Everything that a round trip has to keep.
std::string describe(const QString &folder)
{
    // Regular files are compared by path, mode, time in seconds and checksum, links by target, and
    // folders by mode. The times of links and folders are left out. Sorting removes the order in
    // which find happens to meet the entries.
    return shell("cd " + folder +
                 "; find . -type f -printf '%p %m %Ts\\n' -exec cksum {} + -o -type l -printf '%p -> %l\\n'"
                 " -o -printf '%p/ %m\\n' | sort")
        .toStdString();
}

const QString sevenZip = "7zz x -psécret -oback out/a.zip";
const QString unzip = "unzip -P sécret out/a.zip -d back";
const QString bsdtar = "bsdtar --passphrase sécret -xpf out/a.zip -C back";
const QString ourEngine = "echo sécret | archive-driver extract out/a.zip back --password-stdin";

void expectReadBack(const QString &item, const QStringList &readers)
{
    for (const QString &reader : readers) {
        shell(QString("PATH=%1:$PATH; rm -rf back; mkdir back; %2").arg(programPath({}), reader));
        EXPECT_EQ(describe("back/" + item), describe(item)) << reader.toStdString();
    }
}

struct Variant
{
    const char *name;
    Options options;
    QStringList readers;
};

class RoundTrip : public testing::TestWithParam<Variant>
{};

TEST_P(RoundTrip, KeepsBytesNamesTimesModesAndLinks)
{
    makeTree();
    const auto &[name, options, readers] = GetParam();
    ASSERT_TRUE(zip("tree", options));
    expectReadBack("tree", readers);

    const QString listing = shell("7zz l -slt out/a.zip");
    EXPECT_THAT(listing.toStdString(), Not(testing::ContainsRegex("WARNING|ERROR")));
    EXPECT_EQ(listing.count(options.useAES ? "AES-256" : "ZipCrypto"), options.password.empty() ? 0 : 7);

    const QStringList files = namesIn("out");
    EXPECT_EQ(files.size() > 1, options.volumeSize != 0);
    for (const QString &file : options.volumeSize ? files : QStringList())
        EXPECT_LE(QFileInfo("out/" + file).size(), options.volumeSize);
}

// The random files, 1'148'577 bytes together, hardly shrink, and the hex digits of "one piece"
// take about half a MiB more. These 1.67 million bytes or so make over a hundred volumes of
// 15'000, and two of 1'500'000. unzip takes no part with AES or volumes, nor bsdtar with volumes.
INSTANTIATE_TEST_SUITE_P(
    ZipWriter, RoundTrip,
    testing::Values(
        Variant{"Fastest", {.level = 1}, {sevenZip, unzip, bsdtar, ourEngine}},
        Variant{"Smallest", {.level = 9}, {sevenZip, unzip, bsdtar, ourEngine}},
        Variant{"Traditional", {.password = "sécret"}, {sevenZip, unzip, bsdtar, ourEngine}},
        Variant{"Aes", {.password = "sécret", .useAES = true}, {sevenZip, bsdtar, ourEngine}},
        Variant{"OverHundredVolumes", {.volumeSize = 15'000}, {sevenZip, ourEngine}},
        Variant{"TraditionalVolumes", {.password = "sécret", .volumeSize = 65'536}, {sevenZip, ourEngine}},
        Variant{"AesVolumes", {.password = "sécret", .useAES = true, .volumeSize = 1'500'000}, {sevenZip, ourEngine}}),
    [](const auto &info) { return info.param.name; });

TEST(ZipWriter, HigherLevelsGiveSmallerArchives)
{
    // 50'000 lines make 977'788 bytes, just under 1 MiB, and 400'000 make 8'577'790, so a file of
    // one piece and one of several are both measured.
    for (const int lines : {50'000, 400'000}) {
        shell(QString("seq %1 | sed 's/.*/line & of &/' > text").arg(lines));
        const auto sizeAt = [](int level) {
            EXPECT_TRUE(zip("text", {.level = level}));
            return QFileInfo("out/a.zip").size();
        };
        EXPECT_LT(sizeAt(9), sizeAt(1)) << lines;
    }
}

/// Words drawn from a small vocabulary, which give matches and literals alike, as prose does.
QByteArray prose(qsizetype size)
{
    // The fixed seed gives the same text on every run, which keeps the comparison with the size of
    // zip's archive repeatable.
    std::mt19937 random(7);
    const auto below = [&](unsigned bound) { return random() % bound; };
    std::vector<QByteArray> words(2000);
    for (QByteArray &word : words)
        for (unsigned letters = 2 + below(8); letters > 0; --letters)
            word += "etaoinshrdlucmfwypvbgkqjxz"[below(26)];
    QByteArray text;
    while (text.size() < size) {
        for (unsigned count = 3 + below(12); count > 0; --count)
            text += words[below(words.size())] + ' ';
        text.back() = '\n';
    }
    return text;
}

class AtEachLevel : public testing::TestWithParam<int>
{};

TEST_P(AtEachLevel, JoinsTheStretchesOfALargeFileIntoWhatEveryReaderTakes)
{
    const int level = GetParam();
    writeFile("tree/prose", prose(3'500'000));
    ASSERT_TRUE(zip("tree", {.level = level}));
    expectReadBack("tree", {sevenZip, unzip, bsdtar, ourEngine});
    // testzip returns None if the checksums match, which makes the exit status 0, and otherwise
    // the name of the first bad entry, which makes it 1.
    shell("python3 -c 'import sys, zipfile; sys.exit(zipfile.ZipFile(\"out/a.zip\").testzip())'");

    shell(QString("zip -q -r -%1 theirs.zip tree").arg(level));
    EXPECT_LE(QFileInfo("out/a.zip").size(), QFileInfo("theirs.zip").size());
}

INSTANTIATE_TEST_SUITE_P(ZipWriter, AtEachLevel, testing::Range(1, 10));

TEST(ZipWriter, NeverEncryptsTheSameWayTwice)
{
    writeFile("file", "the same content");
    for (const bool useAES : {false, true}) {
        const auto archive = [useAES] {
            EXPECT_TRUE(zip("file", {.password = "sécret", .useAES = useAES}));
            return readFile("out/a.zip");
        };
        // The file is written once and the password stays the same, so the difference has to come
        // from the encryption itself.
        EXPECT_NE(archive(), archive());
    }
}

TEST(ZipWriter, FlagsOnlyTheNamesThatAreUtf8)
{
    shell("mkdir tree; echo old > tree/$'caf\\xe9'; echo new > tree/café");
    ASSERT_TRUE(zip("tree"));
    const QByteArray archive = readFile("out/a.zip");
    // The name follows the 30 fixed bytes of a local header, whose flags lie at offsets 6 and 7.
    // Going back 23 from the name reaches offset 7, the high byte, where 0x08 is bit 11, the mark
    // for UTF-8. The first match is in the local header, as the directory comes after the data.
    const auto isFlagged = [&](const char *name) { return (archive.at(archive.indexOf(name) - 23) & 0x08) != 0; };
    EXPECT_TRUE(isFlagged("tree/café"));
    EXPECT_FALSE(isFlagged("tree/caf\xe9"));
    // Our engine reads a name without the flag in the encoding that it guesses, which makes both names "café".
    expectReadBack("tree", {sevenZip, unzip, bsdtar});
}

TEST(ZipWriter, SplitsOnlyWhatDoesNotFitOneVolume)
{
    writeFile("tree/file", randomBytes(70'000));
    ASSERT_TRUE(zip("tree", {.volumeSize = 1'000'000}));
    const uint64_t size = QFileInfo("out/a.zip").size();

    ASSERT_TRUE(zip("tree", {.volumeSize = size}));
    EXPECT_THAT(namesIn("out"), ElementsAre("a.zip"));
    EXPECT_TRUE(readFile("out/a.zip").startsWith("PK\3\4"));
    expectReadBack("tree", {sevenZip, unzip, bsdtar, ourEngine});

    // The cut falls before the end record, inside the directory, before it, and inside the data.
    for (const uint64_t shortfall : {1, 30, 100, 200}) {
        SCOPED_TRACE(shortfall);
        ASSERT_TRUE(zip("tree", {.volumeSize = size - shortfall}));
        EXPECT_THAT(namesIn("out"), ElementsAre("a.z01", "a.zip"));
        EXPECT_TRUE(readFile("out/a.z01").startsWith("PK\7\10PK\3\4"));
        expectReadBack("tree", {sevenZip, ourEngine});
    }
}

TEST(ZipWriter, HoldsMoreThan65535EntriesAndReportsThemSparingly)
{
    constexpr uint64_t total = 66'001;
    // Hard links are far quicker to make than files.
    shell("mkdir tree; for original in {0..9}; do echo x > $original; done");
    // The folder itself is one entry and the links are the other 66'000. Spread over ten originals
    // they come to 6'600 each, well below the 65'000 links that ext4 allows a file.
    for (uint64_t number = 1; number < total; ++number) {
        const std::string name = "tree/a name long enough to fill several batches " + std::to_string(number);
        std::filesystem::create_hard_link(std::to_string(number % 10), name);
    }
    std::vector<uint64_t> reports;
    const auto progress = [&](uint64_t number, uint64_t reportedTotal) {
        EXPECT_EQ(reportedTotal, total);
        reports.push_back(number);
    };
    ASSERT_TRUE(zip("tree", {}, {progress}));
    ASSERT_EQ(reports.size(), 1000);
    EXPECT_EQ(reports.back(), total);
    shell("unzip -tq out/a.zip");
    for (const QString &lister : {QString("unzip -Z1"), QString("bsdtar -tf"), programPath("archive-driver") + " list"})
        EXPECT_EQ(shell(lister + " out/a.zip | wc -l").trimmed().toULong(), total) << lister.toStdString();

    ASSERT_TRUE(zip("tree", {.volumeSize = 1'000'000}));
    EXPECT_THAT(shell("7zz t out/a.zip").toStdString(), HasSubstr("Files: 66000"));
}

TEST(ZipWriter, HoldsAFileOver4GiB)
{
    // 4 GiB and the 4 bytes of "end" with its newline make 4'294'967'300, just past what a 32-bit
    // size field can hold. truncate leaves a hole, so the file takes hardly any disk space.
    shell("mkdir tree; truncate -s 4G tree/huge; echo end >> tree/huge; chmod 751 tree/huge; echo x > tree/later");
    ASSERT_TRUE(zip("tree", {.level = 1}));
    EXPECT_THAT(shell("unzip -Z out/a.zip").toStdString(), testing::ContainsRegex("-rwxr-x--x .* unx 4294967300 "));
    EXPECT_THAT(shell("7zz t out/a.zip").toStdString(), Not(HasSubstr("WARNING")));
    // From a pipe, only the local headers are read.
    EXPECT_EQ(shell("cat out/a.zip | bsdtar -xOf - | tail -c 6"), "end\nx\n");
}

TEST(ZipWriter, PassesOverPipesInFoldersAndRefusesAChosenOne)
{
    shell("mkdir tree; mkfifo tree/pipe pipe; touch tree/file");
    EXPECT_FALSE(zip("pipe"));
    ASSERT_TRUE(zip("tree"));
    EXPECT_EQ(shell("unzip -Z1 out/a.zip"), "tree/\ntree/file\n");
}

TEST(ZipWriter, FailsWhenAFileChangesUnderIt)
{
    // The file is far longer than the workers read ahead. The writer first asks whether to stop when it waits for
    // them, a quarter of the way into the file, and that is when the change comes: the rest is read after it,
    // however the threads are scheduled.
    const std::thread::id writer = std::this_thread::get_id();
    // The dd case keeps the length and overwrites only the first bytes, which have been read by
    // then. What gives it away is the modification time, and dating the file to yesterday makes
    // sure that this changes.
    for (const char *change : {"echo more >> tree/file", "truncate -s 1M tree/file", "rm tree/file",
                               "echo other | dd of=tree/file conv=notrunc", "rm tree/file; mkfifo tree/file"}) {
        shell("rm -rf tree; mkdir tree; truncate -s 100M tree/file; touch -d yesterday tree/file");
        bool isChanged = false;
        const auto changeOnce = [&] {
            // The thread is checked first, so isChanged is touched by the writer's thread alone
            // and needs no lock. As the callback returns false throughout, the failure cannot come
            // from a request to stop.
            if (std::this_thread::get_id() == writer && !std::exchange(isChanged, true))
                shell(change);
            return false;
        };
        EXPECT_FALSE(zip("tree", {}, {.shouldStop = changeOnce})) << change;
        EXPECT_TRUE(isChanged) << change;
        EXPECT_THAT(namesIn("out"), ElementsAre());
    }
}

} // namespace
