#pragma once

#include "archive-library/engine/io/Descriptor.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

/// How far a confinement went. Each layer holds on its own; only Landlock may be missing, on a kernel without it.
enum class Confinement { Whole = 0, Refused = 1, WithoutLandlock = 2 };

/// Where a confined process finds the archive, or a set's first volume, and where it asks for the later files.
constexpr int archiveDescriptor = 3;
constexpr int questionDescriptor = 4;

/// What a confined process keeps beyond decoding the descriptors that it was given.
struct Allowance
{
    /// Descriptor 3: the archive, or a set's first volume. Every other descriptor but the standard ones is closed.
    bool hasArchive = false;
    /// How many files come after it, one at a time and by their index, from 1: a set's later volumes, and for a
    /// program what it looks for beyond them. Decoding asks for them on descriptor 4 as it reads, and keeps it.
    std::uint32_t laterFiles = 0;
    /// The file of the one program that may still be started, in place of this one. It may then read its libraries
    /// and the archive's files by their names, and nothing else.
    std::optional<int> program;
    /// For a program, its later files, which are asked for before it starts, as many at a time as come from the
    /// index `first` on; none for one that could not be opened.
    std::function<std::vector<Descriptor>(std::uint32_t first, std::uint32_t count)> askForLater;
};

/// Takes from this process, for good, what decoding does not need: the user's session and terminal, privileges,
/// every system call but those on a short list, every path but the allowed ones, other processes, the network, and
/// more memory than a large dictionary. Nothing may be decoded where it is `Refused`.
Confinement confine(const Allowance &allowance = {});

/// Starts the program that `confine` allowed. Returns only on failure.
void startConfinedProgram(char *const *arguments, char *const *environment);

} // namespace engine
