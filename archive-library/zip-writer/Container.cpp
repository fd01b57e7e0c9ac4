#include "archive-library/zip-writer/Container.h"

#include "archive-library/zip-writer/Cipher.h"

#include <QByteArrayView>

#include <zip.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <utility>

namespace zipwriter {

namespace {

namespace local {
constexpr Field versionNeeded{4, 2};
constexpr Field method{8, 2};
constexpr Field crc{14, 4};
constexpr Field packedSize{18, 4};
constexpr Field plainSize{22, 4};
constexpr Field nameLength{26, 2};
constexpr Field extraLength{28, 2};
constexpr size_t fixedSize = 30;
constexpr size_t zip64ExtraSize = 20;
} // namespace local

/// Below 4 GiB, since data that does not compress grows a little.
constexpr uint64_t zip64Threshold = 0xff000000;

/// minizip holds its directory in memory, so it is closed and opened anew when that reaches about this size.
constexpr size_t directoryBatchSize = 4 << 20;

/// A split archive starts with a signature that a plain one must not have, and only the end tells which of the two
/// it is. This empty extra field in the first header keeps the room for it.
constexpr std::string_view roomForSignature{"\0\0\0\0", 4};

uint32_t dosTime(std::time_t time)
{
    constexpr int firstYear = 80;
    constexpr int lastYear = 207;
    std::tm parts = {};
    if (!localtime_r(&time, &parts) || parts.tm_year < firstYear)
        parts = {.tm_mday = 1, .tm_year = firstYear};
    const uint32_t year = std::min(parts.tm_year, lastYear) - firstYear;
    return year << 25 | (parts.tm_mon + 1) << 21 | parts.tm_mday << 16 | parts.tm_hour << 11 | parts.tm_min << 5 |
           parts.tm_sec / 2;
}

/// The time to the second and free of time zones, for the years in which readers agree on its meaning.
std::string timeExtraField(std::time_t time)
{
    constexpr uint16_t id = 0x5455;
    constexpr uint8_t hasModificationTime = 1;
    if (time < 0 || time > std::numeric_limits<int32_t>::max())
        return {};
    return Bytes().u16(id).u16(5).u8(hasModificationTime).u32(time).str();
}

uint32_t attributes(mode_t mode)
{
    constexpr uint32_t dosFolder = 0x10;
    return mode << 16 | (S_ISDIR(mode) ? dosFolder : 0);
}

uint16_t flagsFor(const Entry &entry, Encryption encryption)
{
    uint16_t flags = QByteArrayView(entry.name).isValidUtf8() ? flag::utf8 : 0;
    if (encryption != Encryption::None)
        flags |= flag::encrypted;
    // With a descriptor the password is checked by the time, in place of a CRC that is not known yet.
    if (encryption == Encryption::Traditional)
        flags |= flag::dataDescriptor;
    return flags;
}

} // namespace

uint8_t passwordCheckByte(const Entry &entry)
{
    return dosTime(entry.status.st_mtime) >> 8;
}

Container::Container(Volumes &volumes, const std::filesystem::path &workFolder)
    : m_volumes(volumes), m_directory(workFolder)
{}

Container::~Container()
{
    m_diverted.emplace();
    if (m_minizip)
        zipClose(m_minizip, nullptr);
}

void Container::beginEntry(const Entry &entry, Method method, Encryption encryption)
{
    if (entry.name.size() > max16)
        throw std::runtime_error("the name is too long: " + entry.path);
    if (!m_minizip)
        openMinizip();

    std::string extra = timeExtraField(entry.status.st_mtime);
    if (encryption == Encryption::Aes)
        extra += aesExtraField(method);
    const bool keepsRoom = m_volumes.canSplit() && m_volumes.size() == 0;
    const std::string localExtra = keepsRoom ? std::string(roomForSignature) + extra : extra;

    const bool isZip64 = entry.fileSize() >= zip64Threshold;
    const size_t headerSize =
        local::fixedSize + entry.name.size() + localExtra.size() + (isZip64 ? local::zip64ExtraSize : 0);
    m_volumes.keepTogether(headerSize);
    m_cursor = m_volumes.size();
    m_entry = {m_cursor, headerSize, isZip64, encryption};
    m_directoryBytesInMemory += headerSize;

    const zip_fileinfo info{.dosDate = dosTime(entry.status.st_mtime), .external_fa = attributes(entry.status.st_mode)};
    // The password is withheld on purpose: what minizip encrypts, no other program opens.
    check(zipOpenNewFileInZip4_64(m_minizip, entry.name.c_str(), &info, localExtra.data(), localExtra.size(),
                                  extra.data(), extra.size(), /*comment=*/nullptr, static_cast<int>(method),
                                  Z_DEFAULT_COMPRESSION, /*raw=*/1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                  /*password=*/nullptr, /*crcForCrypting=*/0, version::madeOnUnix,
                                  flagsFor(entry, encryption), isZip64));
}

void Container::write(std::string_view data)
{
    // minizip copies raw data byte by byte and takes a CRC of it that nothing reads. Only for Zip64 does it have to
    // count the bytes itself, since the directory's record then holds more fields.
    if (m_entry.isZip64) {
        check(zipWriteInFileInZip(m_minizip, data.data(), data.size()));
        return;
    }
    m_volumes.append(data);
    m_cursor += data.size();
}

void Container::endEntry(uint64_t plainSize, uint32_t crc)
{
    // A CRC would tell something about the plain text, and AES has its authentication code instead.
    if (m_entry.encryption == Encryption::Aes)
        crc = 0;
    check(zipCloseFileInZipRaw64(m_minizip, plainSize, crc));
    const uint64_t packedSize = m_volumes.size() - m_entry.position - m_entry.headerSize;
    m_packedSizes.push_back(m_entry.isZip64 ? std::nullopt : std::optional(packedSize));
    completeLocalHeader(plainSize, packedSize, crc);

    if (m_entry.encryption == Encryption::Traditional) {
        const size_t width = m_entry.isZip64 ? 8 : 4;
        const std::string descriptor =
            Bytes().u32(signature::dataDescriptor).u32(crc).number(packedSize, width).number(plainSize, width).str();
        m_volumes.keepTogether(descriptor.size());
        m_volumes.append(descriptor);
    }
    if (m_directoryBytesInMemory >= directoryBatchSize)
        closeMinizip();
}

void Container::finish()
{
    if (m_minizip)
        closeMinizip();
    const bool isSplit = m_directory.endsSplit(m_volumes);
    if (isSplit)
        markAsSplit();
    m_directory.writeTo(m_volumes, isSplit ? roomForSignature.size() : 0);
}

void Container::openMinizip()
{
    zlib_filefunc64_def stream = {};
    stream.opaque = this;
    stream.zopen64_file = [](void *self, const void *, int) { return self; };
    stream.zclose_file = [](void *, void *) { return 0; };
    stream.zerror_file = [](void *, void *) { return 0; };
    stream.ztell64_file = [](void *self, void *) -> ZPOS64_T { return static_cast<Container *>(self)->m_cursor; };
    stream.zseek64_file = [](void *self, void *, ZPOS64_T position, int origin) -> long {
        static_cast<Container *>(self)->m_cursor = position;
        return origin == ZLIB_FILEFUNC_SEEK_SET ? 0 : -1;
    };
    stream.zwrite_file = [](void *self, void *, const void *bytes, uLong size) -> uLong {
        return static_cast<Container *>(self)->receive({static_cast<const char *>(bytes), size}) ? size : 0;
    };
    m_minizip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &stream);
    if (!m_minizip)
        throw std::bad_alloc();
}

void Container::closeMinizip()
{
    m_diverted.emplace();
    check(zipClose(std::exchange(m_minizip, nullptr), nullptr));
    m_directory.collect(std::move(*m_diverted), std::exchange(m_packedSizes, {}));
    m_diverted.reset();
    m_directoryBytesInMemory = 0;
}

void Container::check(int minizipResult)
{
    if (m_writeFailure)
        std::rethrow_exception(m_writeFailure);
    if (minizipResult != ZIP_OK)
        throw std::runtime_error("minizip failed with " + std::to_string(minizipResult));
}

bool Container::receive(std::string_view bytes) noexcept
{
    if (m_writeFailure)
        return false;
    try {
        // When minizip goes back it is to complete a local header, which `completeLocalHeader` does in one write.
        if (m_diverted)
            *m_diverted += bytes;
        else if (m_cursor == m_volumes.size())
            m_volumes.append(bytes);
        m_cursor += bytes.size();
        return true;
    } catch (...) {
        m_writeFailure = std::current_exception();
        return false;
    }
}

/// minizip knows no AES, and gets the sizes wrong when only the packed one needs Zip64.
void Container::completeLocalHeader(uint64_t plainSize, uint64_t packedSize, uint32_t crc)
{
    std::string header = m_volumes.read(m_entry.position, m_entry.headerSize);
    writeField(header, local::crc, crc);
    // The Zip64 sizes are the last things in a header.
    writeField(header, m_entry.isZip64 ? Field{header.size() - 16, 8} : local::plainSize, plainSize);
    writeField(header, m_entry.isZip64 ? Field{header.size() - 8, 8} : local::packedSize, packedSize);
    if (m_entry.encryption == Encryption::Aes) {
        writeField(header, local::versionNeeded, version::aes);
        writeField(header, local::method, static_cast<uint16_t>(Method::Aes));
    }
    m_volumes.overwrite(m_entry.position, header);
}

void Container::markAsSplit()
{
    const size_t nameLength = readField(m_volumes.read(0, local::fixedSize), local::nameLength);
    std::string header = m_volumes.read(0, local::fixedSize + nameLength);
    writeField(header, local::extraLength, readField(header, local::extraLength) - roomForSignature.size());
    m_volumes.overwrite(0, Bytes().u32(signature::splitArchive).text(header).str());
}

} // namespace zipwriter
