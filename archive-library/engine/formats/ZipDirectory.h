#pragma once

#include "archive-library/engine/Backend.h"
#include "archive-library/engine/io/Fields.h"
#include "archive-library/engine/io/Source.h"

// The central directory of a zip. minizip cannot read that of a split zip, nor say where an AES entry's data lies.

namespace engine {

/// Where an entry's data lies in the source, and how it is packed.
struct ZipRecord
{
    enum Method : std::uint16_t { Stored = 0, Deflated = 8, Unknown = 0xffff };

    std::uint64_t headerOffset = 0;
    /// Where the entry ends at the earliest: its local header and descriptor are at least this long.
    std::uint64_t leastEnd = 0;
    /// Where the next entry or the directory begins.
    std::uint64_t limit = UINT64_MAX;
    /// An AES entry may leave the checking to its authentication code.
    std::optional<std::uint32_t> crc;
    std::uint16_t method = Stored;
    /// Zero for the traditional cipher, which has the check byte instead.
    std::uint8_t aesSaltSize = 0;
    std::uint8_t checkByte = 0;
};

struct ZipDirectory
{
    std::vector<Item> items;
    /// One for each item.
    std::vector<ZipRecord> records;
};

struct ZipDirectoryPlace
{
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint64_t count = 0;
    /// The length of data before the first entry that the stated offsets do not count.
    std::uint64_t prefix = 0;
    /// Offsets count from the start of a volume.
    bool isSplit = false;
};

bool startsLikeZip(std::string_view head);

/// Hands each extra field of a header to `read`, as its id and its data. Some writers pad the fields, so a last one
/// that does not fit ends the walk and is no damage.
template <typename Read>
void forEachExtraField(Fields extra, Read read)
{
    while (extra.remaining() >= 4) {
        const std::uint16_t id = extra.u16();
        const std::uint16_t size = extra.u16();
        if (size > extra.remaining())
            return;
        read(id, Fields(extra.bytes(size)));
    }
}

/// How many volumes come before this file, if it ends as a zip does.
std::optional<std::uint32_t> precedingZipVolumes(const Source &file);

std::optional<ZipDirectoryPlace> locateZipDirectory(const Source &source);

ZipDirectory readZipDirectory(const Source &source, const ZipDirectoryPlace &place, const Operation &operation);

/// Throws when two entries share bytes or one reaches into the directory. Such entries are no accident: a small file
/// would give the same large entry any number of times. Sets the limits.
void checkZipEntriesApart(ZipDirectory &directory, const ZipDirectoryPlace &place);

/// The entries of a zip from their local headers, read in their order as a stream gives them.
struct ZipWalk
{
    /// Up to the directory, or to the first entry whose end cannot be found. The limits are set.
    ZipDirectory directory;
    /// Where the directory begins, and its first bytes, which have been read; none when it was not reached.
    std::optional<std::uint64_t> directoryOffset;
    std::string directoryStart;
};

/// An entry that has its sizes after its data, in a descriptor, is read through when it is deflated, as other readers
/// of streams do; any other such entry ends the walk.
ZipWalk walkZipEntries(ForwardInput &stream, const Operation &operation);

/// The central directory of a zip read as a stream, without a prefix or volumes: the records from its first bytes.
ZipDirectory readStreamedZipDirectory(std::string_view bytes, const Operation &operation);

/// Where the entry's data begins, after its local header. An entry whose local header is long enough to reach its limit
/// fails.
std::uint64_t zipDataOffset(const Source &source, const ZipRecord &record);

} // namespace engine
