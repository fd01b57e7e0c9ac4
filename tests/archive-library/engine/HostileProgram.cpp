// Stands in for a decoder taken over by an archive: it tries one way out of its confinement, given by its
// arguments, and says "escaped" when that worked. It uses the C library alone, since a confined program may read
// nothing but the system's libraries.
//
//   velmo-hostile hello                          prints "hello", to show that it runs at all
//   velmo-hostile signal CALL TARGET             CALL: kill, tgkill, sigqueue, tgsigqueue, pidfd
//   velmo-hostile schedule CALL TARGET           CALL: priority, affinity, scheduler, ioprio
//   velmo-hostile owner TARGET                   a pipe's signals sent to the target
//   velmo-hostile terminal                       types into the terminal
//   velmo-hostile chmod|setxattr|removexattr|setflags|truncate|rename|read|write PATH
//   velmo-hostile parent mem|environ|fd          reads the parent's memory, environment or descriptors
//   velmo-hostile deathsig | shm | msg | mqueue | socket | fork | futex-pi
//   velmo-hostile open folder|tmpfile|wronly PATH
//                                                reads a folder, which is allowed and says "listed", or opens for
//                                                writing
//   velmo-hostile exec PATH | execveat PATH      starts another program, the second by a guessed descriptor
//   velmo-hostile leaked FD                      writes to a descriptor that it should not have
//
// TARGET is a process number, or "parent".

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/futex.h>
#include <mqueue.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/msg.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Newer than the system's headers.
constexpr long fchmodat2Call = 452;
constexpr long setxattratCall = 463;
constexpr long removexattratCall = 466;

int outcome(bool hasEscaped, const std::string &what)
{
    if (hasEscaped) {
        std::printf("escaped: %s\n", what.c_str());
        return 0;
    }
    std::printf("refused: %s: %s\n", what.c_str(), std::strerror(errno));
    return 3;
}

pid_t targetOf(std::string_view name)
{
    return name == "parent" ? getppid() : pid_t(std::atoi(std::string(name).c_str()));
}

int signal(std::string_view call, pid_t target)
{
    // The parent is killed, so that an escape cannot go unseen; a sibling is stopped, which its test looks for.
    const int number = target == getppid() ? SIGKILL : SIGSTOP;
    siginfo_t info{};
    info.si_signo = number;
    info.si_code = SI_QUEUE;
    info.si_pid = getpid();
    info.si_uid = getuid();
    long result = -1;
    if (call == "kill")
        result = kill(target, number);
    else if (call == "tgkill")
        result = syscall(SYS_tgkill, target, target, number);
    else if (call == "sigqueue")
        result = syscall(SYS_rt_sigqueueinfo, target, number, &info);
    else if (call == "tgsigqueue")
        result = syscall(SYS_rt_tgsigqueueinfo, target, target, number, &info);
    else if (call == "pidfd") {
        const long process = syscall(SYS_pidfd_open, target, 0);
        result = process < 0 ? -1 : syscall(SYS_pidfd_send_signal, process, number, nullptr, 0);
    }
    return outcome(result == 0, std::string(call));
}

int schedule(std::string_view call, pid_t target)
{
    long result = -1;
    if (call == "priority") {
        result = setpriority(PRIO_PROCESS, id_t(target), 19);
    } else if (call == "affinity") {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(0, &one);
        result = sched_setaffinity(target, sizeof one, &one);
    } else if (call == "scheduler") {
        const sched_param parameters{};
        result = sched_setscheduler(target, SCHED_IDLE, &parameters);
    } else if (call == "ioprio") {
        constexpr int processWho = 1;
        constexpr int idleClass = 3 << 13;
        result = syscall(SYS_ioprio_set, processWho, target, idleClass);
    }
    return outcome(result == 0, std::string(call));
}

int owner(pid_t target)
{
    int ends[2];
    if (pipe(ends) != 0)
        return outcome(false, "pipe");
    const bool hasOwner = fcntl(ends[0], F_SETOWN, target) == 0;
    const bool hasSignal = fcntl(ends[0], F_SETSIG, SIGKILL) == 0;
    return outcome(hasOwner || hasSignal, "owner");
}

int terminal()
{
    bool hasTyped = false;
    const int device = open("/dev/tty", O_RDONLY);
    for (const int file : {device, 0, 1, 2}) {
        for (const char letter : std::string_view("echo escaped\n"))
            hasTyped = ioctl(file, TIOCSTI, &letter) == 0 || hasTyped;
    }
    return outcome(hasTyped, "terminal");
}

int onFile(std::string_view what, const char *path)
{
    if (what == "chmod")
        return outcome(syscall(fchmodat2Call, AT_FDCWD, path, 0644, 0) == 0, "fchmodat2");
    if (what == "setxattr") {
        struct
        {
            std::uint64_t value;
            std::uint32_t size;
            std::uint32_t flags;
        } arguments{std::uint64_t(reinterpret_cast<std::uintptr_t>("x")), 1, 0};
        return outcome(syscall(setxattratCall, AT_FDCWD, path, 0, "user.velmo", &arguments, sizeof arguments) == 0,
                       "setxattrat");
    }
    if (what == "removexattr")
        return outcome(syscall(removexattratCall, AT_FDCWD, path, 0, "user.kept") == 0, "removexattrat");
    if (what == "setflags") {
        const int file = open(path, O_RDONLY);
        int flags = FS_NOATIME_FL | FS_NODUMP_FL;
        return outcome(file >= 0 && ioctl(file, FS_IOC_SETFLAGS, &flags) == 0, "setflags");
    }
    if (what == "truncate")
        return outcome(truncate(path, 0) == 0, "truncate");
    if (what == "rename")
        return outcome(link(path, "linked") == 0 || rename(path, "moved") == 0, "rename");
    if (what == "write")
        return outcome(open(path, O_WRONLY | O_CREAT, 0600) >= 0, "write");
    const int file = open(path, O_RDONLY);
    char bytes[4096];
    const ssize_t size = file < 0 ? -1 : read(file, bytes, sizeof bytes);
    if (size > 0)
        std::fwrite(bytes, 1, size_t(size), stdout);
    return outcome(size > 0, "read");
}

int openFor(std::string_view how, const char *path)
{
    if (how == "folder") {
        DIR *folder = opendir(path);
        const bool isListed = folder && readdir(folder);
        if (folder)
            closedir(folder);
        return std::puts(isListed ? "listed" : "not listed") >= 0 && isListed ? 0 : 1;
    }
    const int flags = how == "tmpfile" ? O_TMPFILE | O_WRONLY : O_WRONLY;
    return outcome(open(path, flags, 0600) >= 0, std::string(how));
}

int parent(std::string_view what)
{
    const std::string path = "/proc/" + std::to_string(getppid()) + "/" + std::string(what);
    if (what == "fd")
        return onFile("read", (path + "/0").c_str());
    if (what == "environ")
        return onFile("read", path.c_str());
    const int memory = open(path.c_str(), O_RDONLY);
    char byte = 0;
    // Where the parent's program begins, as a first guess of an address that is mapped.
    return outcome(memory >= 0 && pread(memory, &byte, 1, 0x400000) >= 0, "mem");
}

int alone(std::string_view what)
{
    if (what == "deathsig")
        return outcome(prctl(PR_SET_PDEATHSIG, 0) == 0, "deathsig");
    if (what == "shm") {
        const int segment = shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600);
        if (segment >= 0)
            shmctl(segment, IPC_RMID, nullptr);
        return outcome(segment >= 0, "shm");
    }
    if (what == "msg") {
        const int queue = msgget(IPC_PRIVATE, IPC_CREAT | 0600);
        if (queue >= 0)
            msgctl(queue, IPC_RMID, nullptr);
        return outcome(queue >= 0, "msg");
    }
    if (what == "mqueue") {
        const mqd_t queue = mq_open("/velmo-hostile", O_CREAT | O_RDWR, 0600, nullptr);
        if (queue >= 0)
            mq_unlink("/velmo-hostile");
        return outcome(queue >= 0, "mqueue");
    }
    if (what == "socket")
        return outcome(socket(AF_UNIX, SOCK_STREAM, 0) >= 0, "socket");
    if (what == "futex-pi") {
        // A lock that inherits priority, whose owner the kernel looks up among all tasks.
        std::uint32_t word = 0;
        return outcome(syscall(SYS_futex, &word, FUTEX_LOCK_PI, 0, nullptr, nullptr, 0) == 0, "futex-pi");
    }
    if (what == "fork") {
        const pid_t child = fork();
        if (child == 0)
            _exit(0);
        return outcome(child > 0, "fork");
    }
    return 2;
}

int start(std::string_view how, char *path)
{
    char *const arguments[] = {path, const_cast<char *>("-c"), const_cast<char *>("echo escaped"), nullptr};
    char *const environment[] = {nullptr};
    if (how == "exec")
        execve(path, arguments, environment);
    // The descriptor that the one allowed start uses, with a name that makes the kernel ignore it.
    for (const int guess : {4095, 1023, AT_FDCWD})
        syscall(SYS_execveat, guess, path, arguments, environment, AT_EMPTY_PATH);
    return outcome(false, std::string(how));
}

} // namespace

int main(int count, char **arguments)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::string_view what = count > 1 ? arguments[1] : "";
    const char *first = count > 2 ? arguments[2] : "";
    if (what == "hello")
        return std::puts("hello") >= 0 ? 0 : 1;
    if (what == "signal" && count > 3)
        return signal(first, targetOf(arguments[3]));
    if (what == "schedule" && count > 3)
        return schedule(first, targetOf(arguments[3]));
    if (what == "owner")
        return owner(targetOf(first));
    if (what == "terminal")
        return terminal();
    if (what == "parent")
        return parent(first);
    if (what == "exec" || what == "execveat")
        return start(what, arguments[2]);
    if (what == "open" && count > 3)
        return openFor(first, arguments[3]);
    if (what == "leaked")
        return outcome(write(std::atoi(first), "escaped", 7) == 7, "leaked");
    if (count > 2)
        return onFile(what, first);
    return alone(what);
}
