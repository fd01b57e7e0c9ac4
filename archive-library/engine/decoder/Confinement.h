#pragma once

#include <optional>

namespace engine {

/// Takes from this process what decoding does not need, for good: privileges, writing files, the network, other
/// processes, and more memory than a large dictionary. `program` is a descriptor of the one program that may still
/// be started, in place of this one. False where the kernel refused the filter; the limits hold all the same.
bool confine(std::optional<int> program = std::nullopt);

/// Starts the program that `confine` allowed. Returns only on failure.
void startConfinedProgram(char *const *arguments, char *const *environment);

} // namespace engine
