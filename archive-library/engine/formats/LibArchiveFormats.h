#pragma once

#include "archive-library/engine/formats/Compressors.h"

// tar, cpio, ar, ISO, cab, lha, xar, RAR and plain 7z, all read from start to end.

namespace engine {

enum class Probe { Unknown, Readable, Damaged, SevenZip };

/// Looks at the first header beneath the compressor, which may be null.
Probe probeWithLibArchive(const Source &source, const Compressor *compressor, const Operation &operation);

/// Where the number of items is known, a pass that ends with another has met damage.
std::unique_ptr<Backend> openWithLibArchive(const Source &source, const Compressor *compressor,
                                            std::optional<std::int64_t> itemCount = std::nullopt);

} // namespace engine
