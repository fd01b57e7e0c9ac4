#pragma once

#include "archive-library/engine/Backend.h"
#include "archive-library/engine/io/Source.h"

namespace engine {

/// What the headers of one RAR file say. libarchive tells none of it, and takes a missing volume for the end.
struct RarVolume
{
    bool isInSet = false;
    bool hasPartNames = false;
    /// From 0; the oldest versions do not state it.
    std::optional<std::uint64_t> number;
    bool continuesEarlier = false;
    bool hasNext = false;
    /// Encrypted, or solid in version 4: we have no decoder for those.
    bool isUnsupported = false;
    /// Of the items that end in this volume.
    Checksums checksums;
};

bool startsLikeRar(std::string_view head);

/// A file that is cut short, or is no RAR file, is `IllegalData`.
RarVolume readRarHeaders(const Source &file, const Operation &operation);

} // namespace engine
