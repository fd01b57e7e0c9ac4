/*
 * Turns the directory that minizip writes at each close into the end of an archive that may span
 * volumes. collect runs once for each batch: it fills in the packed sizes, drops minizip's own
 * ending and parks the records in a work file. Once all batches are in, endsSplit tells whether
 * the archive will span volumes, and writeTo reads the batches back, amends each record with the
 * final place of its local header, and closes with end records built from a running Summary.
 */
#include "archive-library/zip-writer/CentralDirectory.h"

#include "archive-library/zip-writer/Format.h"

#include <algorithm>

#include <fcntl.h>

namespace zipwriter {

namespace {

namespace central {
constexpr Field signature{0, 4};
constexpr Field versionMadeBy{4, 2};
constexpr Field versionNeeded{6, 2};
constexpr Field flags{8, 2};
constexpr Field method{10, 2};
constexpr Field packedSize{20, 4};
constexpr Field nameLength{28, 2};
constexpr Field extraLength{30, 2};
constexpr Field volume{34, 2};
constexpr Field headerOffset{42, 4};
constexpr size_t fixedSize = 46;
} // namespace central

/// Cuts the next record off the front; empty when no more follow.
std::string_view takeRecord(std::string_view &records)
{
    // Whatever does not start with a whole record ends the walk, so minizip's own end records stop
    // it.
    if (records.size() < central::fixedSize || readField(records, central::signature) != signature::centralHeader)
        return {};
    // A name of 8 bytes and an extra field of 9 give 46 + 8 + 9 = 63. A record's comment would not
    // be counted; the container passes none.
    const std::string_view record = records.substr(0, central::fixedSize + readField(records, central::nameLength) +
                                                          readField(records, central::extraLength));
    records.remove_prefix(record.size());
    return record;
}

std::string amended(std::string record, const Volumes &volumes, uint64_t firstHeaderPosition)
{
    // In a Zip64 record minizip forgets the system, without which readers ignore modes and links.
    writeField(record, central::versionMadeBy, version::madeOnUnix);

    // Of the two ciphers, only the traditional one comes with a data descriptor.
    if ((readField(record, central::flags) & (flag::encrypted | flag::dataDescriptor)) == flag::encrypted) {
        writeField(record, central::versionNeeded, version::aes);
        // The real method is not lost, since the AES extra field carries it.
        writeField(record, central::method, static_cast<uint16_t>(Method::Aes));
    }

    // A Zip64 offset is the last thing in a record.
    const bool isZip64 = readField(record, central::headerOffset) == max32;
    const Field offsetField = isZip64 ? Field{record.size() - 8, 8} : central::headerOffset;
    // Only the first header can be recorded before firstHeaderPosition: with 4 bytes put in front,
    // its 0 becomes 4, while later offsets are larger and stay.
    const auto [volume, offset] = volumes.locate(std::max(readField(record, offsetField), firstHeaderPosition));
    writeField(record, central::volume, volume);
    writeField(record, offsetField, offset);
    return record;
}

// Filled and unpacked by position, so the order of the fields matters.
struct Summary
{
    uint64_t size = 0;
    uint64_t count = 0;
    Volumes::Location start = {};
    Volumes::Location end = {};
    uint64_t countInLastVolume = 0;
};

std::string endRecords(const Summary &directory)
{
    const auto &[size, count, start, end, countInLastVolume] = directory;
    Bytes bytes;
    if (count >= max16 || size >= max32 || start.offset >= max32) {
        // Counts the bytes after this length field: 2 + 2 + 4 + 4 + 4 * 8 = 44.
        constexpr uint64_t restOfRecord = 44;
        bytes.u32(signature::zip64End).u64(restOfRecord).u16(version::madeOnUnix).u16(version::zip64);
        bytes.u32(end.volume).u32(start.volume).u64(countInLastVolume).u64(count).u64(size).u64(start.offset);
        bytes.u32(signature::zip64Locator).u32(end.volume).u64(end.offset).u32(end.volume + 1);
    }
    bytes.u32(signature::end).u16(end.volume).u16(start.volume);
    // A field at its maximum sends readers to the Zip64 record: 70,000 entries give 65,535 here
    // and the true count there. That is why exactly 65,535 entries need the Zip64 record too.
    bytes.u16(std::min(countInLastVolume, max16)).u16(std::min(count, max16));
    bytes.u32(std::min(size, max32)).u32(std::min(start.offset, max32));
    return bytes.u16(/*comment length*/ 0).str();
}

} // namespace

CentralDirectory::CentralDirectory(const std::filesystem::path &workFolder)
    : m_file(workFolder / "directory", O_RDWR | O_CREAT | O_EXCL)
{}

void CentralDirectory::collect(std::string minizipOutput, const std::vector<std::optional<uint64_t>> &packedSizes)
{
    std::string_view rest = minizipOutput;
    size_t index = 0;
    for (auto record = takeRecord(rest); !record.empty(); record = takeRecord(rest), ++index) {
        if (index >= packedSizes.size())
            throw std::runtime_error("the directory has more records than entries");
        // No size means that minizip counted the bytes itself and its record is already right.
        if (const std::optional<uint64_t> size = packedSizes[index]) {
            if (*size >= max32)
                throw std::runtime_error("an entry needs Zip64 that was not written with it");
            // Both record and rest point into minizipOutput, so its bytes may be overwritten here
            // but its length must not change.
            const size_t start = record.data() - minizipOutput.data();
            writeField(minizipOutput, {start + central::packedSize.offset, central::packedSize.width}, *size);
        }
    }
    if (index != packedSizes.size())
        throw std::runtime_error("the directory has fewer records than entries");
    m_count += index;
    const std::string_view records = std::string_view(minizipOutput).substr(0, minizipOutput.size() - rest.size());
    m_file.write(m_size, records);
    m_size += records.size();
    m_batchSizes.push_back(records.size());
}

bool CentralDirectory::endsSplit(const Volumes &volumes) const
{
    const size_t endSize = endRecords({m_size, m_count, volumes.locate(volumes.size())}).size();
    return volumes.count() > 1 || !volumes.fitsInCurrentVolume(m_size + endSize);
}

void CentralDirectory::writeTo(Volumes &volumes, uint64_t firstHeaderPosition) const
{
    // Amending a record keeps its length, so the size summed up while collecting still holds.
    Summary summary{m_size};
    const auto moveTo = [&summary](Volumes::Location next) {
        // End records that open a new volume find no directory records in it, so the count
        // restarts at 0 for them too.
        if (next.volume != summary.end.volume)
            summary.countInLastVolume = 0;
        if (summary.count == 0)
            summary.start = next;
        summary.end = next;
    };

    uint64_t position = 0;
    for (const size_t batchSize : m_batchSizes) {
        const std::string batch = m_file.read(position, batchSize);
        position += batchSize;
        std::string_view rest = batch;
        for (auto record = takeRecord(rest); !record.empty(); record = takeRecord(rest)) {
            moveTo(volumes.keepTogether(record.size()));
            volumes.append(amended(std::string(record), volumes, firstHeaderPosition));
            ++summary.count;
            ++summary.countInLastVolume;
        }
    }
    // A damaged record ends the inner loop without an error, and only this count reveals it.
    if (summary.count != m_count)
        throw std::runtime_error("the directory could not be read back");
    // The Zip64 locator points to where the end records start, so that place must be settled
    // before they are built for writing.
    moveTo(volumes.keepTogether(endRecords(summary).size()));
    volumes.append(endRecords(summary));
}

} // namespace zipwriter
