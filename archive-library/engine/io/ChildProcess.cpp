/*
 * Starts a program with its whole input already waiting in a pipe, then gives its output chunk by
 * chunk. Read to the empty chunk before asking for the exit code: that call blocks until the
 * program ends, which a program stuck on a full output pipe never does.
 */
#include "archive-library/engine/io/ChildProcess.h"

#include "archive-library/engine/Operation.h"

#include <csignal>
#include <cstdlib>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>

namespace engine {

namespace {

struct Pipe
{
    Pipe()
    {
        int ends[2];
        // The copies that dup2 makes lack this flag, so a started program keeps just its standard
        // streams. A stray writing end held elsewhere would delay the end of the output.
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
    const char *variable = std::getenv("PATH");
    std::istringstream folders(variable ? variable : "/usr/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path program = std::filesystem::path(folder) / name;
        // Relative and empty folders are passed over: of ":bin:/usr/bin", only the last is tried.
        if (program.is_absolute() && access(program.c_str(), X_OK) == 0)
            return program;
    }
    throw Failure{NotSupported};
}

/// Runs in the copy of a process with threads, so it makes system calls only.
[[noreturn]] void become(char *const *arguments, int input, int output, pid_t parent)
{
    // Names and times then read the same whatever the user's settings.
    const char *const environment[] = {"LC_ALL=C.UTF-8", "TZ=UTC", nullptr};
    // The parent may have died before the death signal was set up, and then none would come; hence
    // the comparison.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && getppid() == parent && dup2(input, STDIN_FILENO) >= 0 &&
        dup2(output, STDOUT_FILENO) >= 0 && dup2(open("/dev/null", O_WRONLY | O_CLOEXEC), STDERR_FILENO) >= 0)
        execve(arguments[0], arguments, const_cast<char *const *>(environment));
    _exit(127);
}

} // namespace

ChildProcess::ChildProcess(std::vector<std::string> command, std::string_view input, const Operation &operation)
    : m_operation(operation)
{
    command.front() = findProgram(command.front());
    // The extra element stays null and ends the list, as execve requires.
    std::vector<char *> arguments(command.size() + 1);
    for (size_t i = 0; i < command.size(); ++i)
        arguments[i] = command[i].data();

    // Written while we still hold the other end, so that a program that exits early cannot raise SIGPIPE.
    Pipe toChild;
    if (!toChild.writing.write(input))
        throw Failure{UnknownFailure};
    toChild.writing.close();

    Pipe fromChild;
    fcntl(fromChild.reading.get(), F_SETPIPE_SZ, 1024 * 1024);
    const pid_t parent = getpid();
    m_process = fork();
    if (m_process < 0)
        throw Failure{UnknownFailure};
    if (m_process == 0)
        become(arguments.data(), toChild.reading.get(), fromChild.writing.get(), parent);
    // Our copy of the writing end closes on return, so the output ends once the program's side is
    // closed.
    m_output = std::move(fromChild.reading);
}

ChildProcess::~ChildProcess()
{
    // Once waited for, the process number may belong to another process, so it is not signalled.
    if (!m_exitCode)
        kill(m_process, SIGKILL);
    exitCode();
}

std::string_view ChildProcess::next()
{
    constexpr int pollIntervalMs = 50;
    pollfd output{m_output.get(), POLLIN, 0};
    do {
        // A timeout or an interrupted wait comes back here; a hang-up counts as ready, and the
        // read then gives zero bytes.
        m_operation.poll();
    } while (poll(&output, 1, pollIntervalMs) <= 0);

    const ssize_t size = TEMP_FAILURE_RETRY(read(m_output.get(), m_buffer.data(), m_buffer.size()));
    if (size < 0)
        throw Failure{UnknownFailure};
    return {m_buffer.data(), size_t(size)};
}

int ChildProcess::exitCode()
{
    // Kept because a process can be waited for only once.
    if (!m_exitCode) {
        int status = 0;
        const bool hasExited = TEMP_FAILURE_RETRY(waitpid(m_process, &status, 0)) == m_process && WIFEXITED(status);
        m_exitCode = hasExited ? WEXITSTATUS(status) : -1;
    }
    return *m_exitCode;
}

} // namespace engine
