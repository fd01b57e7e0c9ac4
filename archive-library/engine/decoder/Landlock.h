#pragma once

#include <cstdint>
#include <filesystem>

// The kernel's Landlock, as far as the decoder uses it: a ruleset that refuses every access it knows of to files,
// TCP ports, signals and abstract sockets, but for the files and folders it is told of.

namespace engine::landlock {

/// Rights to a file or to all beneath a folder.
enum Access : std::uint64_t {
    Execute = 1 << 0,
    ReadFile = 1 << 2,
    ReadFolder = 1 << 3,
};

/// The version of Landlock to use: the kernel's, or a lower one that `VELMO_LANDLOCK_ABI` names, so that tests can
/// hold the confinement as an older kernel makes it. 0 where the kernel has none, or has it switched off.
int version();

class Ruleset
{
public:
    /// Handles all that the version knows of. Where the kernel fails to make it, `restrict` fails too.
    explicit Ruleset(int version);
    ~Ruleset();
    Ruleset(const Ruleset &) = delete;
    Ruleset &operator=(const Ruleset &) = delete;

    bool isMade() const { return m_ruleset >= 0; }

    /// The file or folder open at `file`. False where the kernel refused the rule.
    bool allow(int file, std::uint64_t access);
    /// The same for a path, which need not exist: a missing one is no failure, since nothing can be reached there.
    /// Any other failure to open it is.
    bool allow(const std::filesystem::path &path, std::uint64_t access);

    /// Applies the ruleset to this thread and what it starts, for good.
    bool restrict();

private:
    int m_ruleset = -1;
};

} // namespace engine::landlock
