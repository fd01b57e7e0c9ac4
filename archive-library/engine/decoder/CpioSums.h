#pragma once

#include "archive-library/engine/io/Input.h"

// One kind of cpio states the sum of each file's bytes, which libarchive neither compares nor tells.

namespace engine {

bool startsLikeCpioWithSums(std::string_view head);

/// Hands such an archive on as it is. A sum that differs ends the operation.
std::unique_ptr<Input> withCpioSumsVerified(Input &archive);

} // namespace engine
