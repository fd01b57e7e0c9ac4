#include "archive-library/engine/decoder/Confinement.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

// The address and thread sanitizers reserve terabytes of address space for their own bookkeeping, so no limit can
// apply there.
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

/// Whether execveat takes a null name with AT_EMPTY_PATH. A directory cannot be run, so where the name is taken the
/// answer is EACCES, and otherwise EFAULT.
bool takesNullName()
{
    const int folder = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const char *const none[] = {nullptr};
    syscall(SYS_execveat, folder, nullptr, none, none, AT_EMPTY_PATH);
    const bool isTaken = errno != EFAULT;
    close(folder);
    return isTaken;
}

/// The empty name that the program is started with, where the kernel wants one.
const char emptyName[] = "";

bool nullNameIsTaken = false;
int startable = -1;

void limit(int resource, rlim_t most)
{
    const rlimit limits{most, most};
    setrlimit(resource, &limits);
}

struct Filter
{
    scmp_filter_ctx context = seccomp_init(SCMP_ACT_ALLOW);
    ~Filter() { seccomp_release(context); }

    void refuse(int call) { seccomp_rule_add(context, SCMP_ACT_ERRNO(EPERM), call, 0); }

    template <typename... Comparisons>
    void refuse(int call, Comparisons... comparisons)
    {
        seccomp_rule_add(context, SCMP_ACT_ERRNO(EPERM), call, sizeof...(comparisons), comparisons...);
    }

    /// Any of the flags for writing or creating.
    void refuseWriting(int call, unsigned argument)
    {
        for (const scmp_datum_t flag : {O_WRONLY, O_RDWR, O_CREAT, O_TRUNC, O_APPEND})
            refuse(call, SCMP_CMP64(argument, SCMP_CMP_MASKED_EQ, flag, flag));
    }
};

} // namespace

bool confine(std::optional<int> program)
{
    prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#if defined(HAS_ADDRESS_SANITIZER) || defined(HAS_THREAD_SANITIZER)
    (void)largestAddressSpace;
#else
    limit(RLIMIT_AS, largestAddressSpace);
#endif
    limit(RLIMIT_CORE, 0);
    // Pipes are no files, so this stops only writes that the filter would already refuse.
    limit(RLIMIT_FSIZE, 0);

    // The program to start is kept at a descriptor number above the limit, which no descriptor opened from now on
    // can have; and it closes when the program starts. So execveat on that number can succeed only once.
    std::optional<int> only;
    if (program) {
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        const rlim_t most = std::min<rlim_t>(files.rlim_max, 4096) - 1;
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
        only = startable = fcntl(*program, F_DUPFD_CLOEXEC, int(most));
        close(*program);
        limit(RLIMIT_NOFILE, most);
        nullNameIsTaken = takesNullName();
    }

    Filter filter;
    if (!filter.context)
        return false;
    filter.refuse(SCMP_SYS(execve));
    if (only) {
        // A name would be looked up, ignoring the descriptor, if it were absolute: so the name too must be ours.
        // Where the kernel takes none, it is our empty one, which the started program could in theory map again
        // at the same address; it would still be held by this filter.
        const scmp_datum_t name = nullNameIsTaken ? 0 : scmp_datum_t(emptyName);
        filter.refuse(SCMP_SYS(execveat), SCMP_A0(SCMP_CMP_NE, scmp_datum_t(*only)));
        filter.refuse(SCMP_SYS(execveat), SCMP_A1(SCMP_CMP_NE, name));
        filter.refuse(SCMP_SYS(execveat), SCMP_A4(SCMP_CMP_NE, AT_EMPTY_PATH));
    } else {
        filter.refuse(SCMP_SYS(execveat));
    }
    filter.refuseWriting(SCMP_SYS(open), 1);
    filter.refuseWriting(SCMP_SYS(openat), 2);
    // Its flags lie in memory, where a filter cannot look; the C library then falls back on openat.
    seccomp_rule_add(filter.context, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(openat2), 0);
    for (const int call :
         {SCMP_SYS(creat), SCMP_SYS(mkdir), SCMP_SYS(mkdirat), SCMP_SYS(mknod), SCMP_SYS(mknodat), SCMP_SYS(unlink),
          SCMP_SYS(unlinkat), SCMP_SYS(rmdir), SCMP_SYS(rename), SCMP_SYS(renameat), SCMP_SYS(renameat2),
          SCMP_SYS(link), SCMP_SYS(linkat), SCMP_SYS(symlink), SCMP_SYS(symlinkat), SCMP_SYS(chmod), SCMP_SYS(fchmod),
          SCMP_SYS(fchmodat), SCMP_SYS(chown), SCMP_SYS(fchown), SCMP_SYS(fchownat), SCMP_SYS(lchown),
          SCMP_SYS(truncate), SCMP_SYS(ftruncate), SCMP_SYS(utime), SCMP_SYS(utimes), SCMP_SYS(utimensat),
          SCMP_SYS(futimesat), SCMP_SYS(setxattr), SCMP_SYS(lsetxattr), SCMP_SYS(fsetxattr), SCMP_SYS(removexattr),
          SCMP_SYS(lremovexattr), SCMP_SYS(fremovexattr), SCMP_SYS(name_to_handle_at), SCMP_SYS(open_by_handle_at),
          // The network, and other processes
          SCMP_SYS(socket), SCMP_SYS(socketpair), SCMP_SYS(connect), SCMP_SYS(bind), SCMP_SYS(listen), SCMP_SYS(accept),
          SCMP_SYS(accept4), SCMP_SYS(ptrace), SCMP_SYS(process_vm_readv), SCMP_SYS(process_vm_writev), SCMP_SYS(kcmp),
          SCMP_SYS(pidfd_open), SCMP_SYS(pidfd_getfd), SCMP_SYS(pidfd_send_signal), SCMP_SYS(kill), SCMP_SYS(tkill),
          SCMP_SYS(fork), SCMP_SYS(vfork),
          // What could undo the rest, or reaches into the kernel's corners
          SCMP_SYS(setrlimit), SCMP_SYS(io_uring_setup), SCMP_SYS(io_uring_enter), SCMP_SYS(io_uring_register),
          SCMP_SYS(bpf), SCMP_SYS(perf_event_open), SCMP_SYS(userfaultfd), SCMP_SYS(keyctl), SCMP_SYS(add_key),
          SCMP_SYS(request_key), SCMP_SYS(mount), SCMP_SYS(umount2), SCMP_SYS(pivot_root), SCMP_SYS(chroot),
          SCMP_SYS(unshare), SCMP_SYS(setns), SCMP_SYS(personality), SCMP_SYS(init_module), SCMP_SYS(finit_module),
          SCMP_SYS(delete_module), SCMP_SYS(kexec_load), SCMP_SYS(kexec_file_load), SCMP_SYS(reboot), SCMP_SYS(swapon),
          SCMP_SYS(swapoff), SCMP_SYS(acct), SCMP_SYS(quotactl), SCMP_SYS(fanotify_init), SCMP_SYS(open_tree),
          SCMP_SYS(move_mount), SCMP_SYS(fsopen), SCMP_SYS(fsmount)})
        filter.refuse(call);
    // Limits may be read, not raised.
    filter.refuse(SCMP_SYS(prlimit64), SCMP_A2(SCMP_CMP_NE, 0));
    // Signals only to this process's own threads, as raising one does.
    filter.refuse(SCMP_SYS(tgkill), SCMP_A0(SCMP_CMP_NE, scmp_datum_t(getpid())));
    // A new process only as a thread of this one.
    filter.refuse(SCMP_SYS(clone), SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0));
    seccomp_rule_add(filter.context, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0);
    return seccomp_load(filter.context) == 0;
}

void startConfinedProgram(char *const *arguments, char *const *environment)
{
    syscall(SYS_execveat, startable, nullNameIsTaken ? nullptr : emptyName, arguments, environment, AT_EMPTY_PATH);
}

} // namespace engine
