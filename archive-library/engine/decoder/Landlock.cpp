#include "archive-library/engine/decoder/Landlock.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// The kernel's interface, as its documentation gives it. The system's header is older than the kernels that have
// the network and the scopes, so the values are stated here.

namespace engine::landlock {

namespace {

constexpr unsigned askVersion = 1;
constexpr int pathBeneath = 1;

/// Every right to files of the first version: executing, writing, reading, listing, removing and making each kind.
constexpr std::uint64_t firstFileRights = (1 << 13) - 1;
constexpr std::uint64_t refer = 1 << 13;
constexpr std::uint64_t truncate = 1 << 14;
constexpr std::uint64_t deviceIoctl = 1 << 15;
/// What a rule for a file, not a folder, may grant.
constexpr std::uint64_t rightsOfAFile = Execute | (1 << 1) | ReadFile | truncate | deviceIoctl;

constexpr std::uint64_t bindTcp = 1 << 0;
constexpr std::uint64_t connectTcp = 1 << 1;

constexpr std::uint64_t abstractSockets = 1 << 0;
constexpr std::uint64_t signals = 1 << 1;

struct RulesetAttributes
{
    std::uint64_t handledFileRights;
    std::uint64_t handledNetworkRights;
    std::uint64_t scoped;
};

struct __attribute__((packed)) PathBeneath
{
    std::uint64_t allowed;
    std::int32_t parent;
};

} // namespace

int version()
{
    const long found = syscall(SYS_landlock_create_ruleset, nullptr, 0, askVersion);
    const int kernels = found > 0 ? int(found) : 0;
    // Only ever lower: a test may not switch Landlock off, nor ask for what the kernel lacks.
    const char *cap = std::getenv("VELMO_LANDLOCK_ABI");
    const int most = cap ? std::atoi(cap) : 0;
    return most > 0 ? std::min(kernels, most) : kernels;
}

Ruleset::Ruleset(int version)
{
    if (version <= 0)
        return;
    RulesetAttributes attributes{.handledFileRights = firstFileRights};
    size_t size = sizeof attributes.handledFileRights;
    if (version >= 2)
        attributes.handledFileRights |= refer;
    if (version >= 3)
        attributes.handledFileRights |= truncate;
    if (version >= 4) {
        attributes.handledNetworkRights = bindTcp | connectTcp;
        size = offsetof(RulesetAttributes, scoped);
    }
    if (version >= 5)
        attributes.handledFileRights |= deviceIoctl;
    if (version >= 6) {
        attributes.scoped = abstractSockets | signals;
        size = sizeof attributes;
    }
    m_ruleset = int(syscall(SYS_landlock_create_ruleset, &attributes, size, 0));
}

Ruleset::~Ruleset()
{
    if (m_ruleset >= 0)
        close(m_ruleset);
}

bool Ruleset::allow(int file, std::uint64_t access)
{
    struct stat status = {};
    if (m_ruleset < 0 || fstat(file, &status) != 0)
        return false;
    if (!S_ISDIR(status.st_mode))
        access &= rightsOfAFile;
    const PathBeneath rule{.allowed = access, .parent = file};
    return syscall(SYS_landlock_add_rule, m_ruleset, pathBeneath, &rule, 0) == 0;
}

bool Ruleset::allow(const std::filesystem::path &path, std::uint64_t access)
{
    const int file = open(path.c_str(), O_PATH | O_CLOEXEC);
    if (file < 0)
        return errno == ENOENT || errno == ENOTDIR;
    const bool isAllowed = allow(file, access);
    close(file);
    return isAllowed;
}

bool Ruleset::restrict()
{
    return m_ruleset >= 0 && syscall(SYS_landlock_restrict_self, m_ruleset, 0) == 0;
}

} // namespace engine::landlock
