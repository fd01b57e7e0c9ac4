#include "archive-library/engine/io/Input.h"
#include "archive-library/engine/remote/ChildProcess.h"
#include "platform/FileTree.h"
#include "tests/archive-library/engine/HandMade.h"
#include "tests/archive-library/engine/Reading.h"
#include "tests/support/Decoders.h"

#include <QFileInfo>
#include <QtEndian>

#include <atomic>
#include <csignal>
#include <future>

using namespace engine;
using namespace testing;

namespace {

/// Has the one LZMA coder of a 7z, whose header is stored plainly, declare a dictionary of 1.5 GB, the largest that
/// packers offer. A decoder allocates what is declared.
void declareLargestDictionary(const QString &path)
{
    QByteArray bytes = readFile(path);
    const qsizetype start = 32 + qFromLittleEndian<qint64>(bytes.constData() + 12);
    const qsizetype size = qFromLittleEndian<qint64>(bytes.constData() + 20);
    const qsizetype coder = bytes.indexOf(QByteArray("\x03\x01\x01\x05\x5d", 5), start);
    ASSERT_GE(coder, 0);
    qToLittleEndian<quint32>(0x60000000, bytes.data() + coder + 5);
    qToLittleEndian<quint32>(crc32Of(bytes.mid(start, size).toStdString()), bytes.data() + 28);
    qToLittleEndian<quint32>(crc32Of(bytes.mid(12, 20).toStdString()), bytes.data() + 8);
    writeFile(path, bytes);
}

} // namespace

TEST(Decoder, AStopEndsADecoderThatNeverComesBack)
{
    writeFile("loop.xar", loopingXar());
    shell("seq 1000 >numbers; 7zz a -m0=PPMd faulty.7z numbers >/dev/null");
    // libarchive inside one header, and 7zz listing a format that only it reads.
    for (const bool isLibArchive : {true, false}) {
        std::optional<DecoderFault> fault;
        if (!isLibArchive)
            fault.emplace("hang");
        Reading reading(isLibArchive ? "loop.xar" : "faulty.7z");
        std::atomic<bool> isStopped = false;
        reading.stops = [&] { return isStopped.load(); };
        auto stopper = std::async(std::launch::async, [&] {
            const pid_t decoder = busyDecoder();
            isStopped = true;
            return decoder;
        });
        EXPECT_EQ(reading.extract(), Stopped);
        EXPECT_GT(stopper.get(), 0) << "no decoder was busy";
        EXPECT_FALSE(hasChildren());
        EXPECT_THAT(namesIn("out"), IsEmpty());
    }
}

TEST(Decoder, ADecoderThatDiesEndsOnlyItsOwnJob)
{
    shell("seq 100000 >numbers; bsdtar -cJf faulty.tar.xz numbers; cp faulty.tar.xz sound.tar.xz;"
          "7zz a -m0=PPMd faulty.7z numbers >/dev/null; cp faulty.7z sound.7z");
    for (const char *kind : {"crash", "abort", "oom", "kill"}) {
        for (const QString extension : {".tar.xz", ".7z"}) {
            SCOPED_TRACE(kind + extension.toStdString());
            const DecoderFault fault(kind == std::string("kill") ? "hang" : kind);
            auto killer = std::async(std::launch::async, [kind] {
                if (kind != std::string("kill"))
                    return true;
                const pid_t decoder = busyDecoder();
                return decoder > 0 && kill(decoder, SIGKILL) == 0;
            });
            auto sound = std::async(std::launch::async, [&] { return Reading("sound" + extension).extract("sound"); });
            EXPECT_EQ(Reading("faulty" + extension).extract("faulty"), IllegalData);
            EXPECT_EQ(sound.get(), Success);
            EXPECT_TRUE(killer.get());
            EXPECT_THAT(namesIn("faulty"), IsEmpty());
            EXPECT_EQ(readFile("sound/numbers"), readFile("numbers"));
            EXPECT_FALSE(hasChildren());
        }
    }
    EXPECT_THAT(readFile("/proc/self/maps").toStdString(), Not(HasSubstr("libarchive")));
}

TEST(Decoder, ADictionaryOfTheLargestSizeStillDecodes)
{
    const QByteArray content = randomBytes(1'000'000);
    writeFile("small.bin", content);
    // libarchive reads the plain one, and 7zz the encrypted one.
    shell("7zz a -m0=LZMA -mhc=off plain.7z small.bin >/dev/null;"
          "7zz a -m0=LZMA -mhc=off -psecret locked.7z small.bin >/dev/null");
    for (const QString archive : {"plain.7z", "locked.7z"}) {
        SCOPED_TRACE(archive.toStdString());
        declareLargestDictionary(archive);
        ASSERT_THAT(shell("7zz l -slt -psecret " + archive).toStdString(), HasSubstr("LZMA:1536m"));
        Reading reading(archive, "secret");
        EXPECT_TRUE(reading.extractsCleanly());
        EXPECT_EQ(readFile("out/small.bin"), content);
    }
}

TEST(Decoder, IsConfined)
{
    ASSERT_TRUE(decodersAreConfined()) << "this kernel refuses the filter";
    const QString decoder = fromPath(decoderProgram()) + " run ";
    // Each tries one thing that decoding never needs; the output goes to a pipe, as it does for a decoder.
    const std::pair<QString, QString> refused[] = {
        {"/usr/bin/touch made", "cannot touch"},
        {"/bin/sh -c 'exec /bin/true'", "not permitted"},
        {"/bin/sh -c '/bin/true; echo ran'", "cannot fork"},
        {"/usr/bin/python3 -c 'import socket; socket.socket()'", "not permitted"},
        {"/usr/bin/python3 -c 'import resource as r; r.setrlimit(r.RLIMIT_CORE, (0, 0))'", "not allowed"},
    };
    for (const auto &[command, complaint] : refused) {
        SCOPED_TRACE(command.toStdString());
        EXPECT_THAT(shell("(" + decoder + command + " 2>&1 || true) | cat").toLower().toStdString(),
                    HasSubstr(complaint.toStdString()));
    }
    EXPECT_FALSE(QFileInfo::exists("made"));
    writeFile("readable", "some text");
    EXPECT_EQ(shell(decoder + "/bin/cat readable | cat"), "some text");
}
