#include "archive-library/engine/decoder/Confinement.h"

#include "archive-library/engine/decoder/Landlock.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <vector>

#include <asm/prctl.h>
#include <elf.h>
#include <fcntl.h>
#include <linux/futex.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

// The address and thread sanitizers reserve terabytes of address space for their own bookkeeping, so no limit can
// apply there, and they make calls of their own.
#if defined(__SANITIZE_ADDRESS__)
#define HAS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HAS_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define HAS_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define HAS_THREAD_SANITIZER 1
#endif
#endif

#ifdef HAS_ADDRESS_SANITIZER
// Its leak check at exit runs in a process of its own, which the filter refuses to start; and a fault that it
// reports must end the decoder as the fault itself would, by a signal, not by an exit code that 7zz uses too.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0:abort_on_error=1";
}

extern "C" const char *__ubsan_default_options()
{
    return "abort_on_error=1";
}
#endif

namespace engine {

namespace {

/// A dictionary of 1.5 GB, the largest that packers offer, with room for the decoder and its buffers.
constexpr rlim_t largestAddressSpace = rlim_t(3) << 30;

/// The empty name that the program is started with. A null one would do on newer kernels, but the filter must
/// know the name's address either way, and a wrong guess of it now ends the process.
const char emptyName[] = "";

int startable = -1;

void limit(int resource, rlim_t most)
{
    const rlimit limits{most, most};
    setrlimit(resource, &limits);
}

/// A session of its own, without a terminal, so that nothing can be typed into the user's shell.
bool leaveTheTerminal()
{
    // A process group's leader cannot start a session, as when run by hand from a shell; it can still let go of
    // its terminal.
    if (setsid() < 0) {
        const int terminal = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (terminal >= 0) {
            ioctl(terminal, TIOCNOTTY);
            close(terminal);
        }
    }
    const int terminal = open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0)
        return true;
    close(terminal);
    return false;
}

/// Ends this process with the one that started it; the filter lets nothing undo that.
bool dieWithTheParent()
{
    int signal = 0;
    if (prctl(PR_GET_PDEATHSIG, &signal) != 0)
        return false;
    return signal != 0 || prctl(PR_SET_PDEATHSIG, SIGKILL) == 0;
}

/// Keeps the program at a descriptor number above the limit, which no descriptor opened from now on can have; it
/// closes when the program starts. Every descriptor but the standard ones, the archive, the socket for the later
/// files and that one is closed.
bool keepOnlyArranged(const Allowance &allowance)
{
    const unsigned firstFree = allowance.laterFiles > 0 ? questionDescriptor + 1
                               : allowance.hasArchive   ? archiveDescriptor + 1
                                                        : archiveDescriptor;
    if (!allowance.program)
        return syscall(SYS_close_range, firstFree, ~0U, 0) == 0;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    const rlim_t most = std::min<rlim_t>(files.rlim_max, rlim_t(1) << 16) - 1;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    startable = fcntl(*allowance.program, F_DUPFD_CLOEXEC, int(most));
    if (startable != int(most))
        return false;
    limit(RLIMIT_NOFILE, most);
    return syscall(SYS_close_range, firstFree, unsigned(most) - 1, 0) == 0 &&
           syscall(SYS_close_range, unsigned(most) + 1, ~0U, 0) == 0;
}

/// The loader that the kernel starts a program with, named in its header.
std::string interpreterOf(int program)
{
    Elf64_Ehdr header{};
    if (pread(program, &header, sizeof header, 0) != ssize_t(sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_phentsize != sizeof(Elf64_Phdr))
        return {};
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        if (pread(program, &segment, sizeof segment, off_t(header.e_phoff + i * sizeof segment)) !=
            ssize_t(sizeof segment))
            return {};
        if (segment.p_type != PT_INTERP)
            continue;
        std::string name(std::min<size_t>(segment.p_filesz, 4096), '\0');
        if (pread(program, name.data(), name.size(), off_t(segment.p_offset)) != ssize_t(name.size()))
            return {};
        return name.substr(0, name.find('\0'));
    }
    return {};
}

/// Decoding reads its descriptors and opens no path. A program may read its libraries and the volumes, and execute
/// itself and its loader only.
bool allowPaths(landlock::Ruleset &ruleset, const Allowance &allowance)
{
    if (!allowance.program)
        return true;
    using namespace landlock;
    // By now the program's file is kept at its number above the limit.
    const int program = startable;
    bool isAllowed = ruleset.allow(program, Execute | ReadFile);
    if (const std::string loader = interpreterOf(program); !loader.empty())
        isAllowed = isAllowed && ruleset.allow(loader, Execute | ReadFile);
    for (const char *libraries : {"/usr/lib", "/usr/lib64", "/lib", "/lib64"})
        isAllowed = isAllowed && ruleset.allow(libraries, ReadFile | ReadFolder);
    // The loader's cache, the aliases of locales, and the count of processors that a program sizes its threads by.
    for (const char *file : {"/etc/ld.so.cache", "/usr/share/locale/locale.alias", "/sys/devices/system/cpu/possible",
                             "/sys/devices/system/cpu/online"})
        isAllowed = isAllowed && ruleset.allow(file, ReadFile);
    if (allowance.hasArchive)
        isAllowed = isAllowed && ruleset.allow(archiveDescriptor, ReadFile);
    // Each file is let go of once its rule is made, so that a set of any size fits.
    for (std::uint32_t index = 1; isAllowed && allowance.askForLater && index <= allowance.laterFiles;) {
        const std::vector<Descriptor> files = allowance.askForLater(index, allowance.laterFiles - index + 1);
        if (files.empty())
            return false;
        for (const Descriptor &file : files)
            isAllowed = isAllowed && (!file || ruleset.allow(file.get(), ReadFile));
        index += std::uint32_t(files.size());
    }
    return isAllowed;
}

/// A call that the filter allows, where each comparison holds.
struct Call
{
    int number;
    std::vector<scmp_arg_cmp> bounds = {};
};

/// The low 32 bits of an argument that the kernel takes as an int.
scmp_arg_cmp intIs(unsigned argument, scmp_datum_t value)
{
    return SCMP_CMP64(argument, SCMP_CMP_MASKED_EQ, 0xffffffff, value);
}

/// A futex operation, private or shared, with either clock.
scmp_arg_cmp futexOperationIs(scmp_datum_t operation)
{
    return SCMP_A1(SCMP_CMP_MASKED_EQ, 0xffffffff & ~scmp_datum_t(FUTEX_PRIVATE_FLAG | FUTEX_CLOCK_REALTIME),
                   operation);
}

/// What decoding needs, found by tracing the decoders over every format, password and volume set: reading and
/// writing the descriptors it has, memory, its own threads' waits and signals, and ending.
std::vector<Call> decodingCalls()
{
    return {
        {SCMP_SYS(read)},
        {SCMP_SYS(pread64)},
        {SCMP_SYS(write)},
        {SCMP_SYS(writev)},
        {SCMP_SYS(lseek)},
        {SCMP_SYS(close)},
        {SCMP_SYS(fstat)},
        {SCMP_SYS(newfstatat)},
        {SCMP_SYS(brk)},
        {SCMP_SYS(mmap)},
        {SCMP_SYS(munmap)},
        {SCMP_SYS(mremap)},
        {SCMP_SYS(mprotect)},
        {SCMP_SYS(madvise)},
        // The waits and wakes of the C library's threads, locks and semaphores. Locks that inherit priority reach
        // tasks outside, and none of the decoders requeues.
        {SCMP_SYS(futex), {futexOperationIs(FUTEX_WAIT)}},
        {SCMP_SYS(futex), {futexOperationIs(FUTEX_WAKE)}},
        {SCMP_SYS(futex), {futexOperationIs(FUTEX_WAIT_BITSET)}},
        {SCMP_SYS(getrandom)},
        {SCMP_SYS(clock_gettime)},
        {SCMP_SYS(gettimeofday)},
        {SCMP_SYS(sched_yield)},
        {SCMP_SYS(nanosleep)},
        {SCMP_SYS(clock_nanosleep)},
        {SCMP_SYS(getpid)},
        {SCMP_SYS(gettid)},
        {SCMP_SYS(rt_sigprocmask)},
        {SCMP_SYS(rt_sigaction)},
        {SCMP_SYS(rt_sigreturn)},
        {SCMP_SYS(restart_syscall)},
        // A signal only to this process itself, as abort raises one.
        {SCMP_SYS(tgkill), {SCMP_A0(SCMP_CMP_EQ, scmp_datum_t(getpid()))}},
        {SCMP_SYS(exit)},
        {SCMP_SYS(exit_group)},
    };
}

/// What the one program that may be started needs besides: its start and loading, its threads, and a look at its
/// own limits, the processors and the terminal that it has not got.
std::vector<Call> startingCalls()
{
    constexpr scmp_datum_t threadFlags = CLONE_VM | CLONE_FS | CLONE_FILES | CLONE_SIGHAND | CLONE_THREAD |
                                         CLONE_SYSVSEM | CLONE_SETTLS | CLONE_PARENT_SETTID | CLONE_CHILD_CLEARTID;
    // The C library's O_TMPFILE holds O_DIRECTORY, which reading a folder needs. The kernel takes any open with its
    // other bit for one that makes a file, so that bit is refused on its own.
    constexpr scmp_datum_t temporaryFileBit = __O_TMPFILE & ~O_DIRECTORY;
    constexpr scmp_datum_t writingFlags = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND | O_PATH | temporaryFileBit;
    return {
        {SCMP_SYS(execveat),
         {intIs(0, scmp_datum_t(startable)), SCMP_A1(SCMP_CMP_EQ, scmp_datum_t(emptyName)), intIs(4, AT_EMPTY_PATH)}},
        {SCMP_SYS(arch_prctl), {intIs(0, ARCH_SET_FS)}},
        {SCMP_SYS(set_tid_address)},
        {SCMP_SYS(set_robust_list)},
        {SCMP_SYS(rseq)},
        {SCMP_SYS(access)},
        {SCMP_SYS(openat), {SCMP_A2(SCMP_CMP_MASKED_EQ, writingFlags, 0)}},
        {SCMP_SYS(getdents64)},
        {SCMP_SYS(getcwd)},
        {SCMP_SYS(fadvise64)},
        {SCMP_SYS(umask)},
        {SCMP_SYS(sysinfo)},
        {SCMP_SYS(getuid)},
        {SCMP_SYS(geteuid)},
        {SCMP_SYS(getgid)},
        {SCMP_SYS(getegid)},
        {SCMP_SYS(getppid)},
        // Limits may be read, not set.
        {SCMP_SYS(prlimit64), {SCMP_A0(SCMP_CMP_EQ, 0), SCMP_A2(SCMP_CMP_EQ, 0)}},
        // Whether a standard descriptor is a terminal.
        {SCMP_SYS(ioctl), {intIs(1, TCGETS)}},
        {SCMP_SYS(clone), {SCMP_A0(SCMP_CMP_MASKED_EQ, 0xffffffff, threadFlags)}},
    };
}

/// What the sanitizers do on their own, in the builds that have them.
std::vector<Call> sanitizerCalls()
{
#if defined(HAS_ADDRESS_SANITIZER) || defined(HAS_THREAD_SANITIZER)
    // A pipe is how they test whether memory may be read.
    return {
        {SCMP_SYS(sigaltstack)},
        {SCMP_SYS(pipe2)},
    };
#else
    return {};
#endif
}

class Filter
{
public:
    ~Filter() { seccomp_release(m_context); }

    bool isMade() const { return m_context && m_isSound; }

    void allow(const Call &call)
    {
        if (m_context)
            m_isSound = m_isSound && seccomp_rule_add_array(m_context, SCMP_ACT_ALLOW, call.number,
                                                            unsigned(call.bounds.size()), call.bounds.data()) == 0;
    }

    /// A call that the C library tries before an older one, and must be told is missing.
    void callMissing(int number)
    {
        if (m_context)
            m_isSound = m_isSound && seccomp_rule_add(m_context, SCMP_ACT_ERRNO(ENOSYS), number, 0) == 0;
    }

    bool load() { return isMade() && seccomp_load(m_context) == 0; }

private:
    scmp_filter_ctx m_context = seccomp_init(SCMP_ACT_KILL_PROCESS);
    bool m_isSound = m_context && seccomp_attr_set(m_context, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_KILL_PROCESS) == 0 &&
                     seccomp_attr_set(m_context, SCMP_FLTATR_CTL_TSYNC, 1) == 0;
};

bool loadFilter(const Allowance &allowance)
{
    Filter filter;
    for (const Call &call : decodingCalls())
        filter.allow(call);
    // The answers to its questions for volumes, with a descriptor each.
    if (allowance.laterFiles > 0 && !allowance.program)
        filter.allow({SCMP_SYS(recvmsg), {intIs(0, questionDescriptor)}});
    if (allowance.program) {
        for (const Call &call : startingCalls())
            filter.allow(call);
        filter.callMissing(SCMP_SYS(clone3));
    }
    for (const Call &call : sanitizerCalls())
        filter.allow(call);
    return filter.load();
}

} // namespace

Confinement confine(const Allowance &allowance)
{
    if (!leaveTheTerminal() || !dieWithTheParent() || !keepOnlyArranged(allowance) ||
        prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0)
        return Confinement::Refused;
#if defined(HAS_ADDRESS_SANITIZER) || defined(HAS_THREAD_SANITIZER)
    (void)largestAddressSpace;
#else
    limit(RLIMIT_AS, largestAddressSpace);
#endif
    limit(RLIMIT_CORE, 0);
    // Pipes are no files, so this stops only writes that the other layers would already refuse.
    limit(RLIMIT_FSIZE, 0);

    // Only a kernel without Landlock lets the other layers go on alone; one that has it and fails to apply it
    // refuses, as for any other layer.
    const int landlockVersion = landlock::version();
    const bool hasLandlock = landlockVersion > 0;
    if (hasLandlock) {
        landlock::Ruleset ruleset(landlockVersion);
        if (!ruleset.isMade() || !allowPaths(ruleset, allowance) || !ruleset.restrict())
            return Confinement::Refused;
    }
    // A program finds its files by their names.
    if (allowance.program && allowance.laterFiles > 0)
        close(questionDescriptor);
    if (!loadFilter(allowance))
        return Confinement::Refused;
    return hasLandlock ? Confinement::Whole : Confinement::WithoutLandlock;
}

void startConfinedProgram(char *const *arguments, char *const *environment)
{
    syscall(SYS_execveat, startable, emptyName, arguments, environment, AT_EMPTY_PATH);
}

} // namespace engine
