#include "archive-library/engine/io/ChildProcess.h"
#include "platform/FileTree.h"
#include "tests/archive-library/engine/HandMade.h"
#include "tests/archive-library/engine/Reading.h"

#include <QDir>
#include <QtEndian>

#include <atomic>
#include <csignal>
#include <future>

#include <sys/wait.h>

using namespace engine;
using namespace testing;

namespace {

/// A xar whose one file claims twice to be the original of its hard links. Some libarchive releases follow that for
/// ever inside one header.
QByteArray loopingXar()
{
    const QByteArray toc = R"(<?xml version="1.0" encoding="UTF-8"?><xar><toc><file id="1"><name>a</name>)"
                           R"(<type link="original">hardlink</type><type link="original">hardlink</type>)"
                           R"(</file></toc></xar>)";
    // Qt puts the length in front of the zlib stream.
    const QByteArray packed = qCompress(toc).mid(4);
    QByteArray header = "xar!";
    header.resize(28);
    qToBigEndian<quint16>(28, header.data() + 4);
    qToBigEndian<quint16>(1, header.data() + 6);
    qToBigEndian<quint64>(packed.size(), header.data() + 8);
    qToBigEndian<quint64>(toc.size(), header.data() + 16);
    qToBigEndian<quint32>(0, header.data() + 24);
    return header + packed;
}

/// Threads and processes come and go while they are looked at.
QByteArray readIfThere(const QString &path)
{
    QFile file(path);
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

/// The decoder children of this process, which the kernel lists by thread.
std::vector<pid_t> decoders()
{
    std::vector<pid_t> found;
    for (const QString &thread : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QByteArray &child : readIfThere("/proc/self/task/" + thread + "/children").split(' ')) {
            if (!child.trimmed().isEmpty() && readIfThere("/proc/" + child + "/comm").trimmed() == "velmo-decoder")
                found.push_back(child.toInt());
        }
    }
    return found;
}

/// Clock ticks that a process has spent on the processor.
long busyTicksOf(pid_t process)
{
    const QByteArray status = readIfThere("/proc/" + QByteArray::number(process) + "/stat");
    const QList<QByteArray> fields = status.mid(status.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLong() + fields[12].toLong() : 0;
}

/// Waits, within a generous guard, until a decoder child has worked for a while, and gives it.
pid_t busyDecoder()
{
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         std::chrono::steady_clock::now() < end; std::this_thread::yield()) {
        for (const pid_t decoder : decoders()) {
            if (busyTicksOf(decoder) >= 50)
                return decoder;
        }
    }
    return -1;
}

bool hasChildren()
{
    return waitpid(-1, nullptr, WNOHANG) != -1;
}

/// Lets the decoder misbehave, as the test asks, for archives whose names hold "faulty".
class Fault
{
public:
    explicit Fault(const char *kind) { setenv("VELMO_DECODER_FAULT", (std::string(kind) + ":faulty").c_str(), 1); }
    ~Fault() { unsetenv("VELMO_DECODER_FAULT"); }
};

} // namespace

TEST(Decoder, AStopEndsADecoderThatNeverComesBack)
{
    writeFile("loop.xar", loopingXar());
    shell("seq 1000 >numbers; 7zz a -m0=PPMd faulty.7z numbers >/dev/null");
    // libarchive inside one header, and 7zz listing a format that only it reads.
    for (const bool isLibArchive : {true, false}) {
        std::optional<Fault> fault;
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
            const Fault fault(kind == std::string("kill") ? "hang" : kind);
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
