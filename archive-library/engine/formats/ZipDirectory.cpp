/*
 * Locates and parses the headers of a zip, giving an `Item` to show and a `ZipRecord` to read by,
 * at the same index of two lists. With random access, `locateZipDirectory` finds the directory
 * from the end of the file, `readZipDirectory` parses it, and `checkZipEntriesApart` must follow
 * to set the limits. In a forward stream, `walkZipEntries` goes from one local header to the next
 * and sets the limits itself. Both ways parse through `CentralHeader`. `zipDataOffset` needs those
 * limits when an entry is finally read.
 */
#include "archive-library/engine/formats/ZipDirectory.h"

#include "archive-library/engine/Operation.h"
#include "archive-library/engine/io/Fields.h"
#include "archive-library/engine/io/Inflate.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

constexpr std::string_view localSignature = "PK\3\4";
constexpr std::string_view centralSignature = "PK\1\2";
constexpr std::string_view endSignature = "PK\5\6";
constexpr std::string_view zip64EndSignature = "PK\6\6";
constexpr std::string_view zip64LocatorSignature = "PK\6\7";

// The fixed parts of the headers, with the signature counted but not the name, extra field or
// comment that may follow.
constexpr size_t localSize = 30;
constexpr size_t centralSize = 46;
constexpr size_t endSize = 22;
constexpr size_t zip64EndSize = 56;
constexpr size_t zip64LocatorSize = 20;

enum Flag { Encrypted = 1 << 0, DataDescriptor = 1 << 3, StrongEncryption = 1 << 6, Utf8 = 1 << 11 };
enum ExtraField { Zip64 = 0x0001, NtfsTimes = 0x000a, UnixTimes = 0x5455, UnicodePath = 0x7075, Aes = 0x9901 };

// What an end record states. Once `applyZip64End` has run, the values and the position are those
// of the Zip64 record instead.
struct EndRecord
{
    std::uint64_t position = 0;
    // Volumes count from 0, so anything above 0 means a split zip.
    std::uint32_t lastVolume = 0;
    std::uint32_t directoryVolume = 0;
    std::uint64_t count = 0;
    std::uint64_t directorySize = 0;
    std::uint64_t directoryOffset = 0;
    // Whether the comment reaches exactly to the end of the file.
    bool endsFile = false;
    /// The volume and the offset of the Zip64 record that overrides this one.
    std::optional<std::pair<std::uint32_t, std::uint64_t>> zip64;
};

// The locator, if there is one, lies directly before the end record. It holds a volume, an offset
// and the number of volumes.
void readZip64Locator(const Source &source, EndRecord &end)
{
    if (end.position < zip64LocatorSize)
        return;
    const std::string bytes = source.read(end.position - zip64LocatorSize, zip64LocatorSize);
    Fields locator(bytes);
    if (locator.bytes(4) != zip64LocatorSignature)
        return;
    const std::uint32_t volume = locator.u32();
    end.zip64 = {volume, locator.u64()};
    // Turns a count into the number of the last volume: 3 becomes 2, while 0 and 1 both become 0,
    // for a zip that is not split.
    end.lastVolume = std::max(locator.u32(), 1U) - 1;
}

/// Last first. A comment or a stored zip may hold what looks like one.
std::vector<EndRecord> possibleEnds(const Source &source)
{
    constexpr size_t most = 16;
    // The comment's length has 16 bits, so an end record starts at most 22 + 65535 bytes before
    // the end. A smaller file is read whole.
    const std::uint64_t start = source.size() - std::min<std::uint64_t>(source.size(), endSize + UINT16_MAX);
    const std::string tail = source.read(start, source.size() - start);
    std::vector<EndRecord> ends;
    for (size_t at = tail.size(); at > 0 && ends.size() < most;) {
        at = tail.rfind(endSignature, at - 1);
        if (at == std::string::npos)
            break;
        // Too close to the end to be a whole record; an earlier match may still be one.
        if (tail.size() - at < endSize)
            continue;
        Fields fields(std::string_view(tail).substr(at + endSignature.size()));
        // Braces evaluate their values from left to right, so the fields are read in the order
        // they are stored. The skipped two bytes count the entries of this volume alone.
        EndRecord end{start + at, fields.u16(), fields.u16(), fields.skip(2).u16(), fields.u32(), fields.u32()};
        const size_t commentSize = fields.u16();
        end.endsFile = commentSize == fields.remaining();
        readZip64Locator(source, end);
        // Bytes after the comment are tolerated, but a comment that would run past the file rules
        // the match out.
        if (commentSize <= fields.remaining())
            ends.push_back(end);
    }
    return ends;
}

// False means that a locator names a Zip64 record which is in neither place, so this end record
// cannot be used. True without a locator leaves `end` unchanged.
bool applyZip64End(const Source &source, EndRecord &end)
{
    if (!end.zip64)
        return true;
    const auto [volume, offset] = *end.zip64;
    const std::uint64_t stated = (end.lastVolume > 0 ? source.startOfVolume(volume) : 0) + offset;
    // Data before the first entry shifts the record from its stated place.
    for (const std::uint64_t position : {stated, end.position - zip64LocatorSize - zip64EndSize}) {
        const std::string bytes = source.read(position, zip64EndSize);
        if (bytes.size() < zip64EndSize || !bytes.starts_with(zip64EndSignature))
            continue;
        Fields fields(bytes);
        // `lastVolume` is kept, as it came from the locator. The other values are replaced, and
        // `zip64` becomes empty again.
        end = {position, end.lastVolume, fields.skip(20).u32(), fields.skip(8).u64(), fields.u64(), fields.u64()};
        return true;
    }
    return false;
}

std::optional<ZipDirectoryPlace> placeGivenBy(const Source &source, EndRecord end)
{
    const bool isSplit = end.lastVolume > 0;
    // Checked before any volume is looked up: a last volume of 2 needs a source of exactly three
    // files.
    if ((isSplit && end.lastVolume + size_t(1) != source.files().size()) || !applyZip64End(source, end))
        return std::nullopt;
    // An empty zip is accepted only when its end record starts the file. Elsewhere, a record
    // without a directory is taken for a chance match.
    if (end.directorySize == 0)
        return end.position == 0 ? std::optional(ZipDirectoryPlace()) : std::nullopt;

    const std::uint64_t stated = (isSplit ? source.startOfVolume(end.directoryVolume) : 0) + end.directoryOffset;
    // The first comparison keeps the subtraction in the second from wrapping round. Together they
    // require the directory to lie wholly before the end record.
    if (end.directorySize > end.position || stated > end.position - end.directorySize)
        return std::nullopt;
    // In a file that starts with an entry, a shifted directory is that of a zip stored in one that was cut short.
    const bool mayHavePrefix = !isSplit && !startsLikeZip(source.read(0, 4));
    // If the end record is at 1000, the directory has 200 bytes and is stated to be at 700, then
    // 1000 - 200 - 700 = 100 bytes come first and the directory is at 800. The stated place is
    // tried second, and in either place a central header must be found.
    for (const std::uint64_t prefix :
         {mayHavePrefix ? end.position - end.directorySize - stated : 0, std::uint64_t()}) {
        if (source.hasAt(stated + prefix, centralSignature))
            return ZipDirectoryPlace{stated + prefix, end.directorySize, end.count, prefix, isSplit};
    }
    return std::nullopt;
}

/// Converts local times. `mktime` is slow, so it is asked once for each hour that occurs.
class DosClock
{
public:
    timespec time(std::uint16_t date, std::uint16_t time)
    {
        const int hour = time >> 11;
        // The hour has five bits, so each pair of date and hour gets a key of its own.
        const auto [known, isNew] = m_hours.try_emplace(date * 32 + hour);
        if (isNew) {
            // Months count from 0 here and from 1 in DOS dates; years count from 1900 here and
            // from 1980 there. The -1 leaves it to `mktime` whether summer time applied.
            std::tm parts{.tm_hour = hour,
                          .tm_mday = date & 31,
                          .tm_mon = (date >> 5 & 15) - 1,
                          .tm_year = (date >> 9) + 80,
                          .tm_isdst = -1};
            known->second = std::mktime(&parts);
        }
        // The time 27819 is hour 13, minute 37 and 11 steps of two seconds, so 37 * 60 + 22 = 2242
        // seconds are added to the start of the hour.
        return {known->second + (time >> 5 & 63) * 60 + (time & 31) * 2, 0};
    }

private:
    std::unordered_map<int, std::time_t> m_hours;
};

/// One entry of the directory, with what its extra fields override.
class CentralHeader
{
public:
    explicit CentralHeader(Fields &directory);
    /// From a local header, which lacks the mode and has the sizes after the data when it has a descriptor.
    CentralHeader(std::uint64_t offset, std::string_view fixed, std::string_view name, std::string_view extra);

    Item item(DosClock &clock) const;
    /// Offsets count from `base`.
    ZipRecord record(std::uint64_t base) const;
    ZipRecord record(const Source &source, const ZipDirectoryPlace &place) const
    {
        // In a split zip an offset counts from the start of the volume that holds the entry,
        // otherwise from the end of any data before the zip.
        return record(place.isSplit ? source.startOfVolume(m_volume) : place.prefix);
    }

    bool hasDescriptor() const { return (m_flags & DataDescriptor) != 0; }
    bool hasZip64Sizes() const { return m_hasZip64Sizes; }
    std::uint16_t method() const { return m_method; }
    bool isEncrypted() const { return (m_flags & Encrypted) != 0; }
    std::uint64_t compressedSize() const { return m_compressedSize; }
    // For values from a data descriptor, which replace the ones in the local header.
    void setDescribed(std::uint32_t crc, std::uint64_t compressedSize, std::uint64_t size)
    {
        m_crc = crc;
        m_compressedSize = compressedSize;
        m_size = size;
    }

private:
    /// From the flags to the size, which both kinds of header have.
    void readSharedFields(Fields &fields);
    void readExtraFields(Fields extra);
    void readExtraField(std::uint16_t id, Fields data);
    void readZip64(Fields data);
    void readNtfsTimes(Fields data);
    void readAes(Fields data);

    std::uint8_t m_host;
    std::uint16_t m_flags;
    std::uint16_t m_method;
    std::uint16_t m_time;
    std::uint16_t m_date;
    // Empty when an AES entry states that it has no checksum.
    std::optional<std::uint32_t> m_crc;
    std::uint64_t m_compressedSize;
    std::uint64_t m_size;
    std::uint32_t m_volume;
    std::uint32_t m_attributes;
    std::uint64_t m_offset;
    // A view into the buffer that was parsed, either the name or an extra field, so a header must
    // not outlive that buffer. `item()` makes a copy.
    std::string_view m_name;
    // Set when an extra field gives a time, which then takes precedence over the DOS one.
    std::optional<timespec> m_modified;
    std::uint8_t m_aesSaltSize = 0;
    bool m_hasZip64Sizes = false;
};

// Takes one whole header off `directory`, its comment included, so that the next call starts at
// the next header.
CentralHeader::CentralHeader(Fields &directory)
{
    Fields fixed(directory.bytes(centralSize));
    if (fixed.bytes(4) != centralSignature)
        throw Failure{IllegalData};
    m_host = fixed.skip(1).u8();
    readSharedFields(fixed.skip(2));
    // The lengths come from the fixed part and the bytes from `directory`, so name, extra field
    // and comment must be taken in this order.
    m_name = directory.bytes(fixed.u16());
    Fields extra(directory.bytes(fixed.u16()));
    directory.skip(fixed.u16());
    m_volume = fixed.u16();
    m_attributes = fixed.skip(2).u32();
    m_offset = fixed.u32();
    // Comes last, because the Zip64 field replaces just those sizes, offsets and volumes that are
    // at their largest value, and so must be known first.
    readExtraFields(extra);
}

// Host 3 with no attributes makes `item()` treat the entry as one from Unix of unknown mode: no
// folder bit, and backslashes belong to the name.
CentralHeader::CentralHeader(std::uint64_t offset, std::string_view fixed, std::string_view name,
                             std::string_view extra)
    : m_host(3), m_volume(0), m_attributes(0), m_offset(offset), m_name(name)
{
    Fields fields(fixed);
    if (fields.bytes(4) != localSignature)
        throw Failure{IllegalData};
    readSharedFields(fields.skip(2));
    readExtraFields(Fields(extra));
}

void CentralHeader::readSharedFields(Fields &fields)
{
    m_flags = fields.u16();
    m_method = fields.u16();
    m_time = fields.u16();
    m_date = fields.u16();
    m_crc = fields.u32();
    m_compressedSize = fields.u32();
    m_size = fields.u32();
}

void CentralHeader::readExtraFields(Fields extra)
{
    forEachExtraField(extra, [this](std::uint16_t id, Fields data) { readExtraField(id, data); });
    // Tested after Zip64 has had its say. `Item` holds signed sizes, and `record()` adds to the
    // compressed size without a check of its own.
    if (m_size > INT64_MAX || m_compressedSize > INT64_MAX)
        throw Failure{IllegalData};
}

void CentralHeader::readExtraField(std::uint16_t id, Fields data)
{
    if (id == Zip64) {
        readZip64(data);
    } else if (id == NtfsTimes) {
        // Replaces a Unix time that was read before, while a Unix time never replaces this one.
        // The finer time wins in either order.
        readNtfsTimes(data);
    } else if (id == Aes) {
        readAes(data);
    } else if (id == UnixTimes && data.remaining() >= 5 && (data.u8() & 1) && !m_modified) {
        // The field is signed or not as its writer pleased; the DOS year tells which.
        const std::uint32_t seconds = data.u32();
        // The value 0x80000000 is a day in January 2038 when unsigned, and one in December 1901
        // when signed.
        const bool isLate = (m_date >> 9) + 1980 >= 2038;
        m_modified = {isLate ? std::time_t(seconds) : std::time_t(std::int32_t(seconds)), 0};
    } else if (id == UnicodePath && data.remaining() > 5 && data.skip(1).u32() == crc32Of(m_name)) {
        // Reached only if the checksum in the field fits the header's own name. After a rename by
        // a tool that ignores this field it does not fit, and the header's name stays.
        m_name = data.bytes(data.remaining());
        m_flags |= Utf8;
    }
}

void CentralHeader::readZip64(Fields data)
{
    m_hasZip64Sizes = true;
    // The field holds only the values that are at their largest in the header, in this order. If
    // just the offset is, the first eight bytes are the offset.
    for (std::uint64_t *value : {&m_size, &m_compressedSize, &m_offset}) {
        if (*value == UINT32_MAX)
            *value = data.u64();
    }
    if (m_volume == UINT16_MAX && data.remaining() >= 4)
        m_volume = data.u32();
}

void CentralHeader::readNtfsTimes(Fields data)
{
    constexpr std::uint64_t ticksPerSecond = 10'000'000;
    constexpr std::time_t secondsBefore1970 = 11'644'473'600;
    // Four reserved bytes, the tag 1, its length and the modification time make 16 bytes.
    if (data.remaining() < 16 || data.skip(4).u16() != 1)
        return;
    // Ticks are 100 ns long and count from 1601, so 116444736000000000 ticks are 11644473600
    // seconds, the start of 1970. Zero counts as no time, and leaves the other sources to give
    // one.
    if (const std::uint64_t ticks = data.skip(2).u64())
        m_modified = {std::time_t(ticks / ticksPerSecond) - secondsBefore1970, long(ticks % ticksPerSecond * 100)};
}

void CentralHeader::readAes(Fields data)
{
    constexpr std::uint16_t aesMethod = 99;
    constexpr std::uint16_t versionWithoutCrc = 2;
    if (m_method != aesMethod || !(m_flags & Encrypted))
        return;
    if (data.u16() == versionWithoutCrc)
        m_crc.reset();
    const std::uint8_t strength = data.skip(2).u8();
    if (strength < 1 || strength > 3)
        throw Failure{IllegalData};
    // Strengths 1, 2 and 3 give salts of 8, 12 and 16 bytes. A size above 0 is also what marks the
    // entry as AES for the decoder.
    m_aesSaltSize = 4 + 4 * strength;
    // Method 99 merely says that the entry is encrypted with AES; from here on the header has the
    // method of the data inside.
    m_method = data.u16();
}

Item CentralHeader::item(DosClock &clock) const
{
    constexpr std::uint8_t unixHost = 3;
    constexpr std::uint8_t macHost = 19;
    constexpr std::uint32_t dosFolder = 0x10;
    const bool isFromUnix = m_host == unixHost || m_host == macHost;
    // Unix writers keep the mode in the upper half of the attributes. Zero stands for unknown, and
    // then no mode is set on the item.
    const mode_t mode = isFromUnix ? m_attributes >> 16 : 0;

    Item item{.name = std::string(m_name),
              .size = std::int64_t(m_size),
              .compressedSize = std::int64_t(m_compressedSize),
              .attributes = {.modified = m_modified ? *m_modified : clock.time(m_date, m_time)},
              .kind = Item::kindOf(mode),
              .isUnicode = (m_flags & Utf8) != 0,
              .backslashSeparates = !isFromUnix,
              .isEncrypted = (m_flags & Encrypted) != 0};
    if (mode != 0)
        item.attributes.mode = mode;

    // After a byte that is not ASCII, a backslash may be half of a character.
    const bool endsInBackslash = !isFromUnix && m_name.ends_with('\\') &&
                                 (item.isUnicode || m_name.size() < 2 || std::uint8_t(m_name.end()[-2]) < 0x80);
    // These signs turn an entry without data into a folder; without them it keeps the kind that
    // its mode gives.
    const bool looksLikeFolder = m_name.ends_with('/') || endsInBackslash || (m_attributes & dosFolder);
    // Whatever has data is kept as a file: what was zipped from a pipe has the pipe's mode.
    if (m_size == 0 && looksLikeFolder)
        item.kind = Item::Kind::Folder;
    else if (m_size > 0 && item.kind != Item::Kind::SymbolicLink)
        item.kind = m_name.ends_with('/') ? Item::Kind::Folder : Item::Kind::File;
    return item;
}

ZipRecord CentralHeader::record(std::uint64_t base) const
{
    // The local name and extra field need not match the central ones, and a descriptor need not have a signature.
    constexpr std::uint64_t leastDescriptorSize = 12;
    const std::uint64_t headerOffset = base + m_offset;
    // The least room the entry can take, with local name and extra field counted as empty: 100
    // bytes of data with a descriptor need 30 + 100 + 12 = 142.
    const std::uint64_t leastSize = localSize + m_compressedSize + (m_flags & DataDescriptor ? leastDescriptorSize : 0);
    // `leastEnd` stops at the largest value, so that a huge offset fails the comparison with
    // `limit` and does not wrap round to a small number. The check byte comes from the time when
    // there is a descriptor, since such a writer encrypts the header before it knows the checksum.
    return {.headerOffset = headerOffset,
            .leastEnd = headerOffset > UINT64_MAX - leastSize ? UINT64_MAX : headerOffset + leastSize,
            .crc = m_crc,
            .method = m_flags & StrongEncryption ? std::uint16_t(ZipRecord::Unknown) : m_method,
            .aesSaltSize = m_aesSaltSize,
            .checkByte = std::uint8_t(m_flags & DataDescriptor ? m_time >> 8 : m_crc.value_or(0) >> 24)};
}

} // namespace

bool startsLikeZip(std::string_view head)
{
    // An empty zip has no entries and begins with its end record.
    return head.starts_with(localSignature) || head.starts_with(endSignature);
}

std::optional<std::uint32_t> precedingZipVolumes(const Source &file)
{
    for (const EndRecord &end : possibleEnds(file)) {
        // The number of the last volume, counted from 0, is also how many volumes come before it.
        // The record has to end the file exactly, which makes a chance match unlikely.
        if (end.endsFile)
            return end.lastVolume;
    }
    return std::nullopt;
}

std::optional<ZipDirectoryPlace> locateZipDirectory(const Source &source)
{
    for (const EndRecord &end : possibleEnds(source)) {
        if (const auto place = placeGivenBy(source, end))
            return place;
    }
    return std::nullopt;
}

ZipDirectory readZipDirectory(const Source &source, const ZipDirectoryPlace &place, const Operation &operation)
{
    constexpr size_t largestHeader = centralSize + 3 * UINT16_MAX;
    constexpr size_t windowSize = 4 * largestHeader;
    constexpr std::uint64_t mostReserved = 1 << 20;

    ZipDirectory directory;
    // The count is only what the file claims, so it is capped by how many headers fit the
    // directory's size, and by about a million.
    directory.items.reserve(std::min({place.count, place.size / centralSize, mostReserved}));
    directory.records.reserve(directory.items.capacity());
    DosClock clock;
    for (std::uint64_t done = 0; done < place.size;) {
        operation.poll();
        const std::string window = source.read(place.offset + done, std::min(windowSize, place.size - done));
        // Unless this window reaches the end of the directory, parsing stops while at most one
        // largest header is left, so no header is cut by the window's edge.
        const size_t leftOver = done + window.size() < place.size ? largestHeader : 0;
        Fields fields(window);
        do {
            const CentralHeader header(fields);
            directory.items.push_back(header.item(clock));
            directory.records.push_back(header.record(source, place));
        } while (fields.remaining() > leftOver);
        // Counts only what was parsed, so the next window begins exactly at a header.
        done += window.size() - fields.remaining();
    }
    // Writers that know no Zip64 let the count wrap round, or leave it at its largest.
    if (std::uint16_t(directory.items.size()) != std::uint16_t(place.count) && place.count != UINT16_MAX)
        throw Failure{IllegalData};
    return directory;
}

void checkZipEntriesApart(ZipDirectory &directory, const ZipDirectoryPlace &place)
{
    const auto limitInOrder = [&place](auto &records, auto recordAt) {
        for (size_t i = 0; i < records.size(); ++i) {
            ZipRecord &record = recordAt(records[i]);
            const bool isBeforeDirectory = record.headerOffset < place.offset + place.size;
            // Entries at 0 and 150 with a directory at 400 get the limits 150 and 400. Two entries
            // at the same offset always fail, as the first gets a limit equal to its own start.
            record.limit = std::min(i + 1 < records.size() ? recordAt(records[i + 1]).headerOffset : UINT64_MAX,
                                    isBeforeDirectory ? place.offset : UINT64_MAX);
            if (record.leastEnd > record.limit)
                throw Failure{IllegalData};
        }
    };
    // Writers keep the entries in order, so the records themselves nearly always serve.
    if (std::ranges::is_sorted(directory.records, {}, &ZipRecord::headerOffset))
        return limitInOrder(directory.records, [](ZipRecord &record) -> ZipRecord & { return record; });
    // Pointers are sorted in place of the records, which must keep the index they share with the
    // items.
    std::vector<ZipRecord *> records;
    records.reserve(directory.records.size());
    for (ZipRecord &record : directory.records)
        records.push_back(&record);
    std::ranges::sort(records, {}, &ZipRecord::headerOffset);
    limitInOrder(records, [](ZipRecord *record) -> ZipRecord & { return *record; });
}

// Breaking off keeps the entries found so far. Only a walk that reaches a directory or an end
// record sets `directoryOffset`, which is how callers tell the two outcomes apart.
ZipWalk walkZipEntries(ForwardInput &stream, const Operation &operation)
{
    constexpr std::string_view descriptorSignature = "PK\7\10";
    ZipWalk walk;
    DosClock clock;
    const auto add = [&](const CentralHeader &header) {
        walk.directory.items.push_back(header.item(clock));
        walk.directory.records.push_back(header.record(0));
    };
    for (;;) {
        operation.poll();
        const std::uint64_t offset = stream.position();
        const std::string signature = stream.take(4);
        if (signature == centralSignature || signature == endSignature || signature == zip64EndSignature) {
            walk.directoryOffset = offset;
            walk.directoryStart = signature;
            break;
        }
        // What begins a split zip.
        if (offset == 0 && signature == descriptorSignature)
            continue;
        const std::string fixed = signature + stream.take(localSize - 4);
        if (fixed.size() < localSize || !fixed.starts_with(localSignature))
            break;
        Fields lengths(std::string_view(fixed).substr(26));
        const size_t nameSize = lengths.u16();
        const size_t extraSize = lengths.u16();
        const std::string name = stream.take(nameSize);
        const std::string extra = stream.take(extraSize);
        if (name.size() < nameSize || extra.size() < extraSize)
            break;
        // The header refers to `name` and `extra`, which last until the end of this turn; `add`
        // copies what it needs.
        CentralHeader header(offset, fixed, name, extra);
        const std::uint64_t dataOffset = stream.position();
        const size_t sizesSize = header.hasZip64Sizes() ? 16 : 8;

        // A descriptor alone does not matter: if the local header already gives the compressed
        // size, the data can be skipped below.
        if (header.hasDescriptor() && header.compressedSize() == 0) {
            // Only the data itself tells where it ends, and only deflate tells that without the password. What is
            // stored is known here only when it is empty, as when the descriptor's signature comes at once.
            const bool isDeflated = header.method() == ZipRecord::Deflated && !header.isEncrypted();
            std::uint64_t size = 0;
            std::string descriptor;
            if (isDeflated &&
                resultOf([&] { descriptor = inflateThrough(stream.input(), size, operation); }) != Success)
                break;
            // `descriptor` holds what was read beyond the end of the deflated data. With data at
            // 50, the stream at 1050 and 20 bytes left over, the entry has 980 compressed bytes.
            const std::uint64_t compressedSize = stream.position() - descriptor.size() - dataOffset;
            descriptor += stream.take(4 - std::min<size_t>(descriptor.size(), 4));
            const bool isSigned = descriptor.starts_with(descriptorSignature);
            if (!isSigned && !isDeflated)
                break;
            // The signature is optional, so a descriptor has 12 or 16 bytes, or 20 or 24 with
            // Zip64 sizes.
            const size_t descriptorSize = (isSigned ? 8 : 4) + sizesSize;
            descriptor += stream.take(descriptorSize - std::min(descriptor.size(), descriptorSize));
            // Either the stream ended, or more was left over than a descriptor holds, and the
            // surplus cannot be put back into the stream.
            if (descriptor.size() != descriptorSize)
                break;
            Fields fields(std::string_view(descriptor).substr(isSigned ? 4 : 0));
            const std::uint32_t crc = fields.u32();
            const std::uint64_t statedCompressedSize = sizesSize == 16 ? fields.u64() : fields.u32();
            // Without Zip64 sizes the descriptor can only hold the size modulo 2^32: 5368709120
            // bytes are stated as 1073741824. A mismatch means that the bytes were not this
            // entry's descriptor.
            if (statedCompressedSize != (sizesSize == 16 ? compressedSize : compressedSize & UINT32_MAX))
                break;
            header.setDescribed(crc, compressedSize, size);
            add(header);
            continue;
        }
        // An entry cut short is listed, and fails when it is read.
        add(header);
        if (!stream.skipTo(dataOffset + header.compressedSize(), operation))
            break;
        if (header.hasDescriptor()) {
            const std::string descriptor = stream.take(4);
            // The four bytes just taken are the signature or, without one, the checksum. Only
            // after a signature is there still a checksum to pass over.
            if (stream.take(sizesSize + (descriptor == descriptorSignature ? 4 : 0)).size() < sizesSize)
                break;
        }
    }
    std::vector<ZipRecord> &records = walk.directory.records;
    for (size_t i = 0; i < records.size(); ++i)
        records[i].limit = i + 1 < records.size() ? records[i + 1].headerOffset : stream.position();
    return walk;
}

ZipDirectory readStreamedZipDirectory(std::string_view bytes, const Operation &operation)
{
    ZipDirectory directory;
    DosClock clock;
    Fields fields(bytes);
    // Stops at the first bytes that are not a central header, normally the end record. The limits
    // are left for the caller to fill in.
    while (bytes.substr(bytes.size() - fields.remaining()).starts_with(centralSignature)) {
        operation.poll();
        const CentralHeader header(fields);
        directory.items.push_back(header.item(clock));
        directory.records.push_back(header.record(0));
    }
    return directory;
}

std::uint64_t zipDataOffset(const Source &source, const ZipRecord &record)
{
    const std::string header = source.read(record.headerOffset, localSize);
    if (header.size() < localSize || !header.starts_with(localSignature))
        throw EntryFailure{IllegalData};
    Fields lengths(header);
    const size_t nameSize = lengths.skip(26).u16();
    const size_t extraSize = lengths.u16();
    // `leastEnd` counted the local name and extra field as empty, so they must fit between it and
    // `limit`. With 130 and 150 they may take 20 bytes together. The `min` makes the room 0 for an
    // entry that was cut short, where the difference would wrap round.
    if (nameSize + extraSize > record.limit - std::min(record.leastEnd, record.limit))
        throw EntryFailure{IllegalData};
    return record.headerOffset + localSize + nameSize + extraSize;
}

} // namespace engine
