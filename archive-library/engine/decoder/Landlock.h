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

/// The kernel's version of Landlock; 0 where it has none, or has it switched off.
int version();

class Ruleset
{
public:
    /// Handles all that `version` knows of. Without Landlock, nothing is handled and `restrict` fails.
    Ruleset();
    ~Ruleset();
    Ruleset(const Ruleset &) = delete;
    Ruleset &operator=(const Ruleset &) = delete;

    bool isAvailable() const { return m_ruleset >= 0; }

    /// The file or folder open at `file`. False where the kernel refused the rule.
    bool allow(int file, std::uint64_t access);
    /// The same for a path, which need not exist: a missing one is no failure, since nothing can be reached there.
    bool allow(const std::filesystem::path &path, std::uint64_t access);

    /// Applies the ruleset to this thread and what it starts, for good.
    bool restrict();

private:
    int m_ruleset = -1;
    int m_version = 0;
};

} // namespace engine::landlock
