#pragma once

#include "archive-library/engine/formats/Compressors.h"

// tar, cpio, ar, ISO, cab, lha, xar, RAR and plain 7z, all read from start to end.

namespace engine {

/// A RAR that gets this far is inside a program.
enum class Probe { Unknown, Readable, Damaged, Rar };

/// Looks at the first header beneath the compressor, which may be null.
Probe probeWithLibArchive(const Source &source, const Compressor *compressor, const Operation &operation);

/// Where the checksums are known beforehand, a pass is held to them and to their number: libarchive does not verify
/// what RAR stores uncompressed.
std::unique_ptr<Backend> openWithLibArchive(const Source &source, const Compressor *compressor,
                                            std::optional<Checksums> checksums = std::nullopt);

} // namespace engine
