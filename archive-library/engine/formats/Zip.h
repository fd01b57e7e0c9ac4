#pragma once

#include "archive-library/engine/Backend.h"
#include "archive-library/engine/io/Source.h"

namespace engine {

/// Null when the source has no zip directory.
std::unique_ptr<Backend> openZip(const Source &source, const Operation &operation);

/// The items whose local headers lie whole at the start of a zip that has lost its directory, in their order, up to
/// the first whose data is cut short. Only for a listing: nothing of them has been checked.
std::vector<Item> readZipLocalHeaders(const Source &source, const Operation &operation);

} // namespace engine
