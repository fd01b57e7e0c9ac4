#pragma once

#include "archive-library/engine/Backend.h"
#include "archive-library/engine/io/Source.h"

namespace engine {

/// Null when the source has no zip directory.
std::unique_ptr<Backend> openZip(const Source &source, const Operation &operation);

} // namespace engine
