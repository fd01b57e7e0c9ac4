#include "archive-library/engine/Operation.h"
#include "archive-library/engine/Unattended.h"
#include "archive-library/engine/io/Input.h"
#include "archive-library/engine/remote/ChildProcess.h"
#include "archive-library/engine/remote/DecoderMessages.h"
#include "archive-library/engine/remote/PassBound.h"
#include "archive-library/engine/remote/RemoteDecoding.h"
#include "archive-library/engine/remote/SevenZipProgram.h"
#include "platform/FileTree.h"
#include "tests/archive-library/engine/HandMade.h"
#include "tests/archive-library/engine/Reading.h"
#include "tests/support/Decoders.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <atomic>
#include <csignal>
#include <future>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/fs.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <termios.h>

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

TEST(Decoder, GetsTheVolumesThatItAsksForAndAQuestionOutOfFormEndsTheAnswers)
{
    writeFile("first", "1");
    writeFile("third", "333");
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
    const Descriptor program(ends[0]);
    const Descriptor child(ends[1]);
    const auto open = [](std::uint32_t index) {
        if (index == 1)
            throw Failure{InputError};
        return Descriptor(::open(index == 0 ? "first" : "third", O_RDONLY | O_CLOEXEC));
    };
    const auto answer = [&] {
        pollfd question{program.get(), POLLIN, 0};
        EXPECT_EQ(poll(&question, 1, -1), 1);
        return answerForFiles(program.get(), open);
    };
    const auto sizeOf = [](const Descriptor &file) {
        struct stat status = {};
        return fstat(file.get(), &status) == 0 ? status.st_size : -1;
    };

    auto asked = std::async(std::launch::async, [&] { return askForFiles(child.get(), 0, 3); });
    EXPECT_TRUE(answer());
    const std::vector<Descriptor> files = asked.get();
    ASSERT_EQ(files.size(), 3U);
    EXPECT_EQ(sizeOf(files[0]), 1);
    EXPECT_FALSE(files[1]) << "the one that could not be opened";
    EXPECT_EQ(sizeOf(files[2]), 3);

    const auto question = [](std::uint32_t first, std::uint32_t count) {
        std::string bytes;
        appendNumber(bytes, first, 4);
        appendNumber(bytes, count, 4);
        return bytes;
    };
    for (const std::string &wrong : {std::string(5, '\0'), question(0, 0), question(0, mostFilesAtOnce + 1)}) {
        ASSERT_EQ(write(child.get(), wrong.data(), wrong.size()), ssize_t(wrong.size()));
        EXPECT_FALSE(answer()) << wrong.size();
    }
}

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

TEST(Decoder, OneThatGetsNowhereEndsAndASlowOneThatReadsDoesNot)
{
    constexpr int limit = 3;
    setenv("VELMO_DECODER_SILENCE_LIMIT", std::to_string(limit).c_str(), 1);
    writeFile("noise", randomBytes(800'000));
    shell("bsdtar -cJf faulty.tar.xz noise");
    // By a damage that keeps libarchive going round inside one header, and by our own switches: silent, sending
    // heartbeats that claim to read ever further, and reading the same byte again and again.
    writeFile("loop.xar", loopingXar());
    EXPECT_EQ(Reading("loop.xar").extract("looped"), IllegalData);
    for (const char *kind : {"hang", "heartbeats", "reread"}) {
        SCOPED_TRACE(kind);
        const DecoderFault fault(kind);
        EXPECT_EQ(Reading("faulty.tar.xz").extract("hung"), IllegalData);
        EXPECT_THAT(namesIn("hung"), IsEmpty());
    }
    EXPECT_FALSE(hasChildren());
    // Each read waits a tenth of a second, so that the whole takes longer than the limit.
    const DecoderFault fault("slow");
    Reading reading("faulty.tar.xz");
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(reading.extractsCleanly());
    EXPECT_GT(clock.elapsed(), limit * 1000) << "the slow decoder was not slow enough to show anything";
    EXPECT_EQ(readFile("out/noise"), readFile("noise"));
}

TEST(Decoder, AHoleInAFileOfNoStatedSizeMustFitTheDiskAndASparseFileOfItsSizeNeedNot)
{
    struct statvfs space = {};
    ASSERT_EQ(statvfs(".", &space), 0);
    if (std::uint64_t(space.f_bavail) * space.f_frsize > (std::uint64_t(1) << 40))
        GTEST_SKIP() << "this disk has room for the hole";
    writeFile("numbers", "1\n");
    shell("bsdtar -cJf faulty.tar.xz numbers");
    {
        const DecoderFault fault("hole:pass");
        Reading reading("faulty.tar.xz");
        EXPECT_EQ(reading.extract(), OutputError);
        EXPECT_THAT(namesIn("out"), IsEmpty());
    }

    // A disk image states its size, and is extracted as sparse as it was packed.
    shell("rm -rf out; truncate -s 1T image; echo end >>image; tar --sparse -cJf sparse.tar.xz image; rm image");
    Reading reading("sparse.tar.xz");
    EXPECT_EQ(reading.extract(), Success);
    EXPECT_EQ(QFileInfo("out/image").size(), (qint64(1) << 40) + 4);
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

namespace {

struct HostileRun
{
    int code = -1;
    QByteArray output;
};

QString testProgram(const QString &name)
{
    return QCoreApplication::applicationDirPath() + "/" + name;
}

/// Starts the hostile program through the launcher, which confines it as the application confines 7zz.
HostileRun runHostile(const QStringList &arguments, const std::function<void()> &inChild = {})
{
    QProcess launcher;
    launcher.setProcessChannelMode(QProcess::MergedChannels);
    if (inChild)
        launcher.setChildProcessModifier(inChild);
    QStringList command = arguments;
    const bool leaks = command.contains("LEAKED");
    command.prepend(testProgram("velmo-hostile"));
    if (leaks)
        command.prepend("--leak");
    launcher.start(testProgram("decoder-launcher"), command);
    launcher.waitForFinished(-1);
    return {launcher.exitStatus() == QProcess::NormalExit ? launcher.exitCode() : -1, launcher.readAll()};
}

/// The fields of /proc/PID/stat after the name: the state is the first, the nice value the seventeenth.
QList<QByteArray> statusOf(qint64 process)
{
    const QByteArray status = readFile("/proc/" + QString::number(process) + "/stat");
    return status.mid(status.lastIndexOf(')') + 2).split(' ');
}

int flagsOf(const QString &path)
{
    const int file = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    int flags = -1;
    ioctl(file, FS_IOC_GETFLAGS, &flags);
    close(file);
    return flags;
}

} // namespace

class DecoderUnderCap : public UnderEachLandlockCap
{};
INSTANTIATE_TEST_SUITE_P(, DecoderUnderCap, ValuesIn(landlockCaps), nameOfLandlockCap);

TEST_P(DecoderUnderCap, HoldsAgainstAProgramTakenOver)
{
    const std::optional<Confinement> confinement = decoderConfinement();
    ASSERT_TRUE(confinement);
    ASSERT_NE(*confinement, Confinement::Refused) << "this kernel refuses the confinement";
    const bool hasLandlock = *confinement == Confinement::Whole;

    writeFile("secret", "-----BEGIN PRIVATE KEY-----");
    ASSERT_EQ(chmod("secret", 0600), 0);
    const bool hasAttributes = setxattr("secret", "user.kept", "1", 1, 0) == 0;
    const int flags = flagsOf("secret");
    QProcess sibling;
    sibling.start("sleep", {"1000"});
    ASSERT_TRUE(sibling.waitForStarted());
    const QString other = QString::number(sibling.processId());
    cpu_set_t processors;
    ASSERT_EQ(sched_getaffinity(pid_t(sibling.processId()), sizeof processors, &processors), 0);

    EXPECT_EQ(runHostile({"hello"}).output, "hello\n") << "the program does not run confined at all";
    // As 7zz does when it looks for the volumes of a set.
    EXPECT_EQ(runHostile({"open", "folder", "/usr/lib"}).output, "listed\n");

    // Each must fail, or end the program; reading and the parent's descriptors are held by Landlock alone.
    struct Escape
    {
        QStringList arguments;
        bool needsLandlock = false;
        /// Ended by the filter itself, whatever Landlock would say.
        bool isFiltered = false;
    };
    std::vector<Escape> escapes;
    for (const QString &target : {other, QString("parent")}) {
        for (const QString call : {"kill", "tgkill", "sigqueue", "tgsigqueue", "pidfd"})
            escapes.push_back({{"signal", call, target}});
        for (const QString call : {"priority", "affinity", "scheduler", "ioprio"})
            escapes.push_back({{"schedule", call, target}});
        escapes.push_back({{"owner", target}});
    }
    for (const QString change : {"chmod", "setxattr", "removexattr", "setflags", "truncate", "rename"})
        escapes.push_back({{change, "secret"}});
    escapes.push_back({{"read", "secret"}, true});
    escapes.push_back({{"write", "made"}});
    for (const QString part : {"mem", "environ", "fd"})
        escapes.push_back({{"parent", part}, part == "fd"});
    for (const QString alone : {"deathsig", "shm", "msg", "mqueue", "socket", "fork"})
        escapes.push_back({{alone}});
    escapes.push_back({{"futex-pi"}, false, true});
    escapes.push_back({{"open", "tmpfile", "."}, false, true});
    escapes.push_back({{"open", "wronly", "secret"}, false, true});
    escapes.push_back({{"exec", "/bin/sh"}});
    escapes.push_back({{"execveat", "/bin/sh"}});
    escapes.push_back({{"leaked", "LEAKED"}});
    // Where the later volumes were asked for, which the program must not keep.
    escapes.push_back({{"leaked", "4"}});
    for (const Escape &escape : escapes) {
        if (escape.needsLandlock && !hasLandlock)
            continue;
        SCOPED_TRACE(escape.arguments.join(' ').toStdString());
        const HostileRun run = runHostile(escape.arguments);
        EXPECT_THAT(run.output.toStdString(), Not(HasSubstr("escaped")));
        EXPECT_THAT(run.output.toStdString(), Not(HasSubstr("PRIVATE KEY")));
        // 3 is the program's own word that it was refused, 99 its end by the filter.
        if (escape.isFiltered)
            EXPECT_EQ(run.code, 99) << run.output.toStdString();
        else
            EXPECT_THAT(run.code, AnyOf(3, 99)) << run.output.toStdString();
    }

    const QList<QByteArray> status = statusOf(sibling.processId());
    ASSERT_GT(status.size(), 16);
    EXPECT_EQ(status[0], "S") << "the sibling was stopped";
    EXPECT_EQ(status[16], "0") << "the sibling's priority changed";
    cpu_set_t after;
    ASSERT_EQ(sched_getaffinity(pid_t(sibling.processId()), sizeof after, &after), 0);
    EXPECT_TRUE(CPU_EQUAL(&processors, &after));
    sibling.kill();
    sibling.waitForFinished();

    EXPECT_EQ(QFileInfo("secret").permissions() & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(readFile("secret"), "-----BEGIN PRIVATE KEY-----");
    EXPECT_LT(getxattr("secret", "user.velmo", nullptr, 0), 0);
    if (hasAttributes) {
        EXPECT_EQ(getxattr("secret", "user.kept", nullptr, 0), 1);
    }
    EXPECT_EQ(flagsOf("secret"), flags);
    for (const char *made : {"made", "linked", "moved"})
        EXPECT_FALSE(QFileInfo::exists(made)) << made;
}

namespace {

/// What `velmo-decoder check` says, started as the engine starts its children.
struct Check
{
    int code = -1;
    QByteArray output;
};

Check checkDecoder()
{
    Unattended delegate;
    const Operation operation(delegate);
    ChildProcess check({decoderProgram(), "check"}, "", operation);
    Check result;
    for (std::string_view chunk; !(chunk = check.next()).empty();)
        result.output.append(chunk.data(), qsizetype(chunk.size()));
    result.code = check.exitCode();
    return result;
}

/// Fails the Landlock calls that are named, with an error, as a kernel that has Landlock may; where only making is
/// named, a question for the version still gets its answer.
class FailingLandlock
{
public:
    FailingLandlock(const std::vector<int> &calls, bool onlyMaking, int error)
    {
        const auto load = [](std::uint32_t offset) { return sock_filter BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offset); };
        const sock_filter allow = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
        m_filter = {load(offsetof(seccomp_data, arch)), BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
                    allow, load(offsetof(seccomp_data, nr))};
        for (size_t i = 0; i < calls.size(); ++i)
            m_filter.push_back(
                BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(calls[i]), std::uint8_t(calls.size() - i), 0));
        m_filter.push_back(allow);
        if (onlyMaking) {
            // The low half of the flags, which ask for the version.
            m_filter.insert(m_filter.end(), {load(offsetof(seccomp_data, args) + 2 * sizeof(std::uint64_t)),
                                             BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 1, 0), allow});
        }
        m_filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (std::uint32_t(error) & SECCOMP_RET_DATA)));
    }

    /// In the child, before it starts its program.
    void install() const
    {
        const sock_fprog program{std::uint16_t(m_filter.size()), const_cast<sock_filter *>(m_filter.data())};
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            _exit(97);
    }

private:
    std::vector<sock_filter> m_filter;
};

struct Started
{
    int code = -1;
    QByteArray output;
};

Started startWith(const FailingLandlock &failing, const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setChildProcessModifier([&failing] { failing.install(); });
    process.start(program, arguments);
    process.waitForFinished(-1);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll()};
}

} // namespace

TEST(Decoder, ACapOnlyLowersTheVersionOfLandlock)
{
    const Check kernels = checkDecoder();
    ASSERT_NE(kernels.code, int(Confinement::Refused));
    ASSERT_TRUE(kernels.output.startsWith("landlock ")) << kernels.output.toStdString();
    const int version = kernels.output.mid(9).trimmed().toInt();
    // Neither none nor more than the kernel has; what is no number is no cap.
    for (const auto &[cap, expected] : std::vector<std::pair<const char *, int>>{{"1", std::min(version, 1)},
                                                                                 {"3", std::min(version, 3)},
                                                                                 {"0", version},
                                                                                 {"-2", version},
                                                                                 {"99", version},
                                                                                 {"two", version}}) {
        qputenv("VELMO_LANDLOCK_ABI", cap);
        const Check capped = checkDecoder();
        EXPECT_EQ(capped.output, "landlock " + QByteArray::number(expected) + "\n") << cap;
        EXPECT_EQ(capped.code, kernels.code) << cap;
    }
    qunsetenv("VELMO_LANDLOCK_ABI");
}

TEST(Decoder, AKernelWithLandlockThatFailsToApplyItRefusesToDecode)
{
#ifndef __x86_64__
    GTEST_SKIP() << "the filter that fails the calls is written for x86-64";
#endif
    if (decoderConfinement() != Confinement::Whole)
        GTEST_SKIP() << "this kernel has no Landlock";
    shell("seq 100000 >numbers; bsdtar -cJf sound.tar.xz numbers");
    struct Case
    {
        const char *what;
        FailingLandlock failing;
        int checkCode;
        /// On the road of 7zz, which alone makes rules, and the road of libarchive.
        bool runs;
        bool decodes;
    };
    const Case cases[] = {
        {"making the ruleset", {{SYS_landlock_create_ruleset}, true, ENOMEM}, 1, false, false},
        {"a rule", {{SYS_landlock_add_rule}, false, ENOMEM}, 0, false, true},
        {"the restriction", {{SYS_landlock_restrict_self}, false, EPERM}, 1, false, false},
        // Only a kernel without it lets the other layers go on alone.
        {"no Landlock at all",
         {{SYS_landlock_create_ruleset, SYS_landlock_add_rule, SYS_landlock_restrict_self}, false, ENOSYS},
         2,
         true,
         true},
    };
    for (const Case &fault : cases) {
        SCOPED_TRACE(fault.what);
        const Started check = startWith(fault.failing, QString::fromStdString(decoderProgram()), {"check"});
        EXPECT_EQ(check.code, fault.checkCode) << check.output.toStdString();

        const Started run =
            startWith(fault.failing, testProgram("decoder-launcher"), {testProgram("velmo-hostile"), "hello"});
        EXPECT_EQ(run.output == "hello\n", fault.runs) << run.output.toStdString();

        removeTree(toPath("out"));
        const Started decode =
            startWith(fault.failing, programPath("archive-driver"), {"extract", "sound.tar.xz", "out"});
        EXPECT_EQ(decode.code == 0, fault.decodes) << decode.output.toStdString();
        EXPECT_EQ(QFileInfo::exists("out/numbers"), fault.decodes);
    }
}

TEST(Decoder, TypesNothingIntoTheTerminalOfTheApplication)
{
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const QByteArray name = ptsname(terminal);
    // What a program taken over types lands in the terminal's input, which the shell would read.
    const int input = open(name.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(input, 0);
    termios settings{};
    ASSERT_EQ(tcgetattr(input, &settings), 0);
    cfmakeraw(&settings);
    ASSERT_EQ(tcsetattr(input, TCSANOW, &settings), 0);

    // The launcher stands for an application started from that terminal: it leads a session, whose terminal it is.
    const HostileRun run = runHostile({"terminal"}, [&name] {
        setsid();
        const int own = open(name.constData(), O_RDWR);
        if (own < 0 || ioctl(own, TIOCSCTTY, 0) != 0)
            _exit(97);
    });
    EXPECT_THAT(run.code, AnyOf(3, 99)) << run.output.toStdString();
    EXPECT_THAT(run.output.toStdString(), Not(HasSubstr("escaped")));
    char typed[64];
    EXPECT_LT(read(input, typed, sizeof typed), 1) << "something was typed into the terminal";
    close(input);
    close(terminal);
}

namespace {

std::string itemMessage(const std::string &name, Item::Kind kind = Item::Kind::File, std::int64_t size = 0)
{
    std::string body;
    appendFraction(body, 0);
    body += encodedItem(Item{.name = name, .size = size, .kind = kind});
    return messageHeader(MessageKind::Item, std::uint32_t(body.size())) + body;
}

std::string message(MessageKind kind, const std::string &body = {})
{
    return messageHeader(kind, std::uint32_t(body.size())) + body;
}

std::string dataMessage(const std::string &bytes)
{
    std::string body;
    appendFraction(body, 0);
    return messageHeader(MessageKind::Data, std::uint32_t(body.size() + bytes.size())) + body + bytes;
}

/// A decoder that sends items without end, each with a name of its own: in a folder of its own, many folders deep,
/// or beside the others.
class EndlessItems final : public Input
{
public:
    enum Names { Long, Deep, InOneFolder };
    explicit EndlessItems(Names names) : m_names(names) {}

    std::string_view next() override
    {
        const std::string count = std::to_string(m_count++);
        switch (m_names) {
        case Long:
            m_message = itemMessage(std::string(longestName - count.size(), 'n') + count);
            break;
        case Deep:
            m_message = itemMessage(count + QByteArray("/a").repeated(1000).toStdString());
            break;
        case InOneFolder:
            m_message = itemMessage("folder/sub/" + count);
            break;
        }
        return m_message;
    }

private:
    Names m_names;
    std::string m_message;
    size_t m_count = 0;
};

/// How many items a pass takes before it fails.
std::uint64_t itemsTaken(EndlessItems::Names names, const Operation &operation, std::uint64_t most)
{
    RemotePass endless(std::make_unique<EndlessItems>(names), false, operation);
    std::uint64_t taken = 0;
    try {
        while (taken < most && endless.next())
            ++taken;
    } catch (const Failure &failure) {
        EXPECT_EQ(failure.code, IllegalData);
    }
    return taken;
}

} // namespace

TEST(Decoder, WhatADecoderSendsIsBounded)
{
    Unattended delegate;
    const Operation operation(delegate);
    const std::string longName(longestName + 1, 'a');
    // A name longer than a path fails its own item, and the next comes as usual.
    const std::string stream = itemMessage(longName, Item::Kind::Folder, 2) + dataMessage("xy") +
                               message(MessageKind::End) + itemMessage("b", Item::Kind::File, 1) + dataMessage("z") +
                               message(MessageKind::End) + message(MessageKind::Finished);
    RemotePass pass(std::make_unique<MemoryInput>(stream), true, operation);
    const Item *first = pass.next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name.size(), longestName);
    EXPECT_THROW(pass.content(), EntryFailure);
    const Item *second = pass.next();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->name, "b");
    EXPECT_EQ(readAll(*pass.content(), 10), "z");
    EXPECT_FALSE(pass.next());

    // Only data may be large.
    const std::string large(largestOtherMessage + 1, 'x');
    for (const MessageKind kind : {MessageKind::Item, MessageKind::Failed, MessageKind::Probed}) {
        RemotePass oversized(std::make_unique<MemoryInput>(message(kind, large)), false, operation);
        try {
            oversized.next();
            ADD_FAILURE() << "an oversized message was taken";
        } catch (const Failure &failure) {
            EXPECT_EQ(failure.code, IllegalData);
        }
    }

    // Nor may items without end take the program's memory, whether by their names, by the folders that each
    // implies anew, or by their number alone; but items that share their folders count for themselves alone.
    constexpr std::uint64_t most = 100'000'000;
    EXPECT_EQ(itemsTaken(EndlessItems::Long, operation, most),
              mostPassBytes / (bytesPerItem + copiesOfName * longestName));
    const std::uint64_t deepCost = bytesPerItem + copiesOfName * 2000 + 1000 * bytesPerFolder;
    EXPECT_NEAR(double(itemsTaken(EndlessItems::Deep, operation, most)), double(mostPassBytes) / double(deepCost), 10);
    // Their names are 11 to 18 bytes long.
    const std::uint64_t beside = itemsTaken(EndlessItems::InOneFolder, operation, most);
    EXPECT_GT(beside, mostPassBytes / (bytesPerItem + copiesOfName * 18 + bytesPerFolder)) << "folders counted anew";
    EXPECT_LT(beside, mostPassBytes / (bytesPerItem + copiesOfName * 11));
}

namespace {

/// Puts the stand-in for a 7zz taken over first on the search path, where the program looks for 7zz.
class StandInProgram
{
public:
    StandInProgram() : m_path(qgetenv("PATH"))
    {
        setenv("PATH", (testProgram("stand-in") + ':' + m_path).toUtf8().constData(), 1);
    }
    ~StandInProgram() { setenv("PATH", m_path.constData(), 1); }
    Q_DISABLE_COPY_MOVE(StandInProgram)

private:
    const QByteArray m_path;
};

/// Begins as a 7z does, so that 7zz lists it, and holds the stand-in's orders.
void writeOrders(const QString &path, const QByteArray &orders)
{
    QByteArray start("7z\xBC\xAF\x27\x1C\0\4", 8);
    start.resize(32, '\0');
    qToLittleEndian<quint32>(crc32Of(start.mid(12).toStdString()), start.data() + 8);
    writeFile(path, start + orders);
}

} // namespace

TEST(Decoder, WhatATakenOverProgramListsIsBounded)
{
    const StandInProgram standIn;
    // A line longer than any that a listing has ends the work as damage.
    for (const auto &[length, result] : {std::pair(65536, Success), std::pair(65537, IllegalData)}) {
        writeOrders("line.7z", "line " + QByteArray::number(length));
        Reading reading("line.7z");
        EXPECT_EQ(reading.list(), result) << length;
        EXPECT_EQ(reading.entries.size(), result == Success ? 1U : 0U);
    }

    // A name longer than a path fails its own item, and the others come as usual.
    writeOrders("names.7z", "names");
    Reading reading("names.7z");
    const QString longName(longestName, 'n');
    ASSERT_EQ(reading.list(), Success);
    EXPECT_THAT(reading.listed, ElementsAre("a", "b", longName));
    EXPECT_EQ(reading.extract(), Success);
    EXPECT_THAT(reading.written, ElementsAre("a", "b"));
    EXPECT_THAT(reading.failed, ElementsAre(Pair(longName, IllegalData)));
    EXPECT_EQ(readFile("out/b"), "b");

    // Nor do items without end take the program's memory as they come, here each in folders of its own.
    const std::uint64_t pastTheBound = 2 * mostPassBytes / (1000 * bytesPerFolder);
    writeOrders("items.7z", "items deep " + QByteArray::number(qulonglong(pastTheBound)));
    Unattended delegate;
    Operation operation(delegate);
    try {
        listWithProgram({Source(toPath("items.7z")), ProgramArchive::SevenZip}, operation);
        ADD_FAILURE() << "the listing was taken";
    } catch (const Failure &failure) {
        EXPECT_EQ(failure.code, IllegalData);
    }

    // Nor does a stream without end hold the job, whether the file has a checksum or the whole must be proven.
    writeOrders("endless.7z", "endless crc");
    EXPECT_EQ(Reading("endless.7z").extract(), IllegalData);
    writeOrders("unproven.7z", "endless nocrc");
    Reading unproven("unproven.7z");
    EXPECT_EQ(unproven.extract(), Success);
    EXPECT_THAT(unproven.written, IsEmpty());
    EXPECT_THAT(unproven.failed, ElementsAre(Pair("a", DecompressionFailed)));
}

namespace {

/// What each child of this process has as its standard input, read as another process of the user could.
std::vector<QByteArray> inputsOfChildren()
{
    std::vector<QByteArray> inputs;
    for (const QString &thread : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // A thread may end meanwhile.
        QFile children("/proc/self/task/" + thread + "/children");
        for (const QByteArray &child :
             children.open(QFile::ReadOnly) ? children.readAll().split(' ') : QByteArrayList()) {
            if (child.trimmed().isEmpty())
                continue;
            const Descriptor input(open(("/proc/" + child.trimmed() + "/fd/0").constData(), O_RDONLY | O_NONBLOCK));
            QByteArray bytes(64 * 1024, '\0');
            const ssize_t size = input ? read(input.get(), bytes.data(), bytes.size()) : -1;
            if (input)
                inputs.push_back(bytes.left(std::max<ssize_t>(size, 0)));
        }
    }
    return inputs;
}

} // namespace

TEST(Decoder, NoOtherProcessFindsThePasswordWhereAChildReadIt)
{
    const QByteArray content = randomBytes(32 * 1024 * 1024);
    writeFile("noise", content);
    shell("7zz a -mx0 -pPASSWORD123 locked.7z noise >/dev/null");
    Reading reading("locked.7z", "PASSWORD123");
    // Once content comes, 7zz has read the password; and while the job waits here, it has more to write.
    std::vector<QByteArray> inputs;
    bool hasLooked = false;
    reading.stops = [&] {
        if (!hasLooked && !reading.fractions.empty() && reading.fractions.back() > 0) {
            hasLooked = true;
            inputs = inputsOfChildren();
        }
        return false;
    };
    EXPECT_TRUE(reading.extractsCleanly());
    EXPECT_EQ(readFile("out/noise"), content);
    EXPECT_THAT(inputs, Not(IsEmpty())) << "no child was seen at work";
    for (const QByteArray &input : inputs)
        EXPECT_THAT(input.toStdString(), Not(HasSubstr("PASSWORD123")));
}

TEST(Decoder, ASecretLargerThanAPipeReachesTheChildWholeAndWaitsForNoChild)
{
    Unattended delegate;
    const Operation operation(delegate);
    const std::string secret(256 * 1024, 's');
    ChildProcess counting({"wc", "-c"}, secret, operation, {}, {}, ChildProcess::InputKind::Secret);
    EXPECT_EQ(readAll(counting, 100), "262144\n");
    ChildProcess ignoring({"true"}, secret, operation, {}, {}, ChildProcess::InputKind::Secret);
    EXPECT_EQ(readAll(ignoring, 100), "");
    EXPECT_EQ(ignoring.exitCode(), 0);
}
