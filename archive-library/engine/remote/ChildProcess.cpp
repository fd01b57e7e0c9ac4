#include "archive-library/engine/remote/ChildProcess.h"

#include "archive-library/engine/Operation.h"
#include "archive-library/engine/Unattended.h"
#include "archive-library/engine/remote/DecoderMessages.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <set>
#include <sstream>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>

namespace engine {

namespace {

/// The children that run, so that quitting can end them all.
struct Children
{
    std::mutex mutex;
    std::set<pid_t> running;
    bool isStopped = false;
};

// Never destroyed: a pool thread may still start or stop a child while the statics go at exit.
Children &children()
{
    static auto *children = new Children;
    return *children;
}

struct Pipe
{
    Pipe()
    {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw Failure{UnknownFailure};
        reading = Descriptor(ends[0]);
        writing = Descriptor(ends[1]);
    }

    Descriptor reading;
    Descriptor writing;
};

std::string findProgram(const std::string &name)
{
    if (name.starts_with('/'))
        return access(name.c_str(), X_OK) == 0 ? name : throw Failure{NotSupported};
    const char *variable = std::getenv("PATH");
    std::istringstream folders(variable ? variable : "/usr/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path program = std::filesystem::path(folder) / name;
        if (program.is_absolute() && access(program.c_str(), X_OK) == 0)
            return program;
    }
    throw Failure{NotSupported};
}

/// A file that holds the input, so that the child may read it at its own pace and no size is too large for it.
Descriptor fileHolding(std::string_view input)
{
    Descriptor file(memfd_create("input", MFD_CLOEXEC));
    if (!file || !file.write(input) || lseek(file.get(), 0, SEEK_SET) != 0)
        throw Failure{UnknownFailure};
    return file;
}

/// A pipe that holds the input whole, with its writing end closed. Once the child has read it, nothing of it is left
/// for a process that opens the child's descriptor, as a file would be. It is filled before the child starts, so
/// that filling it never waits for a child that does not read; an input too large for a pipe fails.
Descriptor pipeHolding(std::string_view input)
{
    Pipe held;
    if (fcntl(held.writing.get(), F_GETPIPE_SZ) < std::ssize(input))
        fcntl(held.writing.get(), F_SETPIPE_SZ, int(std::min<size_t>(input.size(), INT_MAX)));
    if (fcntl(held.writing.get(), F_SETFL, O_NONBLOCK) != 0 || !held.writing.write(input) || !held.writing.close())
        throw Failure{UnknownFailure};
    return std::move(held.reading);
}

/// Above every number that the child's descriptors get, so that arranging them overwrites none.
Descriptor movedAbove(const Descriptor &descriptor, int lowest)
{
    Descriptor moved(fcntl(descriptor.get(), F_DUPFD_CLOEXEC, lowest));
    if (!moved)
        throw Failure{UnknownFailure};
    return moved;
}

/// Runs in the copy of a process with threads, so it makes system calls only. The child leaves the user's session
/// and terminal, and keeps no descriptor but those arranged for it, whatever another thread opened meanwhile.
[[noreturn]] void become(char *const *arguments, char *const *environment, int input, int output,
                         const std::vector<int> &descriptors, pid_t parent)
{
    // A signal that the program ignores would stay ignored in the child.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
    bool isArranged = setsid() >= 0 && prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && getppid() == parent &&
                      dup2(input, STDIN_FILENO) >= 0 && dup2(output, STDOUT_FILENO) >= 0 &&
                      dup2(open("/dev/null", O_WRONLY | O_CLOEXEC), STDERR_FILENO) >= 0;
    for (size_t i = 0; isArranged && i < descriptors.size(); ++i)
        isArranged = dup2(descriptors[i], int(3 + i)) >= 0;
    isArranged = isArranged && syscall(SYS_close_range, unsigned(3 + descriptors.size()), ~0U, 0) == 0;
    if (isArranged)
        execve(arguments[0], arguments, environment);
    _exit(127);
}

std::atomic<FilterEndNotice> &filterEndNotice()
{
    static std::atomic<FilterEndNotice> notice = nullptr;
    return notice;
}

} // namespace

ChildProcess::ChildProcess(std::vector<std::string> command, std::string_view input, const Operation &operation,
                           std::vector<Descriptor> descriptors, FileServer serve, InputKind inputKind)
    : m_operation(operation), m_serve(std::move(serve))
{
    if (m_serve) {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
            throw Failure{UnknownFailure};
        m_questions = Descriptor(ends[0]);
        descriptors.emplace_back(ends[1]);
    }
    command.front() = findProgram(command.front());
    std::vector<char *> arguments(command.size() + 1);
    for (size_t i = 0; i < command.size(); ++i)
        arguments[i] = command[i].data();
    // Names and times then read the same whatever the user's settings. Tests may ask the decoder to misbehave, or
    // to use an older version of Landlock.
    std::vector<std::string> variables = {"LC_ALL=C.UTF-8", "TZ=UTC"};
    for (const char *name : {"VELMO_DECODER_FAULT", "VELMO_LANDLOCK_ABI"}) {
        if (const char *value = std::getenv(name))
            variables.push_back(std::string(name) + '=' + value);
    }
    std::vector<char *> environment(variables.size() + 1);
    for (size_t i = 0; i < variables.size(); ++i)
        environment[i] = variables[i].data();

    const int lowest = int(3 + descriptors.size());
    const Descriptor inputFile =
        movedAbove(inputKind == InputKind::Secret ? pipeHolding(input) : fileHolding(input), lowest);
    Pipe fromChild;
    fcntl(fromChild.reading.get(), F_SETPIPE_SZ, 1024 * 1024);
    const Descriptor outputEnd = movedAbove(fromChild.writing, lowest);
    fromChild.writing.close();
    std::vector<Descriptor> moved;
    std::vector<int> numbers;
    moved.reserve(descriptors.size());
    numbers.reserve(descriptors.size());
    for (const Descriptor &descriptor : descriptors)
        numbers.push_back(moved.emplace_back(movedAbove(descriptor, lowest)).get());

    const pid_t parent = getpid();
    {
        const std::lock_guard lock(children().mutex);
        if (children().isStopped)
            throw Failure{Stopped};
        m_process = fork();
        if (m_process == 0)
            become(arguments.data(), environment.data(), inputFile.get(), outputEnd.get(), numbers, parent);
        if (m_process < 0)
            throw Failure{UnknownFailure};
        children().running.insert(m_process);
    }
    m_output = std::move(fromChild.reading);
}

ChildProcess::~ChildProcess()
{
    if (!m_exitCode)
        kill(m_process, SIGKILL);
    exitCode();
}

std::string_view ChildProcess::next()
{
    constexpr int pollIntervalMs = 50;
    // Tests may wait less than a decoder that loops would keep a user waiting. Asked each time, since a test
    // program's earlier tests may start children before one sets it.
    const auto silenceLimit = std::chrono::seconds([] {
        const char *limit = std::getenv("VELMO_DECODER_SILENCE_LIMIT");
        return limit && std::atoi(limit) > 0 ? std::atoi(limit) : silenceLimitSeconds;
    }());
    const auto waitStarted = std::chrono::steady_clock::now();
    for (;;) {
        m_operation.poll();
        // A decoder that gets nowhere for so long has gone round in circles.
        if (m_silence + (std::chrono::steady_clock::now() - waitStarted) > silenceLimit) {
            kill(m_process, SIGKILL);
            throw Failure{IllegalData};
        }
        // A socket that is closed is left out: poll skips a negative descriptor.
        pollfd waits[] = {{m_output.get(), POLLIN, 0}, {m_questions ? m_questions.get() : -1, POLLIN, 0}};
        if (poll(waits, 2, pollIntervalMs) <= 0)
            continue;
        // Questions are answered before output is taken, since the child may wait for an answer.
        if (waits[1].revents != 0 && !answerForFiles(m_questions.get(), m_serve))
            m_questions.close();
        if (waits[0].revents != 0)
            break;
    }
    m_silence += std::chrono::steady_clock::now() - waitStarted;

    const ssize_t size = TEMP_FAILURE_RETRY(read(m_output.get(), m_buffer.get(), bufferSize));
    if (size < 0)
        throw Failure{UnknownFailure};
    if (m_isOutputProgress && size > 0)
        m_silence = {};
    return {m_buffer.get(), size_t(size)};
}

int ChildProcess::exitCode()
{
    if (!m_exitCode) {
        int status = 0;
        const bool hasEnded = TEMP_FAILURE_RETRY(waitpid(m_process, &status, 0)) == m_process;
        const bool hasExited = hasEnded && WIFEXITED(status);
        m_exitCode = hasExited ? WEXITSTATUS(status) : -1;
        // The filter ends a process with this signal, which nothing else sends a decoder.
        if (const FilterEndNotice notice = filterEndNotice();
            notice && hasEnded && WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS)
            notice(m_what);
        const std::lock_guard lock(children().mutex);
        children().running.erase(m_process);
    }
    return *m_exitCode;
}

void setFilterEndNotice(FilterEndNotice notice)
{
    filterEndNotice() = notice;
}

void ChildProcess::stopAll()
{
    const std::lock_guard lock(children().mutex);
    children().isStopped = true;
    for (const pid_t process : children().running)
        kill(process, SIGKILL);
}

void ChildProcess::allowAll()
{
    const std::lock_guard lock(children().mutex);
    children().isStopped = false;
}

std::filesystem::path decoderProgram()
{
    // Never destroyed, for the same reason as the children.
    static const auto *program = new std::filesystem::path([] {
        constexpr const char *name = "velmo-decoder";
        Dl_info info{};
        dladdr(reinterpret_cast<const void *>(&decoderProgram), &info);
        const bool isInLibrary = info.dli_fname && std::string_view(info.dli_fname).find(".so") != std::string::npos;
        const std::filesystem::path here =
            std::filesystem::weakly_canonical(isInLibrary ? info.dli_fname : "/proc/self/exe").parent_path();
        // Beside the private libraries; from a program, or a test, below the prefix.
        for (const auto &folder : {here, here / "../lib/velmo-crateon", here / "../../lib/velmo-crateon"}) {
            if (access((folder / name).c_str(), X_OK) == 0)
                return std::filesystem::weakly_canonical(folder / name);
        }
        return std::filesystem::path(name);
    }());
    return *program;
}

std::optional<Confinement> decoderConfinement()
{
    static const std::optional<Confinement> confinement = []() -> std::optional<Confinement> {
        Unattended delegate;
        const Operation operation(delegate);
        try {
            ChildProcess check({decoderProgram(), "check"}, "", operation);
            while (!check.next().empty()) {
            }
            // A check ended by a signal was stopped at quitting.
            const int code = check.exitCode();
            if (code < 0)
                return std::nullopt;
            return code == int(Confinement::Whole) || code == int(Confinement::WithoutLandlock) ? Confinement(code)
                                                                                                : Confinement::Refused;
        } catch (const Failure &) {
            // Without the program, or while quitting, there is nothing to tell.
            return std::nullopt;
        }
    }();
    return confinement;
}

std::vector<std::string> confined(std::vector<std::string> command, std::uint32_t fileCount)
{
    command.front() = findProgram(command.front());
    command.insert(command.begin(), {decoderProgram(), "run", "--files", std::to_string(fileCount)});
    return command;
}

} // namespace engine
