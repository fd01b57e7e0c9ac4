/*
 * Runs the archive-driver program as a user would from a shell and compares its complete output
 * and exit status. Most tests go through one helper that joins both output streams and appends the
 * status, so a single string shows the delivered paths, the complaints and the verdict. The rest
 * start the program themselves, to kill it midway or to give it a tiny filesystem of its own.
 * Those last ones are skipped where the system allows no user and mount namespaces.
 */
#include "platform/StandardFolders.h"
#include "tests/support/Decoders.h"
#include "tests/support/Files.h"
#include "tests/support/Support.h"

#include <QProcess>

namespace {

/// Everything that the driver prints, and then its exit status. It gets no display.
QByteArray drive(const QString &arguments, const QString &limits = {})
{
    // The parentheses open a subshell, so a limit set there holds for the driver and ends with it.
    // The limits are put right before the command and must therefore bring their own separator, as
    // in "ulimit -f 100; ".
    return shell("(" + limits + "env -u QT_QPA_PLATFORM '" + programPath("archive-driver") + "' " + arguments +
                 " 2>&1) && echo 0 || echo $?");
}

} // namespace

TEST(Driver, ListsAndExtracts)
{
    writeFile("a/b.txt", "b");
    // With -mhe the names are encrypted as well, so that even the listing needs the password.
    shell("7zz a -pright -mhe x.7z a");

    EXPECT_EQ(drive("list --password-stdin x.7z <<< right"), "a\na/b.txt\n0\n");
    EXPECT_EQ(drive("extract --password-stdin x.7z out <<< right"), "out/a\n0\n");
    EXPECT_EQ(drive("extract --password-stdin x.7z out <<< wrong"), "archive-driver: wrong password\n1\n");
    EXPECT_EQ(drive("extract x.7z out"), "archive-driver: a password is needed\n1\n");
}

TEST(Driver, NamesTheEntriesThatItLeftOut)
{
    writeFile("good.txt", "good");
    writeFile("bad.txt", "intact");
    writeFile("worse.txt", "intact");
    // Stored with -0, the text stands in the zip as it is and sed can find it. "broken" is as long
    // as "intact", so all offsets still hold and just the checksums of two entries fail.
    shell("zip -q0 x.zip good.txt bad.txt worse.txt; sed -i s/intact/broken/ x.zip");
    // One good entry is delivered, but the status is still 1 because others are missing.
    EXPECT_EQ(drive("extract x.zip out"),
              "archive-driver: left out: bad.txt\narchive-driver: left out: worse.txt\nout/good.txt\n1\n");
    EXPECT_EQ(readFile("out/good.txt"), "good");
}

TEST(Driver, OfAnArchiveCutShortDeliversWhatIsWholeAndFailsTheListing)
{
    // Large enough that what libarchive holds back of the last bytes before a cut is all in the second.
    writeFile("t/a", randomBytes(200'000, 1));
    writeFile("t/b", randomBytes(200'000, 2));
    for (const QString pack : {"zip -q whole.zip t/a t/b; cat whole.zip", "tar czf - t/a t/b", "tar cJf - t/a t/b"}) {
        SCOPED_TRACE(pack.toStdString());
        const QByteArray whole = shell(pack);
        // Random bytes hardly compress, so the whole is about 400,000 bytes and the cut falls near
        // 300,000: past the end of the first file and inside the second. A zip also loses the
        // directory at its end this way.
        writeFile("cut", whole.left(whole.size() * 3 / 4));
        // Otherwise the result of the round before would occupy the name "out/t".
        shell("rm -rf out");
        EXPECT_EQ(drive("extract cut out"),
                  "archive-driver: the archive is cut short\narchive-driver: left out: t/b\nout/t\n1\n");
        EXPECT_EQ(readFile("out/t/a"), readFile("t/a"));
        // How much a listing shows before the cut is left open here, but it must say that it is
        // incomplete and end with 1.
        EXPECT_THAT(
            drive("list cut").toStdString(),
            testing::AllOf(testing::HasSubstr("archive-driver: the list is incomplete"), testing::EndsWith("\n1\n")));
    }
}

TEST(Driver, AnswersTheEncodingQuestion)
{
    // The name consists of raw Big5 bytes, and zip runs in the C locale.
    shell("touch $(printf 表.txt | iconv -t BIG5); LC_ALL=C zip -q x.zip *.txt");
    EXPECT_EQ(drive("list --encoding big5 x.zip"), "表.txt\n0\n");
    // Without the option the reading of the first character is left open, and just the ending and
    // the status are checked.
    EXPECT_TRUE(drive("list x.zip").endsWith(".txt\n0\n"));
}

TEST(Driver, TellsADecoderEndedByItsFilterApartInTheLog)
{
    shell("echo x >x; bsdtar -cJf faulty.tar.xz x");
    // The fault has to exist while the driver runs, because it acts on the decoder that the driver
    // starts.
    const DecoderFault fault("forbidden:listing");
    EXPECT_EQ(drive("list faulty.tar.xz"), "velmo.archive: The decoder was ended by its filter, in the listing of "
                                           "faulty.tar.xz by libarchive, beneath xz\n"
                                           "archive-driver: the archive is damaged\n1\n");
}

TEST(Driver, ALimitOfFileSizeFailsTheJobRatherThanEndingTheDriver)
{
    writeFile("d/small", "small");
    writeFile("d/large", randomBytes(300'000));
    // The limit below is 100 blocks, 102,400 bytes, which the small file respects and the 300,000
    // bytes of the large one exceed. By default the system ends a process that writes beyond it
    // with a signal, so the driver has to turn this into an ordinary write error.
    shell("zip -qr x.zip d");
    // In blocks of 1024 bytes.
    EXPECT_EQ(drive("extract x.zip out", "ulimit -f 100; "),
              "archive-driver: the destination could not be written\n1\n");
    // The small file had room, but a failed job must not leave it behind either.
    EXPECT_THAT(namesIn("out"), testing::IsEmpty());
}

TEST(Driver, KilledAmidACompressionItLeavesNoArchiveAndNoVolume)
{
    // Sparse, and far too large to be done before the kill.
    shell("truncate -s 64G huge.bin; mkdir out");
    QProcess driver;
    driver.start(programPath("archive-driver"), {"zip", "--volume-size", "100000", "out/x.zip", "huge.bin"});
    // Waits until several files lie in the folder, so that the kill hits a compression with
    // volumes under way.
    ASSERT_TRUE(waitUntil([] { return treeOf("out").size() > 3; }));
    // This kill cannot be caught, so the driver gets no chance to tidy up. What it leaves must
    // already bear hidden names that nobody takes for a finished archive.
    driver.kill();
    ASSERT_TRUE(driver.waitForFinished(60'000));
    EXPECT_THAT(namesIn("out"), testing::Each(testing::Truly([](const QString &name) { return name[0] == '.'; })));
}

TEST(Driver, SaysWhenTheTemporaryFolderHasTooLittleRoom)
{
    // A trial run tells whether the namespaces are allowed. The r makes the user root inside,
    // which mounting needs, and the m keeps the mount out of everyone else's view.
    if (!shell("unshare -rm true 2>/dev/null && echo yes || true").startsWith("yes"))
        GTEST_SKIP() << "no user and mount namespaces here";
    // A 7z under a compressor is unpacked into the temporary folder before it can be read.
    writeFile("d/large", randomBytes(3'000'000));
    // Nothing is compressed away: the inner 7z keeps its 3,000,000 random bytes, far more than the
    // 1 MB mounted below.
    shell("7zz a -mx=0 a.7z d >/dev/null; xz -0 a.7z");
    // The small filesystem is mounted over this folder, so the driver's temporary files run out of
    // room while the destination "out" still has plenty.
    const QString temporary = makeFolder(StandardFolders::caches() + "/tmp-archive-driver");
    const QByteArray output = shell(QString("DRIVER='%1' unshare -rm bash -c 'mount -t tmpfs -o size=1m none \"%2\" && "
                                            "{ \"$DRIVER\" extract a.7z.xz out 2>&1 && echo 0 || echo $?; }'")
                                        .arg(programPath("archive-driver"), temporary));
    EXPECT_EQ(output, "archive-driver: the temporary folder has too little room\n1\n");
    EXPECT_THAT(treeOf("out"), testing::IsEmpty());
}

TEST(Driver, OnAFullFilesystemItFailsAndKeepsWhatWasThere)
{
    // A real full disk, not a file size limit: a small filesystem of its own, in a mount namespace of its own.
    if (!shell("unshare -rm true 2>/dev/null && echo yes || true").startsWith("yes"))
        GTEST_SKIP() << "no user and mount namespaces here";
    writeFile("d/fits", "small");
    writeFile("d/large", randomBytes(3'000'000));
    shell("zip -qr a.zip d; tar czf a.tgz d; 7zz a -pright a.7z d");
    // Taken before the failures and compared at the end, to show that no job touched its sources.
    const QByteArray sources = shell("cksum a.* d/*");

    // The paths start with "../" because the driver runs inside the mounted folder. The zip and
    // the tgz have no password and get one anyway, which changes nothing in the expected output.
    const char *commands[] = {
        "extract --password-stdin ../a.zip . <<< right", "extract --password-stdin ../a.tgz . <<< right",
        "extract --password-stdin ../a.7z . <<< right",  "zip new.zip ../d",
        "zip --volume-size 100000 new.zip ../d/large",
    };
    for (const char *command : commands) {
        SCOPED_TRACE(command);
        // The filesystem goes with the namespace, so what it holds is listed from inside.
        const QByteArray output =
            shell(QString("mkdir -p full; DRIVER='%1' unshare -rm bash -c 'mount -t tmpfs -o size=1m none full && "
                          "cd full && echo earlier >d && echo earlier >earlier.zip && "
                          "{ \"$DRIVER\" %2 2>/dev/null && echo 0 || echo $?; } && ls -A && cat d earlier.zip'")
                      .arg(programPath("archive-driver"), command));
        // Read in order: status 1, then the names, then the two contents. The extractions want the
        // name "d", which a file already holds, and "ls -A" would also show hidden remains.
        EXPECT_EQ(output, QByteArray("1\nd\nearlier.zip\nearlier\nearlier\n"));
    }
    EXPECT_EQ(shell("cksum a.* d/*"), sources);
}

TEST(Driver, ZipsItemsWhoseOwnNamesAreNotUtf8)
{
    // The byte e9 followed by nothing, or by a plain letter, is not valid UTF-8, so these names
    // survive just when the driver passes them on byte for byte.
    shell("mkdir $'dossier\\xe9'; echo a > $'dossier\\xe9/caf\\xe9'; echo b > $'caf\\xe9'");
    EXPECT_EQ(drive("zip file.zip $'caf\\xe9'"), "file.zip\n0\n");
    EXPECT_EQ(drive("zip folder.zip $'dossier\\xe9'"), "folder.zip\n0\n");
    EXPECT_EQ(drive("zip $'caf\\xe9.zip' $'caf\\xe9' --level 9"), "caf\xe9.zip\n0\n");

    shell("mkdir back; for zip in *.zip; do bsdtar -xf \"$zip\" -C back; done");
    // cksum prints checksum, size and name, so the comparison covers names as well as contents.
    // Both lists are sorted because find promises no order, and the new archives are excluded
    // because "./caf*" would match one of them.
    EXPECT_EQ(shell("cd back; find . -type f -exec cksum {} + | sort"),
              shell("find ./caf* ./dossier* -type f ! -name '*.zip' -exec cksum {} + | sort"));
}
