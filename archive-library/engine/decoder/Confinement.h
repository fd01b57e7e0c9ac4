#pragma once

#include <optional>

namespace engine {

/// How far a confinement went. Each layer holds on its own; only Landlock may be missing, on a kernel without it.
enum class Confinement { Whole = 0, Refused = 1, WithoutLandlock = 2 };

/// What a confined process keeps beyond decoding the descriptors that it was given.
struct Allowance
{
    /// Descriptors 3, 4 and so on: the volumes. Every other descriptor but the standard ones is closed.
    int volumeCount = 0;
    /// The file of the one program that may still be started, in place of this one. It may then read its libraries
    /// and the volumes by their names, and nothing else.
    std::optional<int> program;
};

/// Takes from this process, for good, what decoding does not need: the user's session and terminal, privileges,
/// every system call but those on a short list, every path but the allowed ones, other processes, the network, and
/// more memory than a large dictionary. Nothing may be decoded where it is `Refused`.
Confinement confine(const Allowance &allowance = {});

/// Starts the program that `confine` allowed. Returns only on failure.
void startConfinedProgram(char *const *arguments, char *const *environment);

} // namespace engine
