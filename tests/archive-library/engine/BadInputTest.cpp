/*
 * Hands hostile, damaged and cut-short archives to the engine and compares what reaches the disk
 * with what must. A test builds bytes with helpers such as zipOf and tarOf or with command line
 * tools, may spoil them with damage, patchFile or a cut, and opens the result with a Reading. The
 * result code tells how the operation as a whole ended, while the lists of written and failed
 * entries tell about single ones, so Success can go together with failed entries. The Escape tests
 * also compare a neighbouring folder before and after, and the helpers near the end edit 7z and
 * zip headers by offset.
 */
#include "archive-library/engine/io/Input.h"
#include "tests/archive-library/engine/HandMade.h"
#include "tests/archive-library/engine/Reading.h"
#include "tests/support/FileSizeLimit.h"

#include <QFileInfo>
#include <QtEndian>

using namespace engine;
using namespace testing;

namespace {

/// Extracts into "box/out", next to a folder that must not change.
class Escape : public Test
{
protected:
    // The victim has to exist before the snapshot is taken, because the snapshot is what TearDown
    // compares with.
    void SetUp() override
    {
        writeFile("box/outside/victim", "precious");
        m_before = outside();
    }

    // Runs after a skipped test too, so each test of this fixture has to leave a folder "box/out"
    // behind. A third name in "box" would mean that something was written beside the target.
    void TearDown() override
    {
        EXPECT_EQ(outside(), m_before);
        EXPECT_THAT(namesIn("box"), ElementsAre("out", "outside"));
    }

private:
    // Prints path, mode, link count, size and both times of each item. The link count gives away a
    // hard link made to the victim, and the change time gives away a write that put the old
    // content and modification time back.
    static QByteArray outside() { return shell("find box/outside -printf '%p %m %n %s %T@ %C@\\n'"); }

    QByteArray m_before;
};

} // namespace

TEST_F(Escape, NamesAreSanitized)
{
    const std::string absolute = homePath("box/outside/new").toStdString();
    for (const auto make : {zipOf, tarOf, windowsZipOf}) {
        // A "." inside a path is dropped and each ".." turns into "__", so "a/./../../b" arrives
        // as "a/__/__/b". The absolute path loses only its leading slash and lands below the
        // target.
        Reading reading(writeFile("a", make({{"../outside/victim"}, {absolute}, {"a/./../../b"}, {".."}, {"."}})));
        ASSERT_EQ(reading.extract("box/out"), Success);
        // Five entries go in, and each must end up either written or failed, so that none is lost
        // without a word.
        EXPECT_EQ(reading.written.size() + reading.failed.size(), 5);
        EXPECT_THAT(reading.written, IsSupersetOf({absolute.c_str() + 1, "a/__/__/b", "_"}));
    }
    // In a zip made on Windows the backslash separates folders, so "..\outside\victim" becomes
    // "__/outside/victim". The second name holds a zero byte, hence the explicit length of 5. That
    // byte turns into "_", which gives ".._/x".
    Reading reading(writeFile("a", windowsZipOf({{"..\\outside\\victim"}, {std::string("..\0/x", 5)}})));
    ASSERT_EQ(reading.extract("box/out"), Success);
    EXPECT_THAT(reading.written, ElementsAre(".._/x", "__/outside/victim"));
}

TEST_F(Escape, NothingGoesThroughALink)
{
    const Members links = {symbolicLink("folder", "../outside"), symbolicLink("file", "../outside/victim")};
    // Two files lie below the name of the first link, one of them in a folder still to be made. A
    // folder and a plain file then take the names of the links themselves.
    const Members attack = {
        {"folder/victim"}, {"folder/deeper/new"}, folder("folder", 0), {"file", "replaced", S_IFREG}};
    // The links come first, so that they are already met when the entries that would pass through
    // them follow.
    Members both = links;
    both.insert(both.end(), attack.begin(), attack.end());
    // For links that an earlier extraction left in the target: whatever needs "folder" to be a
    // real folder fails, while the link "file" gives way to a regular file. Had the content gone
    // through that link instead, the victim would differ in TearDown.
    const auto expectRefused = [](Reading &reading, bool isShared) {
        ASSERT_EQ(reading.extract("box/out", isShared), Success);
        EXPECT_THAT(reading.failed, ElementsAre(Key("folder"), Key("folder/deeper/new"), Key("folder/victim")));
        EXPECT_TRUE(S_ISREG(statusOf("box/out/file").st_mode));
    };
    for (const auto make : {zipOf, tarOf}) {
        // In one archive a link and a folder of one name are both kept, the link under a free name.
        Reading atOnce(writeFile("both", make(both)));
        ASSERT_TRUE(atOnce.extractsCleanly());
        EXPECT_TRUE(S_ISLNK(statusOf("out/folder(1)").st_mode));
        EXPECT_TRUE(S_ISREG(statusOf("out/folder/victim").st_mode));
        EXPECT_TRUE(S_ISREG(statusOf("out/file").st_mode));

        // The links go into the target by an extraction of their own, so the second one finds them
        // on disk and cannot know them from its own archive.
        ASSERT_EQ(Reading(writeFile("links", make(links))).extract("box/out"), Success);
        Reading later(writeFile("attack", make(attack)));
        expectRefused(later, true);
    }
}

TEST_F(Escape, HardLinksReachOnlyWhatWasWritten)
{
    // A hard link may only name something that this extraction has already written. "relative" and
    // "absolute" point outside, "through" takes the way over a symbolic link, and "self" names
    // itself before it exists. "twin" is allowed, as it links to the symbolic link "soft" and not
    // to what that points at. The last entry must then replace "twin", since writing into it would
    // reach the victim.
    Reading reading(writeFile("a", tarOf({hardLink("relative", "../outside/victim"),
                                          hardLink("absolute", homePath("box/outside/victim").toStdString()),
                                          symbolicLink("way", "../outside"),
                                          hardLink("through", "way/victim"),
                                          hardLink("self", "self"),
                                          symbolicLink("soft", "../outside/victim"),
                                          hardLink("twin", "soft"),
                                          {"twin", "replaced"}})));
    ASSERT_EQ(reading.extract("box/out"), Success);
    EXPECT_THAT(reading.failed, ElementsAre(Key("absolute"), Key("relative"), Key("self"), Key("through")));
    EXPECT_THAT(namesIn("box/out"), ElementsAre("soft", "twin", "way"));
}

TEST_F(Escape, TheRarSampleStaysInside)
{
    // Made before the test can be skipped, because TearDown expects the folder either way.
    makeFolder("box/out");
    SKIP_WITHOUT_SAMPLES();
    Reading reading(samplePath("rar5-evil-symlink-traversal.rar"));
    reading.extract("box/out");
    // The link "up" to ".." and the folder "up" that it would lead through are kept apart by the naming rule.
    EXPECT_THAT(reading.failed, IsEmpty());
    EXPECT_TRUE(QFileInfo("box/out/up").isDir());
    EXPECT_TRUE(QFileInfo("box/out/up(1)").isSymLink());
    EXPECT_TRUE(QFileInfo::exists("box/out/up/pwned.txt"));
}

TEST(BadInput, DevicesAndSetIdBitsAreNotRestored)
{
    Reading reading(
        writeFile("a", tarOf({{"null", "", S_IFCHR | 0666}, {"su", "x", S_IFREG | 06755}, folder("d", 02755)})));
    ASSERT_EQ(reading.extract(), Success);
    EXPECT_THAT(reading.failed, ElementsAre(Pair("null", NotSupported)));
    // The octal mode would show set-id bits as a fourth digit, 6755 for "su" and 2755 for "d", so
    // three digits prove them gone. The list also shows that nothing was made for the device
    // "null".
    EXPECT_EQ(shell("cd out; stat -c '%n %a' *"), "d 755\nsu 755\n");
}

TEST(BadInput, ModesPassThroughTheUsersMask)
{
    const Members members = {
        folder("open", 0777), {"open/file", "x", S_IFREG | 0666}, folder("tmp", 01777), {"tool", "x", S_IFREG | 0775}};
    // Written before the mask is touched. The Windows zip is there for an entry without a Unix
    // mode, which has to come out like one of 0666.
    const QString archives[] = {writeFile("a.tar", tarOf(members)), writeFile("a.zip", zipOf(members)),
                                writeFile("windows.zip", windowsZipOf({{"plain"}}))};
    // The stored mode less the bits of the mask: 0775 under 022 gives 755, and 0666 under 077
    // gives 600. The sticky bit of "tmp" is dropped as well, so 01777 gives 755 and not 1755.
    const std::pair<mode_t, QByteArray> cases[] = {
        {022, "open 755\nopen/file 644\nplain 644\ntmp 755\ntool 755\n"},
        {077, "open 700\nopen/file 600\nplain 600\ntmp 700\ntool 700\n"},
    };
    // The mask can only be read by setting it, so this call is there for the value it returns.
    const mode_t before = umask(0);
    for (const auto &[mask, modes] : cases) {
        umask(mask);
        for (const bool isShared : {false, true}) {
            shell("rm -rf out");
            for (const QString &archive : archives)
                ASSERT_EQ(Reading(archive).extract("out/" + QFileInfo(archive).fileName(), isShared), Success);
            // Each archive has a folder of its own below "out", which the depth of 2 leaves out
            // and cut takes off the paths. Sorting merges equal lines, so if the tar and the zip
            // gave one name different modes, an extra line would appear.
            EXPECT_EQ(shell("cd out; find . -mindepth 2 -printf '%P %m\\n' | cut -d/ -f2- | sort -u"), modes)
                << mask << isShared;
        }
    }
    // The mask belongs to the whole process and would otherwise carry over into later tests.
    umask(before);
}

TEST(BadInput, DeepNamesAreWrittenAndOverlongOnesFail)
{
    // 5000 folders of two characters and a file make 10,001 bytes, well past the 4096 that Linux
    // takes in one path. A single name may have 255 bytes there, so the 300 below are too many for
    // any file or folder.
    const std::string deep = QByteArray("d/").repeated(5000).toStdString() + "f";
    const std::string overlong(300, 'n');
    // Our own zip reader writes a path deeper than any path may be named; one that a decoder sends is held to that
    // bound, so that no decoder can fill the program's memory with names.
    for (const bool isRemote : {false, true}) {
        Reading reading(writeFile("a", (isRemote ? tarOf : zipOf)({{overlong}, {deep}, {overlong + "/f"}, {"fine"}})));
        for (const bool isShared : {false, true}) {
            // The overlong names do not spoil the result code. They are reported as failed
            // entries, and "fine", which comes last, is still written.
            ASSERT_EQ(reading.extract("out", isShared), Success);
            if (isRemote) {
                // From the tar the deep path fails together with the two overlong ones, and no
                // part of its folders is made.
                EXPECT_THAT(reading.written, ElementsAre("fine"));
                EXPECT_THAT(reading.failed, SizeIs(3));
                EXPECT_THAT(namesIn("out"), ElementsAre("fine"));
            } else {
                // From the zip the deep path is written, so just the two entries with the overlong
                // name fail, once as a file and once as a folder.
                EXPECT_THAT(reading.written, ElementsAre(deep.c_str(), "fine"));
                EXPECT_THAT(reading.failed, SizeIs(2));
                EXPECT_THAT(namesIn("out"), ElementsAre("d", "fine"));
            }
        }
    }
}

TEST(BadInput, OfTwoEntriesWithOneNameTheLaterWins)
{
    Members members;
    // Long and short contents alternate, so each short one follows a longer one of the same name.
    // The last has the odd number 199 and therefore ten letters before it. Anything left of the
    // 100,000 letters of number 198 would show behind them.
    for (int i = 0; i < 200; ++i)
        members.push_back({"same", std::string(i % 2 ? 10 : 100'000, 'x') + std::to_string(i)});
    Reading zip(writeFile("a.zip", zipOf(members)));
    ASSERT_TRUE(zip.extractsCleanly());
    EXPECT_EQ(readFile("out/same"), "xxxxxxxxxx199");

    // The second "f" must be a new file. If it were written into the old one, "kept", which shares
    // that file, would change to "new" too. The last entry links "f" to itself, which succeeds
    // here because "f" is already written.
    Reading tar(writeFile("a.tar", tarOf({{"f", "old"}, hardLink("kept", "f"), {"f", "new"}, hardLink("f", "f")})));
    ASSERT_TRUE(tar.extractsCleanly());
    EXPECT_THAT(namesIn("out"), ElementsAre("f", "kept"));
    EXPECT_EQ(readFile("out/kept") + readFile("out/f"), "oldnew");
}

TEST(BadInput, ADamagedEntryFailsAloneAndLeavesNothing)
{
    writeFile("1", randomBytes(1000));
    writeFile("2", randomBytes(1'500'000, 2));
    writeFile("3", randomBytes(1000, 3));
    // These ways of packing keep the data at its full length, so that an offset in the archive can
    // be matched to a file. The type is named for 7zz because ".x" tells it nothing.
    for (const QString pack : {"zip -q0 a.x", "7zz a -t7z -mx0 a.x", "7zz a -t7z -m0=Swap2 a.x"}) {
        shell("rm -f a.x; " + pack + " 1 2 3");
        // File 1 takes about the first 1000 bytes and file 2 the next 1,500,000, so this offset
        // lies well inside file 2. By then part of it may have been written, and that part must
        // not stay.
        damage("a.x", 700'000);
        Reading reading("a.x");
        // The same Reading extracts twice, so a failure in the first round must not affect the
        // second.
        for (const bool isShared : {false, true}) {
            EXPECT_EQ(reading.extract("out", isShared), Success) << pack.toStdString();
            EXPECT_THAT(reading.failed, ElementsAre(Pair("2", DecompressionFailed)));
            EXPECT_THAT(namesIn("out"), ElementsAre("1", "3"));
        }
    }
}

TEST(BadInput, DamageInA7zCostsOnlyWhatItReaches)
{
    // Base64 text of random bytes packs to roughly the 300,000 bytes it was made from. The three
    // entries thus take about a third of the archive each, and its middle lies in "e2".
    for (int i = 1; i <= 3; ++i)
        writeFile(QString("e%1").arg(i), randomBytes(300'000, i).toBase64());
    // Each entry in a block of its own, and all in one.
    const std::pair<QString, QStringList> cases[] = {{"-ms=off", {"e1", "e3"}}, {"", {"e1"}}};
    // In separate blocks only "e2" is lost. In a common block the decoder needs the bytes of "e2"
    // to get on to "e3", so both are lost, while "e1" was complete before the damage.
    for (const auto &[options, whole] : cases) {
        SCOPED_TRACE(options.toStdString());
        shell("rm -f a.7z; 7zz a -bso0 " + options + " a.7z e1 e2 e3");
        damage("a.7z", QFileInfo(homePath("a.7z")).size() / 2);
        Reading reading("a.7z");
        EXPECT_EQ(reading.extract(), Success);
        EXPECT_EQ(reading.written, whole);
        EXPECT_EQ(reading.failed.size(), 3 - whole.size());
        EXPECT_TRUE(reading.failed.contains("e2"));
        for (const QString &name : whole)
            EXPECT_EQ(readFile("out/" + name), readFile(name)) << name.toStdString();
    }
}

TEST(BadInput, DamageInA7zOfTheProgramCostsOnlyWhatItReaches)
{
    for (int i = 1; i <= 3; ++i)
        writeFile(QString("e%1").arg(i), randomBytes(300'000, i).toBase64());
    // Encrypted or of a method that libarchive lacks: each entry in a block of its own, all in one, and the first two
    // in one.
    const std::pair<QString, QStringList> cases[] = {
        {"-ms=off -ppw", {"e1", "e3"}},         {"-ms=off -ppw -mhe=on", {"e1", "e3"}},
        {"-ms=off -m0=PPMd", {"e1", "e3"}},     {"-ppw", {"e1"}},
        {"-ms=2f -m0=PPMd -ppw", {"e1", "e3"}},
    };
    // With two files to a block, "e1" shares one with the damaged "e2" but precedes the damage,
    // and "e3" begins a new block. That is why both survive in the last case.
    for (const auto &[options, whole] : cases) {
        SCOPED_TRACE(options.toStdString());
        shell("rm -f a.7z; 7zz a -bso0 " + options + " a.7z e1 e2 e3");
        damage("a.7z", QFileInfo(homePath("a.7z")).size() / 2);
        Reading reading("a.7z", "pw");
        EXPECT_EQ(reading.extract(), Success);
        EXPECT_EQ(reading.written, whole);
        EXPECT_EQ(reading.failed.size(), 3 - whole.size());
        EXPECT_THAT(reading.failed, Each(Pair(_, DecompressionFailed)));
        EXPECT_TRUE(reading.failed.contains("e2"));
        for (const QString &name : whole)
            EXPECT_EQ(readFile("out/" + name), readFile(name)) << name.toStdString();
        // The damage that it passes over is noticed too.
        reading.wants = [](const Entry &entry) { return entry.path == "e3"; };
        EXPECT_EQ(reading.extract(), Success);
        // Only "e3" is asked for now. Where it shares a block with "e2", the decoder still has to
        // run through the damage, so nothing may be written even though "e2" was not wanted.
        EXPECT_EQ(reading.written, whole.contains("e3") ? QStringList{"e3"} : QStringList{});
    }
}

namespace {

/// Leaves out the checksum of the second of three entries of a 7z whose header is stored as it is.
void leaveOutSecondChecksum(const QString &path, const QStringList &entries)
{
    // Gives the four bytes of a number as they stand in the header, so that the sums can be
    // searched for as a run of bytes.
    const auto littleEndian = [](std::uint32_t number) {
        QByteArray bytes(sizeof number, 0);
        qToLittleEndian(number, bytes.data());
        return bytes;
    };
    QByteArray sums[3];
    for (int i = 0; i < 3; ++i)
        sums[i] = littleEndian(crc32Of(readFile(entries[i]).toStdString()));
    QByteArray archive = readFile(path);
    // A 7z begins with 32 bytes that hold, from offset 8, a checksum of what follows, then the
    // offset, the size and the checksum of the header. The header itself is the end of the file,
    // so its size is enough to cut it out.
    const qsizetype size = qFromLittleEndian<qint64>(archive.constData() + 20);
    QByteArray header = archive.right(size);
    // All defined; then only the first and the last, by a vector of bits.
    header.replace("\x0a\x01" + sums[0] + sums[1] + sums[2], QByteArray("\x0a\x00\xa0", 3) + sums[0] + sums[2]);
    // 2 bytes and three sums make 14, 3 bytes and two sums make 11. A difference other than 3
    // means that the run was not found exactly once.
    ASSERT_EQ(header.size(), size - 3) << "the checksums were not found";
    archive.replace(archive.size() - size, size, header);
    // The order matters from here on: the size and the header's checksum lie within the 20 bytes
    // from offset 12, and the checksum at offset 8 covers those, so it has to be computed last.
    qToLittleEndian<qint64>(header.size(), archive.data() + 20);
    qToLittleEndian(crc32Of(header.toStdString()), archive.data() + 28);
    qToLittleEndian(crc32Of(archive.mid(12, 20).toStdString()), archive.data() + 8);
    writeFile(path, archive);
}

} // namespace

TEST(BadInput, AnEntryWithoutAChecksumIsNotDeliveredFromADamaged7z)
{
    const QStringList entries = {"e1", "e2", "e3"};
    for (int i = 1; i <= 3; ++i)
        writeFile(entries[i - 1], randomBytes(300'000, i).toBase64());
    // The header must not be compressed, or the sums could not be found in it. A block for each
    // entry keeps damage to one from reaching the next.
    shell("7zz a -bso0 -ms=off -mhc=off -ppw a.7z e1 e2 e3");
    leaveOutSecondChecksum("a.7z", entries);
    const QByteArray sound = readFile("a.7z");
    // A missing checksum alone is no reason to refuse an entry, so the failures below come from
    // the damage.
    ASSERT_TRUE(Reading("a.7z", "pw").extractsCleanly());
    // Damage in the entry itself, and elsewhere, which makes the archive's own test fail too.
    const std::pair<double, QStringList> cases[] = {{0.5, {"e1", "e3"}}, {0.2, {"e3"}}};
    // At 0.5 the damage lies in "e2". At 0.2 it lies in "e1", whose own sum shows it. "e2" is then
    // intact, but nothing can prove that, so it fails too, while the sum of "e3" vouches for "e3".
    for (const auto &[at, whole] : cases) {
        writeFile("a.7z", sound);
        damage("a.7z", qsizetype(double(sound.size()) * at));
        Reading reading("a.7z", "pw");
        EXPECT_EQ(reading.extract(), Success);
        EXPECT_EQ(reading.written, whole) << at;
        EXPECT_TRUE(reading.failed.contains("e2")) << at;
        for (const QString &name : whole)
            EXPECT_EQ(readFile("out/" + name), readFile(name)) << name.toStdString();
    }
}

TEST(BadInput, EveryChecksumIsVerified)
{
    // Compressors store random bytes as they are, so that nothing but the checksum shows a changed one.
    writeFile("f", randomBytes(200'000));
    // The dot after the name keeps 7zz from adding its extension, so that the archive is called
    // "a" like the others.
    QStringList commands = {"zip -q a.zip f; mv a.zip a", "7zz a -t7z a. f"};
    // Each compressor is tried on the bare file and around a tar.
    for (const QString compressor : {"gzip", "bzip2", "xz", "zstd", "lz4", "lzip"})
        commands << compressor + " <f >a"
                 << "bsdtar -cf - f | " + compressor + " >a";
    for (const QString &command : commands) {
        shell("rm -f a; " + command);
        const QByteArray whole = readFile("a");
        damage("a", 100'000);
        EXPECT_FALSE(Reading("a").extractsCleanly()) << command.toStdString();
        // Cuts into what closes the file. The last 8 bytes of a gzip, for one, are its checksum
        // and length, so the content is complete in each of these cuts and only the missing end
        // can tell.
        for (const int lost : {1, 4, 8})
            EXPECT_FALSE(Reading(writeFile("a", whole.chopped(lost))).extractsCleanly())
                << command.toStdString() << " less " << lost;
    }
    shell("bsdtar --format xar -cf a f");
    damage("a", 100'000);
    EXPECT_FALSE(Reading("a").extractsCleanly());
    // Both words have seven letters, so the sizes in the header still hold and only the checksum
    // disagrees.
    writeFile("a", lhaOf({{"f", "checked"}}).replace("checked", "changed"));
    EXPECT_FALSE(Reading("a").extractsCleanly());
}

TEST(BadInput, ALaterStreamOfACompressorIsNotDroppedWhenItsStartIsBad)
{
    for (const QString compressor : {"gzip", "bzip2", "xz", "zstd", "lz4", "lzip"}) {
        SCOPED_TRACE(compressor.toStdString());
        const QByteArray stream = shell("printf half | " + compressor);
        // Two streams in a row count as one file, whose content is that of both together.
        ASSERT_TRUE(Reading(writeFile("f.x", stream + stream)).extractsCleanly());
        EXPECT_EQ(readFile("out/f"), "halfhalf");
        // A cut start may be told as such, but the file that it ends is never whole.
        for (const QByteArray &second : {stream.left(3), '?' + stream.mid(1)}) {
            Reading reading(writeFile("f.x", stream + second));
            EXPECT_THAT(reading.extract(), AnyOf(IllegalData, Truncated));
            // The first stream is sound and decodes to "half", but half a file must not pass for
            // the whole one.
            EXPECT_THAT(reading.written, IsEmpty());
        }
    }
}

TEST(BadInput, TheSumsOfACpioAreVerified)
{
    // The odd size leaves 1 byte over a multiple of 4, so padding has to follow the data and must
    // not be mistaken for part of it.
    const std::string large = randomBytes(300'001).toStdString();
    const QByteArray cpio =
        summedCpioOf({{"large", large}, symbolicLink("link", "large"), {"empty", ""}, {"f", "checked"}});
    // Once as it is and once under a compressor.
    for (const QString filter : {"cat", "gzip"}) {
        writeFile("plain", cpio);
        ASSERT_TRUE(Reading(writeFile("a", shell(filter + " <plain"))).extractsCleanly());
        EXPECT_EQ(readFile("out/link").toStdString(), large);
        patchFile("plain", "checked", "changed");
        EXPECT_EQ(Reading(writeFile("a", shell(filter + " <plain"))).extract(), IllegalData);
    }
    // The digits with which a cpio of this kind begins are here the name of a tar's first entry,
    // and a tar begins with that name. It must still be read as a tar.
    EXPECT_TRUE(Reading(writeFile("a", tarOf({{"070702"}}))).extractsCleanly());
}

TEST(BadInput, TheHashOfAStoredRarEntryIsVerified)
{
    const QByteArray content = "checked" + QByteArray("filling").repeated(200);
    // The hash belongs to exactly this content, so a change to the text above needs a new one
    // here.
    const QByteArray rar = hashedRarOf(
        content.toStdString(), QByteArray::fromHex("37a402b05c5b8d2ee928ca153f5926fc5c1ce07b7b8499d4723eeaf883df26dc"));
    // On its own, under a compressor and inside a program.
    for (const QString command :
         {"cat a.rar", "gzip <a.rar", "printf MZ; head -c 65534 /dev/zero; cat a.rar; head -c 9999 /dev/zero"}) {
        SCOPED_TRACE(command.toStdString());
        // Written afresh in each round, because the round before has patched it. In the third
        // command the 2 bytes of "MZ" and 65,534 zeros put the rar at offset 65,536.
        writeFile("a.rar", rar);
        ASSERT_TRUE(Reading(writeFile("a", shell(command))).extractsCleanly());
        EXPECT_EQ(readFile("out/f"), content);
        patchFile("a.rar", "checked", "changed");
        Reading damaged(writeFile("a", shell(command)));
        damaged.extract();
        EXPECT_THAT(damaged.failed, ElementsAre(Pair("f", DecompressionFailed)));
    }
}

TEST(BadInput, ALinkWithADamagedTargetFailsAlone)
{
    // With these switches the link is stored as a link and its target as plain data, so the target
    // can be changed in place without altering a length.
    shell("ln -s checked link; echo fine >other; 7zz a -snl -mx0 a.7z link other");
    patchFile("a.7z", "checked", "changed");
    Reading reading("a.7z");
    ASSERT_EQ(reading.extract(), Success);
    EXPECT_THAT(reading.failed, ElementsAre(Pair("link", DecompressionFailed)));
    // A link to "changed" would look like any other, so it must not be made at all.
    EXPECT_THAT(namesIn("out"), ElementsAre("other"));
}

TEST(BadInput, RarDamageIsNoticed)
{
    SKIP_WITHOUT_SAMPLES();
    const std::pair<const char *, int> places[] = {{"rar5-crc.rar", 1000}, {"rar5-solid.rar", 80}};
    for (const auto &[sample, offset] : places) {
        damage(writeFile("a", readFile(samplePath(sample))), offset);
        EXPECT_FALSE(Reading("a").extractsCleanly()) << sample;
        // Without its last 8 bytes the archive as a whole is refused, whatever its entries are
        // like.
        EXPECT_EQ(Reading(writeFile("a", readFile(samplePath(sample)).chopped(8))).extract(), IllegalData) << sample;
    }
    // The set keeps its names, since the later volumes are found by them. The damage goes into the
    // second volume, which is reached only by reading on from the first.
    shell("cat \"$ARCHIVE_SAMPLES\"/rar3-old.rar >a.rar; for n in 0 1; do cat \"$ARCHIVE_SAMPLES\"/rar3-old.r0$n "
          ">a.r0$n; done");
    damage("a.r00", 50'000);
    EXPECT_FALSE(Reading("a.rar").extractsCleanly());
}

TEST(BadInput, ACutThatLeavesSomethingWellFormedIsStillDamage)
{
    // Cut to 1024 bytes, which are two whole blocks of a tar, this has no torn entry. Only the
    // zero blocks that should close it are lacking.
    const QByteArray tar = tarOf({{"one"}, {"two", ""}, {"three"}});
    const QByteArray inner = zipOf({{"inner"}});
    // The inner zip is stored unchanged, so a cut right behind it leaves a file that ends with a
    // complete zip directory. That directory belongs to the inner zip and must not be taken for
    // the outer one's.
    const QByteArray outer = zipOf({{"inner.zip", inner.toStdString()}, {"more"}});
    // Where each entry has a checksum, or the bytes are as they were packed, what precedes the cut is sound.
    const std::pair<QByteArray, ResultCode> cases[] = {
        {tar.left(1024), Truncated},
        {outer.left(outer.indexOf(inner) + inner.size()), Truncated},
        {lhaOf({{"one"}, {"two"}}).chopped(20), Truncated},
        {lhaOf({{"one"}, {"two"}}).left(lhaOf({{"one"}}).size() - 1), IllegalData},
        {shell("echo odd >1; printf x >2; ar rc a.ar 1 2; head -c -30 a.ar"), IllegalData},
    };
    for (const auto &[bytes, code] : cases)
        EXPECT_EQ(Reading(writeFile("a", bytes)).extract(), code) << bytes.toHex().left(40).toStdString();
}

TEST(BadInput, OfAStreamCutShortWhatPrecedesTheCutIsListedAndExtracted)
{
    // A tool that meets the cut ends with an error, which is passed over because the names it
    // printed before are what counts. The slash after folders is removed and the names are sorted
    // to match the form of the Reading's list.
    const auto peerListing = [](const QString &command) {
        const QByteArray names = shell("{ " + command + " 2>/dev/null || true; } | sed 's|/$||' | sort");
        return QString(names).split('\n', Qt::SkipEmptyParts);
    };
    for (int i = 1; i <= 12; ++i)
        writeFile(QString("t/%1.txt").arg(i), randomBytes(i * 700, i).toBase64());
    // libarchive drops what its filters decoded of the last 64 KiB before a cut; of gzip, which is ours, all that
    // precedes the cut is read.
    const std::pair<QString, QString> filters[] = {
        {"gzip", "gzip -dc <cut 2>/dev/null | bsdtar -tf -"}, {"xz -0", "bsdtar -tf cut"}, {"cat", "bsdtar -tf cut"}};
    for (const auto &[pack, peer] : filters) {
        SCOPED_TRACE(pack.toStdString());
        const QByteArray whole = shell("bsdtar -cf - t | " + pack);
        // Moves the cut through the archive in steps, so that it falls into headers, data and
        // padding alike.
        for (qsizetype size = 3000; size < whole.size(); size += 3000) {
            SCOPED_TRACE(size);
            writeFile("cut", whole.left(size));
            Reading reading("cut");
            reading.list();
            EXPECT_EQ(reading.listed, peerListing(peer));
            // A cut may fall into the padding behind the end of the tar, where nothing is lost.
            // Whether bsdtar reads the file without complaint decides which result is expected.
            const bool isWhole = !shell("bsdtar -xOf cut >/dev/null 2>&1 && echo whole || true").isEmpty();
            EXPECT_EQ(reading.extract() == Success, isWhole);
            // All but the last entry listed are whole.
            EXPECT_GE(reading.written.size(), reading.listed.size() - 1);
            for (const QString &path : reading.written) {
                // The folder itself is among the written paths but has no content to compare.
                if (path != "t") {
                    EXPECT_EQ(readFile("out/" + path), readFile(path)) << path.toStdString();
                }
            }
        }
    }
}

TEST(BadInput, OfAZipCutShortWhatIsListedWholeIsExtracted)
{
    for (int i = 1; i <= 12; ++i)
        writeFile(QString("t/%1.txt").arg(i), randomBytes(i * 700, i).toBase64());
    writeFile("t/empty", "");
    // With the sizes before the data, and after it, where only the data tells where it ends.
    for (const QString pack : {"zip -qr a.zip t", "zip -qr - t >a.zip", "bsdtar --format zip -cf a.zip t"}) {
        SCOPED_TRACE(pack.toStdString());
        shell("rm -f a.zip; " + pack);
        const QByteArray whole = readFile("a.zip");
        for (qsizetype size = 3000; size < whole.size(); size += 3000) {
            SCOPED_TRACE(size);
            writeFile("cut", whole.left(size));
            Reading reading("cut");
            // The directory of a zip stands at its end and is gone with any cut, so the names can
            // only come from the headers in front of the data, and the result must say so.
            EXPECT_NE(reading.list(), Success);
            // The peer gets the file through a pipe, where it cannot seek to a directory and has
            // to go by the same headers.
            QStringList peer = QString(shell("cat cut | { bsdtar -tf - 2>/dev/null || true; } | sed 's|/$||'"))
                                   .split('\n', Qt::SkipEmptyParts);
            peer.sort();
            // The peer also lists the entry that is cut short, whose end is not found when only its data tells.
            EXPECT_THAT(peer, IsSupersetOf(reading.listed));
            EXPECT_GE(reading.listed.size() + 1, peer.size());
            EXPECT_NE(reading.extract(), Success);
            // Of what is listed, only the last entry may reach into the cut and fail.
            EXPECT_GE(reading.written.size(), reading.listed.size() - 1);
            for (const QString &path : reading.written) {
                if (path != "t") {
                    EXPECT_EQ(readFile("out/" + path), readFile(path)) << path.toStdString();
                }
            }
        }
    }
}

namespace {

// Overwrites four bytes that must already be there, lowest first: 300,000, which is 0x493E0,
// becomes E0 93 04 00.
void putU32(QByteArray &bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> 8 * i);
}

// The reverse of putU32, starting at the highest byte. The cast keeps a byte above 127 from being
// taken as negative and spoiling the bits above it.
quint32 u32At(const QByteArray &bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

using RecordChange = std::function<void(QByteArray &)>;

/// The zip's entries with another directory: for each pair, a copy of that record, changed.
QByteArray withRecords(const QByteArray &zip, const std::vector<std::pair<int, RecordChange>> &records)
{
    // The fixed part of a directory record. The name follows, with its length at offset 28. Extra
    // fields and comments are not counted, so the zip given here must have none in its directory.
    constexpr qsizetype recordSize = 46;
    // Records are found by their signature alone, so the contents of the entries must not contain
    // it.
    const qsizetype start = zip.indexOf("PK\1\2");
    QList<QByteArray> given;
    for (qsizetype at = start; at >= 0; at = zip.indexOf("PK\1\2", at + 1))
        given.append(zip.mid(at, recordSize + (quint8(zip[at + 28]) | quint8(zip[at + 29]) << 8)));
    QByteArray directory;
    // Each record is copied before the change, so one index can be given several times and in any
    // order.
    for (const auto &[index, change] : records) {
        QByteArray record = given[index];
        change(record);
        directory += record;
    }
    QByteArray end = zip.mid(zip.indexOf("PK\5\6"), 22);
    // The number of records stands in two places, and only the low byte of each is set, which is
    // enough for the few that are used here.
    end[8] = end[10] = char(records.size());
    // The offset of the directory, which follows this field, stays right because the new one
    // begins where the old one did.
    putU32(end, 12, directory.size());
    return zip.left(start) + directory + end;
}

} // namespace

TEST(BadInput, EntriesThatShareBytesMakeTheZipDamaged)
{
    const auto same = [](QByteArray &) {};
    // Raises the packed and the unpacked size alike, so that a stored entry does not contradict
    // itself and only its reach is wrong.
    const auto grown = [](quint32 by) {
        return [by](QByteArray &record) {
            putU32(record, 20, u32At(record, 20) + by);
            putU32(record, 24, u32At(record, 24) + by);
        };
    };
    // Changes where the record says that its entry begins. An offset of 20 lies within the 30
    // bytes of the first entry's header.
    const auto at = [](quint32 offset) { return [offset](QByteArray &record) { putU32(record, 42, offset); }; };
    const QByteArray one = zipOf({{"big", std::string(300'000, 'x')}});
    const QByteArray two = zipOf({{"a", std::string(1000, 'x')}, {"b"}});
    const QByteArray empties = zipOf({{"e", ""}, {"f", ""}, {"g", ""}});
    const struct
    {
        const char *name;
        QByteArray zip;
        bool isSound;
    } cases[] = {
        {"one record", withRecords(one, {{0, same}}), true},
        {"three records for one entry", withRecords(one, {{0, same}, {0, same}, {0, same}}), false},
        {"listed in reverse", withRecords(two, {{1, same}, {0, same}}), true},
        {"an entry holds the next", withRecords(two, {{0, grown(40)}, {1, same}}), false},
        {"an entry holds the next, listed after it", withRecords(two, {{1, same}, {0, grown(40)}}), false},
        {"an entry reaches into the directory", withRecords(two, {{0, same}, {1, grown(20)}}), false},
        {"an entry begins inside another's header", withRecords(two, {{0, same}, {1, at(20)}}), false},
        {"empty files side by side", empties, true},
        {"after a program", QByteArray(5000, 'p') + empties, true},
    };
    for (const auto &[name, zip, isSound] : cases) {
        SCOPED_TRACE(name);
        writeFile("a.zip", zip);
        if (isSound) {
            EXPECT_TRUE(Reading("a.zip").extractsCleanly());
        } else {
            // Neither the listing nor the extraction goes ahead, and no folder is made, though
            // some of the entries could be read.
            EXPECT_EQ(Reading("a.zip").list(), IllegalData);
            EXPECT_EQ(Reading("a.zip").extract(), IllegalData);
            EXPECT_FALSE(QFileInfo::exists("out"));
        }
    }

    // Only its local header shows that this one reaches the next.
    Reading reading(writeFile("a.zip", withRecords(two, {{0, grown(1)}, {1, same}})));
    // With a bare local header of 30 bytes, "b" begins at 30 + 1 + 1000 = 1031. The record of "a"
    // now claims 1001 bytes, and 30 + 1001 is 1031 too, so they seem to fit. Only the name's one
    // byte in the local header makes it 1032. By then the archive is open, so "a" fails alone.
    ASSERT_EQ(reading.extract(), Success);
    EXPECT_THAT(reading.failed, ElementsAre(Pair("a", IllegalData)));
    EXPECT_THAT(namesIn("out"), ElementsAre("b"));
}

TEST(BadInput, WhatIsNoArchiveIsRefused)
{
    // The ending ".zip" must not decide. Zeros are tried because a tar ends with zero blocks, and
    // a file of nothing else could pass for an empty one.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("text\n").repeated(999), QByteArray(9999, '\0')}) {
        EXPECT_EQ(Reading(writeFile("a.zip", bytes)).extract(), NotSupported);
        EXPECT_FALSE(QFileInfo::exists("out"));
    }
    // Opening a pipe for reading waits for a writer, and none ever comes here, so a plain attempt
    // to open it would hang the test.
    shell("mkfifo pipe");
    for (const char *path : {"missing", ".", "pipe"})
        EXPECT_EQ(Extractor::open(path), nullptr) << path;
}

TEST(BadInput, AFullDiskOrAnUnwritableFolderEndsTheOperation)
{
    const Members members = {{"one", std::string(3'000'000, 'x')}, {"two", std::string(3'000'000, 'x')}};
    Reading zip(writeFile("a.zip", zipOf(members)));
    Reading tar(writeFile("a.tar", tarOf(members)));
    // Set only after the archives are written, since they are far larger than the limit
    // themselves. It holds until the test ends.
    const FileSizeLimit limit(100'000);

    for (Reading *reading : {&zip, &tar}) {
        // A disk that takes no more is no fault of an entry, so the operation stops and the list
        // of failed entries stays empty. The part of "one" that did fit must be removed.
        EXPECT_EQ(reading->extract(), OutputError);
        EXPECT_THAT(reading->failed, IsEmpty());
        EXPECT_THAT(namesIn("out"), IsEmpty());
        // "a.zip" is a file, so no folder can be made below it.
        EXPECT_EQ(reading->extract("a.zip/out"), OutputError);
    }
}
