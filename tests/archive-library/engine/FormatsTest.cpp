/*
 * Checks that archives of many formats unpack to what went into them. The Formats suite builds one
 * folder tree, packs it with each command of a table, and compares the extracted copy with the
 * original. It then lists, extracts single entries and reads shortened copies. The Tar,
 * OtherFormats and Rar tests take archives made byte by byte, by outside tools or from samples,
 * for cases the table does not cover. Nearly all go through Reading, which unpacks into "out" and
 * records what was listed, written and asked, so a test runs an operation first and looks at those
 * records afterwards.
 */
#include "tests/archive-library/engine/HandMade.h"
#include "tests/archive-library/engine/Reading.h"
#include "tests/support/FileSizeLimit.h"

#include "archive-library/engine/io/Source.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

using namespace engine;
using namespace testing;

namespace {

// One way of packing. The command runs in the folder that holds "t" and must leave both "a" and an
// unmoved "t" behind, since the tests compare the two. That is why the commands that move "t" into
// "in" also move it back.
struct Format
{
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char *name;
    /// Packs the folder "t" into the file "a", whose name says nothing.
    const char *command;
    // Decides the link count expected of t/run after extraction: 2 where the format records that
    // t/same is the same file, 1 where both come out as separate copies.
    bool keepsHardLinks = false;
};

// zip adds ".zip" to a bare name, hence the mv, while the dot in "a." keeps 7zz from adding a
// suffix. The switches -y and -snl store links as links. Data put in front shifts the archive:
// "seq 1000" prints 3'893 bytes, so the offsets in that zip's directory all fall short by as much.
// SevenZipAfterAProgram also puts a bare 7z signature before the real archive, so the first match
// is not the right one. TarGzipMembers joins several gzip members and ends in 99 zero bytes.
const Format formats[] = {
    {"Zip", "zip -qry a.zip t; mv a.zip a"},
    {"ZipStored", "zip -qry0 a.zip t; mv a.zip a"},
    {"Zip64", "zip -qry -fz a.zip t; mv a.zip a"},
    {"ZipStreamed", "bsdtar --format zip -cf - t | cat >a"},
    {"ZipAfterOtherData", "zip -qry a.zip t; (seq 1000; cat a.zip) >a"},
    {"Zip64AfterAProgram", "zip -qry -fz a.zip t; cat /bin/true a.zip >a"},
    {"ZipDeflate64", "7zz a -snl -tzip -mm=Deflate64 a. t"},
    {"ZipBzip2", "7zz a -snl -tzip -mm=BZip2 a. t"},
    {"ZipLzma", "7zz a -snl -tzip -mm=LZMA a. t"},
    {"ZipLzmaAfterOtherData", "7zz a -snl -tzip -mm=LZMA a.zip t; (seq 1000; cat a.zip) >a"},
    {"ZipTraditional", "zip -qry -P secret a.zip t; mv a.zip a"},
    {"ZipAes128", "7zz a -snl -tzip -mem=AES128 -psecret a. t"},
    {"ZipAes256", "bsdtar --format zip --options encryption=aes256 --passphrase secret -cf a t"},
    {"ZipAesBzip2", "7zz a -snl -tzip -mm=BZip2 -mem=AES192 -psecret a. t"},
    {"ZipInGzip", "zip -qry a.zip t; gzip <a.zip >a"},
    {"ZipAesInXz", "7zz a -snl -tzip -mem=AES256 -psecret a.zip t; xz -0 <a.zip >a"},
    {"ZipOfBsdtarInZstd", "bsdtar --format zip -cf - t | zstd >a"},
    {"ZipStoredOfBsdtarInGzip", "bsdtar --format zip --options zip:compression=store -cf - t | gzip >a"},
    // Only the program decodes bzip2 in a zip, so this one is kept unpacked in a file.
    {"ZipBzip2InGzip", "7zz a -snl -tzip -mm=BZip2 a.zip t; gzip <a.zip >a"},
    {"SevenZip", "7zz a -snl -t7z a. t"},
    {"SevenZipOfBsdtar", "bsdtar --format 7zip -cf a t"},
    {"SevenZipDeflate64", "7zz a -snl -t7z -m0=Deflate64 a. t"},
    {"SevenZipEncrypted", "7zz a -snl -t7z -psecret a. t"},
    {"SevenZipEncryptedNames", "7zz a -snl -t7z -psecret -mhe a. t"},
    {"SevenZipAfterAProgram", "7zz a -snl a.7z t; printf '7z\\274\\257\\047\\034' | cat /bin/true - a.7z >a"},
    {"SevenZipPpmdAfterAProgram", "7zz a -snl -m0=PPMd a.7z t; cat /bin/true a.7z >a"},
    // libarchive too finds the 7z behind a program of this size, but cannot decrypt it.
    {"SevenZipEncryptedAfterALargerProgram", "7zz a -snl -psecret a.7z t; head -c 200000 /bin/bash | cat - a.7z >a"},
    {"SevenZipInXz", "7zz a -snl a.7z t; xz -0 <a.7z >a"},
    {"Tar", "bsdtar -cf a t", true},
    {"TarOfItsFolder", "mkdir in; mv t in; bsdtar -C in -cf a .; mv in/t .", true},
    {"TarGzip", "bsdtar -cf - t | gzip >a", true},
    {"TarGzipMembers", "bsdtar -cf - t | split -b 100k --filter=gzip >a; head -c 99 /dev/zero >>a", true},
    {"TarBzip2", "bsdtar -cf - t | bzip2 >a", true},
    {"TarXz", "bsdtar -cf - t | xz -0 >a", true},
    {"TarZstd", "bsdtar -cf - t | zstd >a", true},
    {"TarLz4", "bsdtar -cf - t | lz4 >a", true},
    {"TarLzip", "bsdtar -cf - t | lzip -0 >a", true},
    {"TarCompress", "bsdtar -Zcf a t", true},
    {"Iso", "mkdir in; mv t in; bsdtar -C in --format iso9660 --options rockridge=strict -cf a .; mv in/t .", true},
    {"CpioNew", "bsdtar --format newc -cf a t", true},
    {"CpioOldInGzip", "bsdtar --format odc -zcf a t", true},
    {"Xar", "bsdtar --format xar -cf a t", true},
};

// Makes the tree and its archive anew for each format, so a test may overwrite "out" or cut "a"
// without touching the next one.
class Formats : public TestWithParam<Format>
{
protected:
    // The tree has ten entries, counting "t" itself: large, sub, the two files in sub, nothing,
    // run, empty, link and same. ComeBackAsTheyWentIn expects that count, so an entry added here
    // must be added there.
    void SetUp() override
    {
        // 300'000 bytes make 600'000 hex digits, and twice that is the 1'200'000 bytes the listing
        // must report. Hex digits compress, unlike the raw random bytes of the next file.
        writeFile("t/large", randomBytes(300'000).toHex().repeated(2));
        writeFile("t/sub/random", randomBytes(200'000, 2));
        writeFile("t/sub/é 日本.txt", "text");
        writeFile("t/nothing", "");
        writeFile("t/run", "#!/bin/sh\n");
        // The order matters. Folders get their times only after everything in them exists, as
        // adding an entry would change them again. The mode 550 comes after sub is filled, and an
        // extractor too must fill sub before it takes away the right to write. With -h, touch
        // stamps the link and not its target. The last touch gives run, and with it same, a time
        // that differs from the rest.
        shell("cd t; mkdir empty; ln -s sub/random link; ln run same; chmod 751 run; chmod 600 large; chmod 550 sub;"
              "find . -exec touch -h -d '2011-02-03 04:05:06' {} +; touch -d 2001-01-01 run empty");
        shell(GetParam().command);
    }

    static QByteArray propertiesIn(const QString &folder)
    {
        // Prints path, kind, mode, time in whole seconds and link target. Running inside the
        // folder makes the paths start with "t" on both sides, and sorting removes the order in
        // which find meets them.
        return shell("cd " + folder + "; find t -printf '%p %y %m %Ts %l\\n' | sort");
    }
};

} // namespace

TEST_P(Formats, ComeBackAsTheyWentIn)
{
    // The password is given for each format, encrypted or not.
    Reading reading("a", "secret");
    ASSERT_TRUE(reading.extractsCleanly());
    // Compares contents, and links by their targets instead of what they point to. Modes and times
    // are left to the next check.
    shell("diff -r --no-dereference t out/t");
    EXPECT_EQ(propertiesIn("out").toStdString(), propertiesIn(".").toStdString());
    // run and same are one file in the tree, so this tells a restored hard link from a second copy
    // with equal bytes, which diff cannot.
    EXPECT_EQ(statusOf("out/t/run").st_nlink, GetParam().keepsHardLinks ? 2 : 1);
    EXPECT_EQ(reading.fractions.back(), 1);
    EXPECT_THAT(reading.encodingQuestions, IsEmpty());

    // Listing after extraction must name the same entries in the same order as those written.
    ASSERT_EQ(reading.list(), Success);
    EXPECT_EQ(reading.listed, reading.written);
    EXPECT_EQ(reading.extractor->parsedCount(), 10);
    EXPECT_THAT(reading.entries, Contains(AllOf(Field(&Entry::path, "t/large"), Field(&Entry::size, 1'200'000))));
    EXPECT_THAT(reading.entries, Contains(AllOf(Field(&Entry::path, "t/empty"), Field(&Entry::isDirectory, true))));

    // Whichever of the two linked names holds the data, each can be had without the other.
    for (const QString path : {"t/run", "t/same", "t/sub/random"}) {
        // The filter is replaced on the same Reading, so extraction must also work again after a
        // full run and a listing.
        reading.wants = [&](const Entry &entry) { return entry.path == path.toStdString(); };
        ASSERT_TRUE(reading.extractsCleanly());
        // Only files and links are counted, because the folders above the wanted entry have to be
        // made too.
        EXPECT_EQ(shell("cd out; find t ! -type d").trimmed(), path.toUtf8());
        EXPECT_EQ(readFile("out/" + path), readFile(path));
    }
}

TEST_P(Formats, NeverPassForWholeWhenCutShort)
{
    const QByteArray whole = readFile("a");
    // Cuts at a hundredth, a third and about half. The last is rounded down to a multiple of 512,
    // so in a plain tar it falls between two blocks and none is torn: 1'000'000 bytes would be cut
    // at 499'712.
    for (const qsizetype size : {whole.size() / 100, whole.size() / 3, whole.size() / 2 / 512 * 512}) {
        EXPECT_FALSE(Reading(writeFile("cut", whole.left(size)), "secret").extractsCleanly()) << size;
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, Formats, ValuesIn(formats), [](const auto &info) { return info.param.name; });

namespace {

QByteArray bytes(const char *text, qsizetype size)
{
    // The size is passed because the texts hold zero bytes, at which a plain conversion from a C
    // string would stop.
    return {text, size};
}

/// A tar whose first header, that of "a.txt", has fields changed and its checksum made again.
QByteArray tarVariant(const std::vector<std::pair<int, QByteArray>> &fields, const char *sumFormat, bool isSigned)
{
    // Three entries take five blocks of 512 bytes: a header and a data block for each file and one
    // header for the folder. Two blocks of zeros follow, 3'584 bytes in all.
    QByteArray tar = tarOf({{"a.txt", "hello"}, folder("d"), {"d/b", "more"}});
    for (const auto &[offset, value] : fields)
        tar.replace(offset, value.size(), value);
    // The sum counts its own eight bytes as spaces, so they are blanked after the fields are
    // changed and before adding up. A field given at offset 148 would be lost here.
    tar.replace(148, 8, QByteArray(8, ' '));
    int sum = 0;
    // Signed and unsigned sums differ only for bytes from 0x80 on: 0xc3 adds 195 to one and takes
    // 61 from the other.
    for (int i = 0; i < 512; ++i)
        sum += isSigned ? int(qint8(tar[i])) : int(quint8(tar[i]));
    // The ending is added and the whole cut to eight bytes, so one line serves each format. Six
    // digits keep both the zero byte and the space, seven digits keep the zero byte alone, and "
    // %06o " already fills the field.
    const QByteArray field = QString::asprintf(sumFormat, sum).toLatin1();
    return tar.replace(148, 8, (field + bytes("\0 ", 2)).left(8));
}

/// Kinds, modes, sizes, times and bytes, names aside: a name that is not UTF-8 is decoded here, and kept by bsdtar.
/// A time from `since` on reads "now": a folder the archive only implies is stamped when it is made, and two
/// extractions may fall either side of a second.
QByteArray contentOf(const QString &folder, qint64 since)
{
    // Depth stands in for the path. The lone 1 in the awk program prints each line, changed or
    // not.
    return shell("cd " + folder + "; find . -mindepth 1 -printf '%d %y %m %s %Ts\\n' | awk -v since=" +
                 QString::number(since) + " '$5 >= since { $5 = \"now\" } 1' | sort; find . -type f -exec cat {} +");
}

} // namespace

TEST(Tar, VariantsThatBsdtarReadsOpenAlike)
{
    // Tar keeps the mode at offset 100, the ids at 108 and 116, the size at 124, the time at 136,
    // the mark at 257 and the prefix at 345. A set top bit in a number's first byte means base
    // 256, highest byte first: the id below is 0x100000, or 1'048'576, and the time 0x5f5e1000 is
    // 1'600'000'000. The time of 0xff bytes ending in 0xfe is -2, two seconds before 1970.
    const QByteArray spaces(8, ' ');
    const QByteArray noMark(8, '\0');
    const QByteArray posixMark = QByteArray("ustar") + '\0' + "00";
    const QByteArray base256Id = bytes("\x80\0\0\0\0\x10\0\0", 8);
    // Each row changes one thing in the same tar. A size of 0 leaves the end as it is. With 2'560
    // bytes of entries, 3'072 keeps one block of zeros, 10'240 fills a record of twenty blocks,
    // and 3'583 plus a newline spoils just the last byte of the second block. Where keepsNames is
    // false the name holds control bytes, and only kinds and contents are compared.
    const struct
    {
        const char *name;
        std::vector<std::pair<int, QByteArray>> fields;
        const char *sumFormat = "%06o";
        bool isSigned = false;
        bool keepsNames = true;
        /// Cuts the zeros at the end or adds to them.
        qsizetype size = 0;
        /// Then follows them.
        QByteArray after = {};
    } variants[] = {
        {"ids of spaces", {{108, spaces}, {116, spaces}}},
        {"ids in base 256", {{108, base256Id}, {116, base256Id}}},
        {"a mode between spaces", {{100, bytes("   755 \0", 8)}}},
        {"a mode of spaces", {{100, spaces}}},
        {"a size between spaces", {{124, "          5 "}}},
        {"a size ended by a space", {{124, "00000000005 "}}},
        {"a size in base 256", {{124, bytes("\x80\0\0\0\0\0\0\0\0\0\0\5", 12)}}},
        {"a time in base 256", {{136, bytes("\x80\0\0\0\0\0\0\0\x5f\x5e\x10\x00", 12)}}},
        {"a time before 1970", {{136, QByteArray(11, '\xff') + '\xfe'}}},
        {"a time of spaces", {{136, QByteArray(12, ' ')}}},
        {"the POSIX mark", {{257, posixMark}}},
        {"a mark without a version", {{257, bytes("ustar\0\0\0", 8)}}},
        {"star's mark", {{257, posixMark}, {508, bytes("tar\0", 4)}}},
        {"no mark", {{257, noMark}}},
        {"a folder in the prefix", {{257, posixMark}, {345, "pre"}}},
        {"a checksum between spaces", {}, " %06o "},
        {"a checksum of seven digits", {}, "%07o"},
        {"a signed checksum", {{0, "\xc3\xa9"}}, "%06o", true},
        {"a name that begins like a zip", {{0, "PK\3\4"}}, "%06o", false, false},
        {"a name that begins like a 7z", {{0, "7z\xbc\xaf\x27\x1c"}}, "%06o", false, false},
        {"a name that begins like a RAR", {{0, bytes("Rar!\x1a\x07\0", 7)}}, "%06o", false, false},
        {"no mark, and a name like bzip2's", {{0, "BZh91AY"}, {257, noMark}}},
        {"no mark, and a name like lzip's", {{0, "LZIP"}, {257, noMark}}},
        {"one block of zeros at the end", {}, "%06o", false, true, 3072},
        {"zeros up to a whole record", {}, "%06o", false, true, 10240},
        // A block of zeros ends the archive, whatever comes after it.
        {"a second block of zeros that ends in a newline", {}, "%06o", false, true, 3583, "\n"},
        {"one block of zeros before more entries", {}, "%06o", false, true, 3072, tarOf({{"after"}})},
    };
    // The shell that runs bsdtar inherits this mask, so both extractions start from the same one.
    umask(022);
    // Taken before the first extraction. The times written into the headers lie well before it, so
    // they are still compared exactly and only fresh stamps turn into "now".
    const qint64 started = QDateTime::currentSecsSinceEpoch();
    for (const auto &[name, fields, sumFormat, isSigned, keepsNames, size, after] : variants) {
        SCOPED_TRACE(name);
        QByteArray tar = tarVariant(fields, sumFormat, isSigned);
        // The sizes in the table count on this length.
        ASSERT_EQ(tar.size(), 3584);
        // Growing adds zeros and shrinking drops them, and what follows is appended after that.
        if (size > 0)
            tar.resize(size, '\0');
        tar += after;
        writeFile("a.tar", tar);
        shell("rm -rf peer; mkdir peer; bsdtar -xf a.tar -C peer");
        Reading reading("a.tar");
        EXPECT_TRUE(reading.extractsCleanly());
        EXPECT_EQ(contentOf("out", started), contentOf("peer", started));
        if (keepsNames) {
            // bsdtar ends folder names in a slash, which sed takes off to match the names recorded
            // here.
            EXPECT_EQ(reading.written.join('\n').toUtf8() + '\n', shell("bsdtar -tf a.tar | sed 's|/$||' | sort"));
        }
    }
}

TEST(OtherFormats, CabLhaAndWindowsZipHaveBackslashPaths)
{
    // The builders store the names just as given. "in\side\two.txt" must give two folders that no
    // entry of its own stands for.
    for (const auto make : {cabOf, lhaOf, windowsZipOf}) {
        Reading reading(writeFile("a", make({{"one.txt", "first"}, {"in\\side\\two.txt", "second"}})));
        ASSERT_TRUE(reading.extractsCleanly());
        EXPECT_THAT(treeOf("out"), ElementsAre("in/", "in/side/", "in/side/two.txt", "one.txt"));
        EXPECT_EQ(readFile("out/one.txt") + readFile("out/in/side/two.txt"), "firstsecond");
        EXPECT_EQ(statusOf("out/one.txt").st_mode, statusOf("a").st_mode) << "as for any new file";
    }
}

TEST(OtherFormats, LhaNamesComeOutRightAtEveryHeaderLevel)
{
    // Pure ASCII, the same bytes in each of the encodings below, so there is nothing to guess.
    const QStringList plain = {"docs\\read me.txt", "plain.txt"};
    // 表 and ソ end in a backslash in Shift JIS.
    const QStringList japanese = {"表\\ソフトウェアの説明書.txt", "新しいフォルダ\\会議の資料です.txt", "写真.jpg"};
    const QStringList russian = {"Мои документы\\отчет о работе.txt", "Новая папка\\письмо другу.doc",
                                 "фотография.jpg"};
    // A case is stated when the header names a code page that can be used, or holds UTF-16 names.
    // The last one is stated although its code page is 1125, since the UTF-16 names need no code
    // page.
    const struct
    {
        const char *name;
        LhaStyle style;
        QStringList paths;
        /// Whether the header says what the encoding is, so that nothing need be guessed.
        bool isStated = true;
    } cases[] = {
        {"level 0", {.level = 0}, plain},
        {"level 0 in Shift JIS", {.level = 0, .encoding = "Shift_JIS"}, japanese, false},
        {"level 1", {.level = 1}, plain},
        {"level 1 in Shift JIS", {.level = 1, .encoding = "Shift_JIS"}, japanese, false},
        {"level 2", {.level = 2}, plain},
        {"level 2 in code page 932", {.level = 2, .encoding = "Shift_JIS", .codePage = 932}, japanese},
        {"level 2 in UTF-16", {.level = 2, .encoding = "Shift_JIS", .hasUtf16 = true}, japanese},
        {"level 2 in UTF-16 and code page 932",
         {.level = 2, .encoding = "Shift_JIS", .hasUtf16 = true, .codePage = 932},
         japanese},
        {"level 2 in code page 65001", {.level = 2, .encoding = "UTF-8", .codePage = 65001}, japanese},
        // Code pages whose converters are not kept, or that none knows, leave the bytes to be guessed.
        {"level 2 in code page 1125", {.level = 2, .encoding = "IBM866", .codePage = 1125}, russian, false},
        {"level 2 in code page 99999", {.level = 2, .encoding = "Shift_JIS", .codePage = 99999}, japanese, false},
        {"level 3", {.level = 3}, plain},
        {"level 3 in code page 932", {.level = 3, .encoding = "Shift_JIS", .codePage = 932}, japanese},
        {"level 3 in UTF-16 and code page 1125",
         {.level = 3, .encoding = "IBM866", .hasUtf16 = true, .codePage = 1125},
         russian},
    };
    for (const auto &[name, style, stored, isStated] : cases) {
        SCOPED_TRACE(name);
        Members members;
        QStringList paths;
        for (const QString &path : stored) {
            paths << QString(path).replace('\\', '/');
            // Each file contains its own path with slashes, so a file that ends up under another's
            // name shows in the contents.
            members.push_back({path.toStdString(), paths.back().toStdString()});
        }
        paths.sort();
        writeFile("a", lhaOf(members, style));

        Reading reading("a");
        ASSERT_EQ(reading.list(), Success);
        QStringList listed = reading.listed;
        // Sorted because the archive keeps the members in the order of the table, while the
        // expected paths are sorted.
        listed.sort();
        EXPECT_EQ(listed, paths);
        ASSERT_TRUE(reading.extractsCleanly());
        EXPECT_EQ(reading.written, paths);
        for (const QString &path : paths)
            EXPECT_EQ(readFile("out/" + path), path.toUtf8());
        // Guessed cases must still give the right names, but whether a question was asked on the
        // way is left open.
        if (isStated) {
            EXPECT_THAT(reading.encodingQuestions, IsEmpty());
        }
    }
}

TEST(OtherFormats, WhatHasNoModeOfItsOwnBecomesAnOrdinaryFile)
{
    // Without Rock Ridge an ISO image has no Unix modes, and data piped into 7zz or zip comes with
    // no file to take a mode from.
    shell("seq 9 >f; bsdtar --format iso9660 --options '!rockridge' -cf a.iso f; cat f | 7zz a -sif a.7z;"
          "cat f | zip -q >a.zip");
    for (const char *archive : {"a.iso", "a.7z", "a.zip"}) {
        ASSERT_TRUE(Reading(archive).extractsCleanly()) << archive;
        // Found by kind and the owner's right to write instead of by name, as zip calls its
        // standard input "-". A file that came out without that right would be passed over, and
        // the output would be empty.
        EXPECT_EQ(shell("find out -type f -perm -u+w -exec cat {} +"), readFile("f")) << archive;
    }
}

TEST(OtherFormats, ArGivesItsMembersWithoutItsTables)
{
    // The long name has 25 characters, more than the 16 bytes of an ar header's name field, so ar
    // moves it to a table. "odd length" and its newline make 11 bytes, and ar pads odd members to
    // an even offset. Neither the table nor the padding may show in what is extracted.
    shell("cp /bin/true a-member-with-a-long-name; echo odd length >short; ar rcs a a-member-with-a-long-name short");
    Reading reading("a");
    ASSERT_TRUE(reading.extractsCleanly());
    EXPECT_THAT(namesIn("out"), ElementsAre("a-member-with-a-long-name", "short"));
    shell("cmp /bin/true out/a-member-with-a-long-name; cmp short out/short");
}

TEST(OtherFormats, ACompressorAroundAPlainFileGivesThatFile)
{
    // Zeros also pass for an empty tar.
    for (const QByteArray &content : {randomBytes(300'000), QByteArray(5000, '\0'), QByteArray()}) {
        writeFile("plain", content);
        // The bsdtar command names its output itself, so the redirection added below receives
        // nothing from it.
        for (const QString compressor : {"gzip -c", "bzip2 -c", "xz -c", "zstd -c", "lz4 -c", "lzip -c", "xz -cFlzma",
                                         "bsdtar --format raw -Zcf notes.txt.x"}) {
            if (content.isEmpty() && compressor.startsWith("bsdtar"))
                continue;
            SCOPED_TRACE(compressor.toStdString() + " " + std::to_string(content.size()));
            shell(compressor + " plain >notes.txt.x");
            Reading reading("notes.txt.x");
            ASSERT_TRUE(reading.extractsCleanly());
            // The entry takes the archive's name less its last suffix, also when the content is
            // empty.
            EXPECT_THAT(namesIn("out"), ElementsAre("notes.txt"));
            EXPECT_EQ(readFile("out/notes.txt"), content);
        }
    }
}

TEST(OtherFormats, AZipBeneathACompressorIsReadAsAStreamAndWritesNothing)
{
    constexpr qint64 size = 100'000'000;
    // Runs before the limit is set, since the commands themselves write files of 100 MB. The zip
    // is stored, not deflated, so that bzip2 sees the long run of zeros and shrinks it below 1'000
    // bytes.
    shell(QString("head -c %1 /dev/zero >zeros; echo small >small; zip -q0 a.zip zeros small; bzip2 <a.zip >a; "
                  "rm zeros a.zip")
              .arg(size));
    ASSERT_LT(QFileInfo("a").size(), 1000);
    // Keeping the zip in a file would fail, as on a full disk.
    const FileSizeLimit limit(1'000'000);
    Reading reading("a");
    ASSERT_EQ(reading.list(), Success);
    EXPECT_THAT(reading.entries, ElementsAre(AllOf(Field(&Entry::path, "zeros"), Field(&Entry::size, size)),
                                             AllOf(Field(&Entry::path, "small"), Field(&Entry::size, 6))));
    // "small" lies behind the 100 MB of zeros, which must be read past without being written.
    reading.wants = [](const Entry &entry) { return entry.path == "small"; };
    ASSERT_TRUE(reading.extractsCleanly());
    EXPECT_EQ(readFile("out/small"), "small\n");
}

namespace {

/// The files that the process has open in the folder.
QStringList openFilesIn(const QString &folder)
{
    QStringList files;
    // System is needed for descriptors whose links lead to no existing file, such as pipes or
    // files already deleted.
    for (const QString &number : QDir("/proc/self/fd").entryList(QDir::Files | QDir::System)) {
        const QString target = QFileInfo("/proc/self/fd/" + number).symLinkTarget();
        // The slash keeps out folders whose names merely begin the same. Linux adds " (deleted)"
        // to the end of a removed file's path, so such a file still counts while it is open.
        if (target.startsWith(homePath(folder) + '/'))
            files << target;
    }
    return files;
}

} // namespace

TEST(OtherFormats, A7zBeneathACompressorIsKeptInTheTemporaryFolderAsItsProgressShows)
{
    writeFile("t/random", randomBytes(3'000'000));
    shell("7zz a -mx0 a.7z t >/dev/null; xz -0 <a.7z >a; rm a.7z");
    {
        // This block ends the first Reading before the second starts. A file it still held open
        // would make the second one's stop condition true from the outset.
        Reading reading("a");
        bool isKept = false;
        // Used as a probe: the comma makes it return false each time, so nothing stops, while
        // isKept stays true once a file has been seen.
        reading.stops = [&] { return (isKept = isKept || !openFilesIn(temporaryFolder).isEmpty()), false; };
        ASSERT_EQ(reading.list(), Success);
        EXPECT_TRUE(isKept);
        EXPECT_THAT(reading.listed, ElementsAre("t", "t/random"));
        EXPECT_GT(reading.fractions.size(), 3);
        EXPECT_GT(reading.fractions.back(), 0.9);
        ASSERT_TRUE(reading.extractsCleanly());
        EXPECT_EQ(readFile("out/t/random"), readFile("t/random"));
    }

    // A stop ends it at once, and the file with it.
    Reading stopped("a");
    // Asks to stop as soon as the file is open, which is while it is still being filled.
    stopped.stops = [&] { return !openFilesIn(temporaryFolder).isEmpty(); };
    EXPECT_EQ(stopped.list(), Stopped);
    // Checked while the Reading is still alive, so the file must go with the stop and not with the
    // destructor. Open files and names are checked apart, as a file can lose its name and stay
    // open.
    EXPECT_THAT(openFilesIn(temporaryFolder), IsEmpty());
    EXPECT_THAT(namesIn(temporaryFolder), IsEmpty());
}

TEST(OtherFormats, WhatIsUnpackedLeavesTheFileSystemItsMargin)
{
    constexpr std::uint64_t mebibyte = 1024 * 1024;
    // The cases put the line at a tenth of the total, but no more than 1 GiB. Of 1'000 MiB, 116
    // less 16 leaves exactly 100 and passes, while 110 leaves 94 and fails. Of 100'000 MiB a tenth
    // would be 10'000, yet 1'024 left is enough. In the last case more is wanted than there is,
    // where an unsigned subtraction would wrap to a huge number.
    const struct
    {
        std::uint64_t more, available, total;
        bool leaves;
    } cases[] = {
        {16 * mebibyte, 1000 * mebibyte, 1000 * mebibyte, true},
        {16 * mebibyte, 110 * mebibyte, 1000 * mebibyte, false},
        {16 * mebibyte, 116 * mebibyte, 1000 * mebibyte, true},
        {16 * mebibyte, 1024 * mebibyte, 100'000 * mebibyte, false},
        {16 * mebibyte, 1040 * mebibyte, 100'000 * mebibyte, true},
        {16 * mebibyte, 10 * mebibyte, 10 * mebibyte, false},
    };
    for (const auto &[more, available, total, leaves] : cases)
        EXPECT_EQ(leavesMargin(more, available, total), leaves) << available << " of " << total;
}

TEST(OtherFormats, AnArchiveThatIsAnEntryStaysAFile)
{
    const QByteArray inner = zipOf({{"inner"}});
    // The name is also how bzip2 begins.
    Reading reading(writeFile("a.zip", tarOf({{"BZh91AY&SY.zip", inner.toStdString()}})));
    ASSERT_TRUE(reading.extractsCleanly());
    EXPECT_EQ(readFile("out/BZh91AY&SY.zip"), inner);
}

TEST(OtherFormats, SparseFilesKeepTheirHoles)
{
    // One file has data between two holes and ends in a hole, the other ends in data after a hole.
    shell("truncate -s 20M holes; echo middle >>holes; truncate -s 40M holes;"
          "truncate -s 64K small; echo end >>small; tar -Scf a holes small");
    ASSERT_TRUE(Reading("a").extractsCleanly());
    shell("cmp holes out/holes; cmp small out/small");
    // st_blocks counts units of 512 bytes, so the copy may take up to 32 KiB more than the
    // original.
    EXPECT_LE(statusOf("out/holes").st_blocks, statusOf("holes").st_blocks + 64);
}

TEST(OtherFormats, AnArchivesNameIsNoSwitchOrPatternToTheProgram)
{
    // Both archives hold an entry "f", and only its content tells which one was opened. The "--"
    // lets 7zz accept a name that begins with a dash.
    shell("echo right >f; 7zz a -psecret right.7z f; echo other >f; 7zz a -psecret -- -other.7z f");
    // In turn a switch that is also a pattern matching "-other.7z", the program's mark for a list
    // file, and line breaks that imitate its listing.
    for (const QString name : {"-*.7z", "@list", "a\n----------\nPath = forged\nSize = 3\n"}) {
        // The bare file name is passed, as a full path would hide the leading dash or at sign.
        Reading reading(QFileInfo(writeFile(name, readFile("right.7z"))).fileName(), "secret");
        ASSERT_TRUE(reading.extractsCleanly());
        EXPECT_THAT(reading.written, ElementsAre("f"));
        EXPECT_EQ(readFile("out/f"), "right\n");
    }
}

TEST(OtherFormats, AnEntrysNameCannotForgeTheProgramsListing)
{
    writeFile("t/a\nSize = 1\n\nPath = forged", "first");
    writeFile("t/b", "second");
    shell("cd t; 7zz a -psecret ../a.7z .");
    Reading reading("a.7z", "secret");
    ASSERT_TRUE(reading.extractsCleanly());
    // Each line break becomes an underscore, two for the empty line, and there are exactly two
    // entries.
    EXPECT_THAT(reading.written, ElementsAre("a_Size = 1__Path = forged", "b"));
    EXPECT_EQ(readFile("out/b"), "second");
}

TEST(Rar, SamplesGiveTheirFiles)
{
    SKIP_WITHOUT_SAMPLES();
    // Uses EXPECT because the ASSERT macros return without a value, which a lambda with a result
    // cannot do.
    const auto extracted = [](const char *sample) {
        Reading reading(samplePath(sample));
        EXPECT_TRUE(reading.extractsCleanly()) << sample;
        EXPECT_EQ(reading.list(), Success);
        EXPECT_EQ(reading.listed, reading.written);
        return treeOf("out");
    };
    for (const char *sample : {"rar5-crc.rar", "rar5-solid.rar"}) {
        EXPECT_THAT(extracted(sample), ElementsAre("stest1.txt", "stest2.txt"));
        EXPECT_EQ(readFile("out/stest2.txt"), shell("seq -w 0 511"));
    }
    for (const char *sample : {"rar3-subdirs.rar", "rar5-subdirs.rar"})
        EXPECT_THAT(extracted(sample),
                    IsSupersetOf({"sub/empty/", "sub/with space/long fn.txt", "sub/üȵĩöḋè/file.txt"}));
    EXPECT_THAT(extracted("unicode2.rar"), UnorderedElementsAre("𝐀𝐁𝐁𝐂.txt", "уииоотивл.txt"));

    EXPECT_THAT(extracted("rar5-hlink.rar"), SizeIs(3));
    // Three names for one file, so the links were made again and not copied.
    EXPECT_EQ(statusOf("out/stest1.txt").st_nlink, 3);
    EXPECT_THAT(extracted("rar5-symlink-unix.rar"), SizeIs(3));
    EXPECT_EQ(std::filesystem::read_symlink("out/data_link"), "data.txt");
}

TEST(Rar, WhatCannotBeDecodedIsRefusedWithoutAQuestion)
{
    SKIP_WITHOUT_SAMPLES();
    // A password is at hand, yet the answer must be that the archive is not supported, and not
    // even an empty "out" may be left.
    for (const char *sample : {"rar5-psw.rar", "rar5-hpsw.rar", "rar3-solid.rar"}) {
        Reading reading(samplePath(sample), "password");
        EXPECT_EQ(reading.extract(), NotSupported) << sample;
        EXPECT_EQ(reading.passwordQuestions, 0);
        EXPECT_FALSE(QFileInfo::exists("out"));
    }
}
