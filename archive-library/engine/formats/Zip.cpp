#include "archive-library/engine/formats/Zip.h"

#include "archive-library/engine/Operation.h"
#include "archive-library/engine/formats/ZipCiphers.h"
#include "archive-library/engine/formats/ZipDirectory.h"
#include "archive-library/engine/io/Fields.h"
#include "archive-library/engine/io/Inflate.h"
#include "archive-library/engine/remote/SevenZipProgram.h"

#include <algorithm>

namespace engine {

namespace {

std::string takeExactly(PortionedInput &input, size_t count)
{
    std::string bytes = input.take(count);
    if (bytes.size() < count)
        throw EntryFailure{IllegalData};
    return bytes;
}

class TraditionalInput final : public Input
{
public:
    TraditionalInput(std::unique_ptr<Input> input, std::string_view password, std::uint8_t checkByte)
        : m_input(std::move(input)), m_cipher(password), m_chunk(takeExactly(m_input, TraditionalZipCipher::headerSize))
    {
        m_cipher.decrypt(m_chunk);
        if (std::uint8_t(m_chunk.back()) != checkByte)
            throw EntryFailure{WrongPassword};
    }

    std::string_view next() override
    {
        m_chunk = m_input.next();
        m_cipher.decrypt(m_chunk);
        return m_chunk;
    }

private:
    PortionedInput m_input;
    TraditionalZipCipher m_cipher;
    std::string m_chunk;
};

class AesInput final : public Input
{
public:
    AesInput(std::unique_ptr<Input> input, std::uint64_t size, std::string_view password, size_t saltSize)
        : m_input(std::move(input)), m_cipher(password, takeExactly(m_input, saltSize)),
          m_remaining(size - saltSize - AesZipCipher::verifierSize - AesZipCipher::codeSize)
    {
        if (m_input.take(AesZipCipher::verifierSize) != m_cipher.verifier())
            throw EntryFailure{WrongPassword};
    }

    std::string_view next() override
    {
        m_chunk = m_input.next(m_remaining);
        m_remaining -= m_chunk.size();
        m_cipher.decrypt(m_chunk);
        if (m_chunk.empty() && !std::exchange(m_hasEnded, true) &&
            m_input.take(AesZipCipher::codeSize) != m_cipher.authenticationCode())
            throw EntryFailure{DecompressionFailed};
        return m_chunk;
    }

private:
    PortionedInput m_input;
    AesZipCipher m_cipher;
    std::uint64_t m_remaining;
    std::string m_chunk;
    bool m_hasEnded = false;
};

/// Does nothing until it is read, so that all the work and the buffers fall to the thread that reads it.
class ZipContent final : public Input
{
public:
    ZipContent(const Source &source, const Item &item, const ZipRecord &record, std::string password)
        : m_source(source), m_item(item), m_record(record), m_password(std::move(password))
    {}

    std::string_view next() override
    {
        if (!m_decoded)
            m_decoded = std::make_unique<CheckedInput>(unpacked(), m_item.size, m_record.crc);
        return m_decoded->next();
    }

private:
    std::unique_ptr<Input> decrypted() const
    {
        auto raw = std::make_unique<SourceInput>(m_source, zipDataOffset(m_source, m_record), m_item.compressedSize);
        if (!m_item.isEncrypted)
            return raw;
        if (m_password.empty())
            throw EntryFailure{WrongPassword};
        if (m_record.aesSaltSize > 0)
            return std::make_unique<AesInput>(std::move(raw), m_item.compressedSize, m_password, m_record.aesSaltSize);
        return std::make_unique<TraditionalInput>(std::move(raw), m_password, m_record.checkByte);
    }

    std::unique_ptr<Input> unpacked() const
    {
        const bool isPacked = m_record.method == ZipRecord::Deflated && m_item.compressedSize > 0;
        return isPacked ? inflated(decrypted(), m_item.size) : decrypted();
    }

    const Source &m_source;
    const Item &m_item;
    const ZipRecord &m_record;
    std::string m_password;
    std::unique_ptr<Input> m_decoded;
};

bool isStoredOrDeflated(const ZipRecord &record)
{
    return record.method == ZipRecord::Stored || record.method == ZipRecord::Deflated;
}

class ZipPass final : public Pass
{
public:
    ZipPass(const Source &source, const ZipDirectory &directory, Operation &operation)
        : m_source(source), m_directory(directory), m_operation(operation)
    {}

    const Item *next() override { return m_next < m_directory.items.size() ? &m_directory.items[m_next++] : nullptr; }

    std::unique_ptr<Input> content() override
    {
        const Item &item = m_directory.items[m_next - 1];
        const ZipRecord &record = m_directory.records[m_next - 1];
        if (!isStoredOrDeflated(record))
            throw EntryFailure{NotSupported};
        return std::make_unique<ZipContent>(m_source, item, record, item.isEncrypted ? m_operation.password() : "");
    }

private:
    const Source &m_source;
    const ZipDirectory &m_directory;
    Operation &m_operation;
    size_t m_next = 0;
};

class ZipBackend final : public Backend
{
public:
    ZipBackend(Source source, ZipDirectory directory) : m_source(std::move(source)), m_directory(std::move(directory))
    {}

    std::unique_ptr<Pass> start(Operation &operation) const override
    {
        return std::make_unique<ZipPass>(m_source, m_directory, operation);
    }

    const std::vector<Item> *directory() const override { return &m_directory.items; }
    bool hasIndependentContents() const override { return true; }

private:
    Source m_source;
    ZipDirectory m_directory;
};

bool needsProgram(const ZipRecord &record)
{
    // Deflate64, bzip2, LZMA, zstd, xz and PPMd.
    constexpr std::uint16_t methods[] = {9, 12, 14, 93, 95, 98};
    return std::ranges::count(methods, record.method) > 0;
}

} // namespace

std::unique_ptr<Backend> openZip(const Source &source, const Operation &operation)
{
    const auto place = locateZipDirectory(source);
    if (!place)
        return nullptr;
    ZipDirectory directory = readZipDirectory(source, *place, operation);
    checkZipEntriesApart(directory, *place);
    if (std::ranges::none_of(directory.records, needsProgram))
        return std::make_unique<ZipBackend>(source, std::move(directory));

    ProgramListing listing{std::move(directory.items)};
    for (const ZipRecord &record : directory.records)
        listing.checksums.push_back({record.crc});
    return streamWithProgram({source, place->isSplit ? ProgramArchive::SplitZip : ProgramArchive::Zip},
                             std::move(listing));
}

std::vector<Item> readZipLocalHeaders(const Source &source, const Operation &operation)
{
    constexpr std::uint64_t fixedSize = 30;
    constexpr std::uint32_t maximal32 = 0xffffffff;
    constexpr std::uint16_t encrypted = 1 << 0, sizesFollowData = 1 << 3, utf8 = 1 << 11;
    std::vector<Item> items;
    std::uint64_t offset = 0;
    while (source.hasAt(offset, "PK\3\4")) {
        operation.poll();
        const std::string fixed = source.read(offset, fixedSize);
        if (fixed.size() < fixedSize)
            break;
        Fields fields(fixed);
        const std::uint16_t flags = fields.skip(6).u16();
        std::uint64_t compressedSize = fields.skip(10).u32();
        std::uint64_t size = fields.u32();
        const std::uint16_t nameSize = fields.u16();
        const std::uint16_t extraSize = fields.u16();
        const std::string variable = source.read(offset + fixedSize, nameSize + extraSize);
        if (variable.size() < size_t(nameSize) + extraSize)
            break;

        forEachExtraField(Fields(std::string_view(variable).substr(nameSize)), [&](std::uint16_t id, Fields field) {
            constexpr std::uint16_t zip64 = 1;
            if (id == zip64 && size == maximal32 && field.remaining() >= 8)
                size = field.u64();
            if (id == zip64 && compressedSize == maximal32 && field.remaining() >= 8)
                compressedSize = field.u64();
        });
        // Where the sizes follow the data, only the data itself would tell where it ends.
        const std::string name = variable.substr(0, nameSize);
        const bool isFolder = name.ends_with('/');
        if ((flags & sizesFollowData) && compressedSize == 0 && !isFolder)
            break;
        items.push_back({.name = name,
                         .size = std::int64_t(size),
                         .compressedSize = std::int64_t(compressedSize),
                         .kind = isFolder ? Item::Kind::Folder : Item::Kind::File,
                         .isUnicode = (flags & utf8) != 0,
                         .isEncrypted = (flags & encrypted) != 0});
        const std::uint64_t dataOffset = offset + fixedSize + nameSize + extraSize;
        if (compressedSize >= source.size() - std::min(dataOffset, source.size()))
            break;
        offset = dataOffset + compressedSize;
        if (flags & sizesFollowData) {
            const bool isZip64 = size >= maximal32 || compressedSize >= maximal32;
            offset += (source.hasAt(offset, "PK\7\10") ? 4 : 0) + (isZip64 ? 20 : 12);
        }
    }
    return items;
}

} // namespace engine
