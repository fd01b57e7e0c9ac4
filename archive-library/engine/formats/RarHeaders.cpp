/*
 * Reads the headers of one RAR file, version 4 or 5, and jumps over the data between them to learn
 * how the file fits into a set and which checksums its items have. The whole walk happens while a
 * HeaderWalk is constructed; `volume` then gives the result. The position moves through `skip`
 * alone, which keeps it within the file, so a header or data size that points past the end raises
 * IllegalData.
 */
#include "archive-library/engine/formats/RarHeaders.h"

#include "archive-library/engine/Operation.h"
#include "archive-library/engine/io/Fields.h"

#include <algorithm>

namespace engine {

namespace {

using namespace std::string_view_literals;

// The seventh byte tells the versions apart. Both signatures end in a zero byte that counts, which
// is why they are string views.
constexpr auto signature4 = "Rar!\x1a\x07\x00"sv;
constexpr auto signature5 = "Rar!\x1a\x07\x01\x00"sv;

/// Walks from header to header. Each reading function takes in one and gives the size of the data after it.
class HeaderWalk
{
public:
    HeaderWalk(const Source &file, const Operation &operation)
        : m_file(file), m_isVersion5(file.hasAt(0, signature5)),
          m_position(m_isVersion5 ? signature5.size() : signature4.size())
    {
        if (!m_isVersion5 && !file.hasAt(0, signature4))
            throw Failure{IllegalData};
        // Version 4 may do without an end header.
        while (!m_hasEnded && !m_volume.isUnsupported && (m_isVersion5 || m_position < file.size())) {
            operation.poll();
            skip(m_isVersion5 ? readHeader5() : readHeader4());
        }
    }

    const RarVolume &volume() const { return m_volume; }

private:
    void skip(std::uint64_t size)
    {
        // Compared with what is left, since adding a size near 2^64 to the position would wrap
        // around and pass.
        if (size > m_file.size() - m_position)
            throw Failure{IllegalData};
        m_position += size;
    }

    std::string take(std::uint64_t size)
    {
        constexpr std::uint64_t largestHeader = 2 * 1024 * 1024;
        if (size > largestHeader)
            throw Failure{IllegalData};
        skip(size);
        return m_file.read(m_position - size, size);
    }

    void addFile(bool beganEarlier, bool goesOn, const Checksum &checksum)
    {
        // An item split over volumes leaves its checksum to the volume where it ends, so it counts
        // once in the set. One without a checksum is still pushed, which keeps the list in step
        // with the items.
        if (!goesOn)
            m_volume.checksums.push_back(checksum);
        m_volume.continuesEarlier |= beganEarlier;
        m_volume.hasNext = goesOn;
    }

    std::uint64_t readHeader4()
    {
        enum Type { Main = 0x73, File = 0x74, Service = 0x7a, End = 0x7b };
        enum MainFlag { InSet = 0x01, PartNames = 0x10, EncryptedHeaders = 0x80 };
        enum FileFlag { BeganEarlier = 0x01, GoesOn = 0x02, Encrypted = 0x04, Solid = 0x10, Large = 0x100 };
        enum EndFlag { HasNext = 0x01, HasCrc = 0x02, HasNumber = 0x08 };
        constexpr std::uint16_t hasData = 0x8000;
        constexpr size_t commonSize = 7;

        const std::string common = take(commonSize);
        Fields start(common);
        const std::uint8_t type = start.skip(2).u8();
        const std::uint16_t flags = start.u16();
        // A stated size below 7 wraps around to a huge number, which `take` refuses.
        const std::string rest = take(start.u16() - commonSize);
        Fields fields(rest);
        const bool isLikeFile = type == File || type == Service;
        std::uint64_t dataSize = isLikeFile || (flags & hasData) ? fields.u32() : 0;
        const std::uint32_t crc = isLikeFile ? fields.skip(5).u32() : 0;
        // The fields lie in a fixed order: low half of the size, 5 bytes, CRC, 12 bytes, high
        // half. A high half of 1 and a low half of 16 make 4 GiB and 16 bytes.
        if (isLikeFile && (flags & Large))
            dataSize |= std::uint64_t(fields.skip(12).u32()) << 32;

        if (type == Main) {
            m_volume.isInSet = flags & InSet;
            m_volume.hasPartNames = flags & PartNames;
            m_volume.isUnsupported = flags & EncryptedHeaders;
        } else if (type == File) {
            addFile(flags & BeganEarlier, flags & GoesOn, {crc});
            // A plain assignment loses nothing, since the walk stops as soon as this is true.
            m_volume.isUnsupported = flags & (Encrypted | Solid);
        } else if (type == End) {
            m_hasEnded = true;
            m_volume.hasNext |= (flags & HasNext) != 0;
            if (flags & HasNumber)
                m_volume.number = fields.skip(flags & HasCrc ? 4 : 0).u16();
        }
        return dataSize;
    }

    std::uint64_t readHeader5()
    {
        enum Type { Main = 1, File = 2, Encryption = 4, End = 5 };
        enum Flag { HasExtra = 0x01, HasData = 0x02, BeganEarlier = 0x08, GoesOn = 0x10 };
        enum MainFlag { InSet = 0x01, HasNumber = 0x02 };

        const std::string start = m_file.read(m_position, 8);
        Fields prefix(start);
        const std::uint64_t size = prefix.skip(4).variable();
        // Moves past the CRC and the size field, and no further: of 8 bytes read, a one-byte size
        // leaves 3, so the position moves by 5.
        skip(start.size() - prefix.remaining());
        const std::string header = take(size);
        Fields fields(header);
        const std::uint64_t type = fields.variable();
        const std::uint64_t flags = fields.variable();
        const std::uint64_t extraSize = flags & HasExtra ? fields.variable() : 0;
        const std::uint64_t dataSize = flags & HasData ? fields.variable() : 0;

        if (type == Main) {
            const std::uint64_t mainFlags = fields.variable();
            m_volume.isInSet = mainFlags & InSet;
            m_volume.hasPartNames = true;
            // A volume that states no number counts as the first.
            m_volume.number = mainFlags & HasNumber ? fields.variable() : 0;
        } else if (type == File) {
            Checksum checksum{readFileCrc5(fields)};
            // `readFileCrc5` works on a copy, so `fields` still stands where the file's own fields
            // begin. The extra area is the end of the header: with 40 bytes remaining and 10 of
            // extra, 30 are skipped.
            readFileRecords5(fields.skip(fields.remaining() - extraSize), checksum);
            addFile(flags & BeganEarlier, flags & GoesOn, checksum);
        } else if (type == Encryption) {
            m_volume.isUnsupported = true;
        } else if (type == End) {
            m_hasEnded = true;
            m_volume.hasNext = fields.variable() & 1;
        }
        return dataSize;
    }

    static std::optional<std::uint32_t> readFileCrc5(Fields fields)
    {
        enum Flag { HasTime = 0x02, HasCrc = 0x04 };
        const std::uint64_t flags = fields.variable();
        fields.variable(); // The size.
        fields.variable(); // The attributes.
        return flags & HasCrc ? std::optional(fields.skip(flags & HasTime ? 4 : 0).u32()) : std::nullopt;
    }

    void readFileRecords5(Fields records, Checksum &checksum)
    {
        enum Type { Encryption = 1, Hash = 2 };
        constexpr std::uint64_t blake2sp = 0;
        while (records.remaining() > 0) {
            // Cut out by its own size, so a record of an unknown type, or one with more fields
            // than are read here, does not disturb the next.
            Fields record(records.bytes(records.variable()));
            const std::uint64_t type = record.variable();
            if (type == Encryption)
                m_volume.isUnsupported = true;
            else if (type == Hash && record.variable() == blake2sp)
                std::ranges::copy(record.bytes(sizeof(Blake2Hash)), checksum.hash.emplace().begin());
        }
    }

    const Source &m_file;
    // Stays above `m_position`, whose initial value depends on it.
    bool m_isVersion5;
    std::uint64_t m_position;
    RarVolume m_volume;
    bool m_hasEnded = false;
};

} // namespace

bool startsLikeRar(std::string_view head)
{
    return head.starts_with(signature4) || head.starts_with(signature5);
}

RarVolume readRarHeaders(const Source &file, const Operation &operation)
{
    return HeaderWalk(file, operation).volume();
}

} // namespace engine
