#pragma once

#include "archive-library/zip-writer/Entries.h"
#include "archive-library/zip-writer/Format.h"

namespace zipwriter {

/// A file is compressed in pieces of this size, each independently of the others.
constexpr uint64_t pieceSize = 1 << 20;

/// An entry's data is its pieces one after the other.
struct Piece
{
    std::string bytes;
    Method method = Method::Stored;
    uint64_t plainSize = 0;
    uint32_t crc = 0;
};

/// Reads and compresses the piece that starts at `offset`; safe on any thread. Throws when the file cannot be read
/// or is no longer as `entry` found it.
Piece makePiece(const Entry &entry, uint64_t offset, int level);

} // namespace zipwriter
