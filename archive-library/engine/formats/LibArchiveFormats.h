#pragma once

#include "archive-library/engine/Failure.h"
#include "archive-library/engine/formats/Compressors.h"

// tar, cpio, ar, ISO, cab, lha, xar, RAR and plain 7z, all read from start to end.

namespace engine {

/// A RAR that gets this far is inside a program.
enum class Probe { Unknown, Readable, Damaged, Rar };

/// Looks at the first header beneath the compressor, which may be null.
Probe probeWithLibArchive(const Source &source, const Compressor *compressor, const Operation &operation);

/// The source as it is and, where that is not readable, beneath the compressor: a tar's first name may begin like a
/// compressed stream, and one look at both is one decoder child fewer.
struct Probes
{
    Probe plain = Probe::Unknown;
    std::optional<Probe> compressed;
    /// Why there is no `compressed` where `plain` is not readable.
    ResultCode compressedFailure = UnknownFailure;

    Probe beneathCompressor() const { return compressed ? *compressed : throw Failure{compressedFailure}; }
};

Probes probesWithLibArchive(const Source &source, const Compressor &compressor, const Operation &operation);

/// Where the checksums are known beforehand, a pass is held to them and to their number: libarchive does not verify
/// what RAR stores uncompressed.
std::unique_ptr<Backend> openWithLibArchive(const Source &source, const Compressor *compressor,
                                            std::optional<Checksums> checksums = std::nullopt);

} // namespace engine
