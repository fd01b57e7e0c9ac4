#pragma once

#include "archive-library/engine/io/Input.h"

#include <array>

namespace engine {

using Blake2Hash = std::array<char, 32>;

/// Fails the entry unless its bytes have this BLAKE2sp hash.
std::unique_ptr<Input> heldToHash(std::unique_ptr<Input> input, const Blake2Hash &hash);

} // namespace engine
