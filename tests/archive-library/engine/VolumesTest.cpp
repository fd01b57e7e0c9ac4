#include "archive-library/engine/io/Descriptor.h"
#include "archive-library/engine/remote/ChildProcess.h"
#include "tests/archive-library/engine/Reading.h"
#include "tests/support/Decoders.h"

#include <QDir>
#include <QFile>

#include <sys/resource.h>

using namespace engine;
using namespace testing;

namespace {

/// From any volume the same files and the same set, and without any one of them nothing.
void expectSet(const QStringList &volumes, const std::function<void()> &expectFiles)
{
    for (const QString &volume : volumes) {
        SCOPED_TRACE(volume.toStdString());
        Reading reading(volume, "secret");
        ASSERT_TRUE(reading.extractsCleanly());
        EXPECT_EQ(reading.volumes(), volumes);
        EXPECT_EQ(volumesOf(volume.toStdString()).size(), volumes.size());
        expectFiles();

        ASSERT_TRUE(QFile::rename(volume, "away"));
        for (const QString &other : volumes) {
            if (other != volume) {
                EXPECT_EQ(Reading(other, "secret").list(), InputError) << other.toStdString();
            }
        }
        ASSERT_TRUE(QFile::rename("away", volume));
    }
}

} // namespace

TEST(Volumes, ZipAndSevenZipSetsOpenFromAnyVolume)
{
    const QStringList split = {"a.z01", "a.z02", "a.zip"};
    const QStringList zip = {"a.zip.001", "a.zip.002", "a.zip.003"};
    const QStringList sevenZip = {"a.7z.001", "a.7z.002", "a.7z.003"};
    const std::pair<const char *, QStringList> sets[] = {
        {"zip -qr -s 64k a.zip t", split},
        {"zip -qr -s 64k -fz -P secret a.zip t", split},
        {"zip -qr -s 64k -Z bzip2 a.zip t", split},
        {"zip -qr -s 64k a.zip t; for e in z01 z02 zip; do mv a.$e a.${e^^}; done", {"a.Z01", "a.Z02", "a.ZIP"}},
        {"7zz a -v64k a.zip t", zip},
        {"7zz a -v64k -mm=LZMA a.zip t", zip},
        {"7zz a -v20k -v64k a.7z t", sevenZip},
        {"7zz a -v64k -psecret -mhe a.7z t", sevenZip},
    };
    writeFile("t/first", randomBytes(100'000));
    writeFile("t/second", randomBytes(40'000, 2));
    writeFile("t/text", QByteArray(9000, 'x'));
    for (const auto &[command, volumes] : sets) {
        SCOPED_TRACE(command);
        shell(QString("rm -f a.*; %1; for left in z03 zip.004 7z.004; do seq 99 >a.$left; done").arg(command));
        expectSet(volumes, [] { shell("diff -r t out/t"); });
    }
}

TEST(Volumes, ASetOfMoreVolumesThanTheUsualLimitOfDescriptorsIsRead)
{
    // The limit that most sessions start programs with, under the number of volumes.
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    if (files.rlim_max < 4096)
        GTEST_SKIP() << "the hard limit of descriptors is too low for this set";
    files.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);
    allowAllDescriptors();

    writeFile("t/noise", randomBytes(3'000'000));
    // libarchive reads the plain set, and 7zz the one with encrypted names.
    for (const QString options : {"", "-psecret -mhe"}) {
        SCOPED_TRACE(options.toStdString());
        shell("rm -rf a.7z.* out low; 7zz a -mx=0 -v2k " + options + " a.7z t >/dev/null");
        ASSERT_GT(QDir().entryList({"a.7z.*"}).size(), 1400);
        Reading reading("a.7z.001", "secret");
        EXPECT_TRUE(reading.extractsCleanly());
        EXPECT_EQ(readFile("out/t/noise"), readFile("t/noise"));

        // Nor does any limit bound a set, since a volume is open only while it is read: far fewer descriptors
        // than volumes, for the soft limit and the hard one alike.
        EXPECT_EQ(shell("ulimit -n 64 && env -u QT_QPA_PLATFORM '" + programPath("archive-driver") +
                        "' extract --password-stdin a.7z.001 low <<< secret 2>&1"),
                  "low/t\n");
        EXPECT_EQ(readFile("low/t/noise"), readFile("t/noise"));
    }
}

TEST(Volumes, ASetPastAThousandVolumesOpensFromVolumesOfEitherWidth)
{
    // The numbers of such a set grow from three digits to four, as ".999" goes on to ".1000".
    writeFile("t/noise", randomBytes(3'000'000));
    // Our zip reader, libarchive for the plain 7z, and 7zz for the one with encrypted names.
    const std::pair<const char *, const char *> sets[] = {{"-tzip", "a.zip"}, {"", "a.7z"}, {"-psecret -mhe", "a.7z"}};
    for (const auto &[options, name] : sets) {
        SCOPED_TRACE(options);
        shell(QString("rm -rf a.* out; 7zz a -mx=0 -v2k %1 %2 t >/dev/null").arg(options, name));
        const qsizetype count = QDir().entryList({QString(name) + ".*"}).size();
        ASSERT_GT(count, 1400);
        ASSERT_TRUE(QFile::exists(QString(name) + ".999") && QFile::exists(QString(name) + ".1000"));
        for (const char *number : {".1200", ".500"}) {
            SCOPED_TRACE(number);
            Reading reading(name + QString(number), "secret");
            ASSERT_TRUE(reading.extractsCleanly());
            EXPECT_EQ(reading.volumes().size(), count);
            EXPECT_EQ(readFile("out/t/noise"), readFile("t/noise"));
        }
    }
}

class VolumesUnderCap : public UnderEachLandlockCap
{};
INSTANTIATE_TEST_SUITE_P(, VolumesUnderCap, ValuesIn(landlockCaps), nameOfLandlockCap);

TEST_P(VolumesUnderCap, ALinkBesideTheChosenVolumeIsAsAMissingOneAndAChosenLinkOpens)
{
    writeFile("t/first", randomBytes(100'000));
    writeFile("t/second", randomBytes(40'000, 2));
    struct Set
    {
        QString command;
        /// The chosen volume, a later one, and one named after the set, which 7zz opens as it looks for the end
        /// when it lists a 7z; it has no way to be told that a name is missing rather than refused.
        QString chosen;
        QString later;
        QString after;
        bool isReadAfter = false;
    };
    std::vector<Set> sets = {
        // libarchive reads the plain set, 7zz the one with encrypted names, and our own reader the split zip.
        {"7zz a -mx=0 -v40k a.7z t", "a.7z.001", "a.7z.002", "a.7z.005", true},
        {"7zz a -mx=0 -v40k -psecret -mhe=on a.7z t", "a.7z.001", "a.7z.002", "a.7z.005", true},
        {"zip -qr -s 64k a.zip t", "a.z01", "a.zip", "a.z03"},
    };
    if (!qEnvironmentVariableIsEmpty("ARCHIVE_SAMPLES"))
        sets.push_back({"cp \"$ARCHIVE_SAMPLES\"/rar5-vols.* .", "rar5-vols.part1.rar", "rar5-vols.part3.rar",
                        "rar5-vols.part4.rar"});
    const auto expectRefused = [](const QString &chosen) {
        Reading reading(chosen, "secret");
        EXPECT_EQ(reading.extract(), InputError);
        EXPECT_THAT(namesIn("out"), IsEmpty());
    };
    for (const Set &set : sets) {
        SCOPED_TRACE(set.command.toStdString());
        shell("rm -rf a.* rar5-* private elsewhere out; mkdir private elsewhere; " + set.command);
        // The private file has the very bytes of the volume, so that only the link can be what refuses it.
        shell(QString("mv %1 private/%1; chmod 600 private/%1; ln -s private/%1 %1").arg(set.later));
        expectRefused(set.chosen);
        shell(QString("rm %1; cp private/%1 %1; ln -s private/%1 %2").arg(set.later, set.after));
        if (set.isReadAfter) {
            expectRefused(set.chosen);
        } else {
            EXPECT_TRUE(Reading(set.chosen, "secret").extractsCleanly());
        }
        shell(QString("rm %1; mv %2 elsewhere/; ln -s elsewhere/%2 %2").arg(set.after, set.chosen));
        Reading chosenLink(set.chosen, "secret");
        EXPECT_TRUE(chosenLink.extractsCleanly());
        EXPECT_EQ(chosenLink.volumes().front(), set.chosen);
    }
}

TEST_P(VolumesUnderCap, AVolumeReplacedAfterTheSetWasFoundIsNotReadAsIt)
{
    writeFile("t/first", randomBytes(100'000));
    writeFile("t/second", randomBytes(100'000, 2));
    // Both roads: libarchive reads the first set, and 7zz the one with encrypted names. 7zz opens the volumes by
    // their names, and only Landlock keeps it from another file.
    QStringList roads = {""};
    if (decoderConfinement() == Confinement::Whole)
        roads << "-psecret -mhe";
    // Another file of the same size where a volume was, and a link to the volume itself, which a reopening must
    // not follow either.
    const QString replacements[] = {"head -c $(stat -c %s a.7z.002) /dev/zero >other; mv other a.7z.002",
                                    "mkdir moved; mv a.7z.002 moved/; ln -s moved/a.7z.002 a.7z.002"};
    for (const QString &options : roads) {
        for (const QString &replacement : replacements) {
            SCOPED_TRACE((options + ": " + replacement).toStdString());
            shell("rm -rf a.7z.* out moved; 7zz a -mx=0 -v64k " + options + " a.7z t >/dev/null");
            Reading reading("a.7z.001", "secret");
            ASSERT_EQ(reading.list(), Success);
            shell(replacement);
            EXPECT_EQ(reading.extract(), InputError);
            EXPECT_THAT(reading.failed, IsEmpty());
        }
    }
}

TEST(Volumes, RarSetsOpenFromAnyVolume)
{
    SKIP_WITHOUT_SAMPLES();
    shell("cp \"$ARCHIVE_SAMPLES\"/{rar5-vols.*,rar3-old.*} .; cp rar5-vols.part{3,4}.rar; cp rar3-old.r0{1,2}");
    for (const QStringList &volumes : {QStringList{"rar5-vols.part1.rar", "rar5-vols.part2.rar", "rar5-vols.part3.rar"},
                                       QStringList{"rar3-old.rar", "rar3-old.r00", "rar3-old.r01"}}) {
        expectSet(volumes, [] {
            EXPECT_EQ(statusOf("out/vols/bigfile.txt").st_size, 205'000);
            EXPECT_EQ(statusOf("out/vols/smallfile.txt").st_size, 2050);
        });
    }
}

TEST(Volumes, WholeArchivesWithTheNamesOfASetStandAlone)
{
    shell("seq 9 >f; zip -q a.zip f; 7zz a b.7z f; for n in z01 zip.001 zip.002 2024; do cp a.zip a.$n; done;"
          "cp b.7z b.001; cp b.7z b.002; bsdtar -zcf c.001 f; cp c.001 c.002");
    QStringList names = {"a.zip", "a.z01", "a.zip.001", "a.zip.002", "a.2024", "b.001", "b.002", "c.001", "c.002"};
    if (!qEnvironmentVariableIsEmpty("ARCHIVE_SAMPLES")) {
        for (const char *name : {"d.part1.rar", "d.part2.rar", "e.rar", "e.r00"}) {
            writeFile(name, readFile(samplePath("rar5-crc.rar")));
            names << name;
        }
    }
    for (const QString &name : names) {
        Reading reading(name);
        EXPECT_TRUE(reading.extractsCleanly()) << name.toStdString();
        EXPECT_THAT(reading.volumes(), ElementsAre(name));
    }
}

TEST(Volumes, AVolumeIsKnownByItsNameItsNeighboursOrItsHeaders)
{
    writeFile("t/first", randomBytes(100'000));
    shell("zip -qr -s 64k a.zip t; cp a.zip alone.zip; zip -qr whole.zip t; 7zz a b.7z t; cp b.7z b.7z.001");
    std::vector<std::pair<QString, bool>> cases = {
        {"a.z01", true}, {"a.zip", true},    {"alone.zip", true},    {"whole.zip", false},
        {"b.7z", false}, {"b.7z.001", true}, {"missing.zip", false},
    };
    if (!qEnvironmentVariableIsEmpty("ARCHIVE_SAMPLES")) {
        shell("cp \"$ARCHIVE_SAMPLES\"/{rar3-old.rar,rar3-solid.rar,rar5-crc.rar,rar5-vols.part2.rar} .;"
              "cp rar3-old.rar alone.rar");
        cases.insert(cases.end(), {{"rar3-old.rar", true},
                                   {"alone.rar", true},
                                   {"rar5-vols.part2.rar", true},
                                   {"rar3-solid.rar", false},
                                   {"rar5-crc.rar", false}});
    }
    for (const auto &[name, isVolume] : cases)
        EXPECT_EQ(isVolumeOfASet(name.toStdString()), isVolume) << name.toStdString();
}
