#pragma once

#include "archive-library/engine/Backend.h"
#include "archive-library/engine/formats/Compressors.h"
#include "archive-library/engine/io/Source.h"

namespace engine {

/// Null when the source has no zip directory.
std::unique_ptr<Backend> openZip(const Source &source, const Operation &operation);

/// For a zip that has lost its directory, as when it was cut short: the entries whose local headers lie whole at its
/// start, up to the first whose end cannot be found. Null when there is none.
std::unique_ptr<Backend> openZipFromLocalHeaders(const Source &source, const Operation &operation);

/// Reads a zip beneath a compressor as a stream, twice: once to its directory, which tells modes and links, and
/// then for the contents. Nothing is written meanwhile. Null where that cannot be done: where an entry's end cannot be
/// found without the directory, or where only the program decodes one.
std::unique_ptr<Backend> openCompressedZip(const Source &source, const Compressor &compressor,
                                           const Operation &operation);

} // namespace engine
