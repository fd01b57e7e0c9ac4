/*
 * Opens zips and decodes their entries through a chain of inputs: raw bytes, then decryption, then
 * inflating, then the check of size and checksum. The open functions first gather the entry
 * records through ZipDirectory, then choose a backend, whose passes walk those records and build
 * the chain for the current item. With a plain source a content seeks to its own offset, so
 * contents do not depend on one another. Beneath a compressor one forward stream serves the whole
 * pass, so a content has to be read before the next one is asked for.
 */
#include "archive-library/engine/formats/Zip.h"

#include "archive-library/engine/Operation.h"
#include "archive-library/engine/formats/Compressors.h"
#include "archive-library/engine/formats/ZipCiphers.h"
#include "archive-library/engine/formats/ZipDirectory.h"
#include "archive-library/engine/io/Fields.h"
#include "archive-library/engine/io/Inflate.h"
#include "archive-library/engine/remote/SevenZipProgram.h"

#include <algorithm>

namespace engine {

namespace {

// A short result means that the data ended inside a header. It is reported here, before a cipher
// is set up from a fragment.
std::string takeExactly(PortionedInput &input, size_t count)
{
    std::string bytes = input.take(count);
    if (bytes.size() < count)
        throw EntryFailure{IllegalData};
    return bytes;
}

// The constructor decrypts the 12 header bytes, which tests the password and also brings the keys
// to the state that the first data byte needs. The test compares a single byte, so about one wrong
// password in 256 passes it and shows up later as broken data or a wrong checksum.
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
        // Copied, because decryption works in place and the input lends a read-only view. The view
        // returned here lasts until the next call overwrites `m_chunk`.
        m_chunk = m_input.next();
        m_cipher.decrypt(m_chunk);
        return m_chunk;
    }

private:
    // Must stay the first member: `m_chunk` is initialised by reading from it, and members are
    // initialised in the order of declaration.
    PortionedInput m_input;
    TraditionalZipCipher m_cipher;
    std::string m_chunk;
};

// The compressed size of an AES entry covers salt, verifier, data and authentication code. With a
// salt of 16 bytes, a size of 128 leaves 128 - 16 - 2 - 10 = 100 bytes of data. The salt has to be
// read before the cipher can be built, so `m_input` is declared before `m_cipher`.
class AesInput final : public Input
{
public:
    AesInput(std::unique_ptr<Input> input, std::uint64_t size, std::string_view password, size_t saltSize)
        : m_input(std::move(input)), m_cipher(password, takeExactly(m_input, saltSize)),
          m_remaining(size - saltSize - AesZipCipher::verifierSize - AesZipCipher::codeSize)
    {
        // Two bytes let about one wrong password in 65536 through; the authentication code at the
        // end catches that one.
        if (m_input.take(AesZipCipher::verifierSize) != m_cipher.verifier())
            throw EntryFailure{WrongPassword};
    }

    std::string_view next() override
    {
        // The bound keeps the authentication code, which follows directly, from being decrypted as
        // if it were data.
        m_chunk = m_input.next(m_remaining);
        m_remaining -= m_chunk.size();
        m_cipher.decrypt(m_chunk);
        // The first empty chunk marks the end of the data, when the code comes next in the input.
        // The flag makes the comparison happen once, since the code can be read and computed a
        // single time; later calls just return empty. By then the data has already been handed
        // out, so a reader learns of a mismatch only at the end.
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

/// The data of an entry, decrypted, unpacked and checked.
std::unique_ptr<Input> decodedZipContent(std::unique_ptr<Input> raw, const Item &item, const ZipRecord &record,
                                         const std::string &password)
{
    if (item.isEncrypted) {
        if (password.empty())
            throw EntryFailure{WrongPassword};
        if (record.aesSaltSize > 0)
            raw = std::make_unique<AesInput>(std::move(raw), item.compressedSize, password, record.aesSaltSize);
        else
            raw = std::make_unique<TraditionalInput>(std::move(raw), password, record.checkByte);
    }
    // Deflate needs some bytes even for empty content, so an entry marked as deflated with no data
    // at all bypasses the inflater, which would find no stream there.
    const bool isPacked = record.method == ZipRecord::Deflated && item.compressedSize > 0;
    // `record.crc` is empty for AES entries of the version without a checksum; for these the
    // authentication code does that work.
    return std::make_unique<CheckedInput>(isPacked ? inflated(std::move(raw), item.size) : std::move(raw), item.size,
                                          record.crc);
}

/// Does nothing until it is read, so that all the work and the buffers fall to the thread that reads it.
class ZipContent final : public Input
{
public:
    // Source, item and record are held by reference and belong to the backend, which must outlive
    // the content. The password is a copy, since it is made for this one call.
    ZipContent(const Source &source, const Item &item, const ZipRecord &record, std::string password)
        : m_source(source), m_item(item), m_record(record), m_password(std::move(password))
    {}

    std::string_view next() override
    {
        if (!m_decoded) {
            // Finding the data reads the local header, so a damaged header fails in the first
            // `next()` and not when the content is created.
            auto raw =
                std::make_unique<SourceInput>(m_source, zipDataOffset(m_source, m_record), m_item.compressedSize);
            m_decoded = decodedZipContent(std::move(raw), m_item, m_record, m_password);
        }
        return m_decoded->next();
    }

private:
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

/// Gives the items of a directory in its order.
class ZipDirectoryPass : public Pass
{
public:
    ZipDirectoryPass(const ZipDirectory &directory, Operation &operation)
        : m_directory(directory), m_operation(operation)
    {}

    // `m_next` is one past the current item. `item()` and `record()` therefore need a preceding
    // call that gave an item.
    const Item *next() override { return m_next < m_directory.items.size() ? &m_directory.items[m_next++] : nullptr; }

protected:
    const Item &item() const { return m_directory.items[m_next - 1]; }

    /// The current item's, which this code can decode.
    const ZipRecord &record() const
    {
        // Items and records share their index. The method is tested per entry, not on opening, so
        // an archive with an unknown method can still be listed and its other entries read.
        const ZipRecord &record = m_directory.records[m_next - 1];
        if (!isStoredOrDeflated(record))
            throw EntryFailure{NotSupported};
        return record;
    }

    std::string password() const { return item().isEncrypted ? m_operation.password() : ""; }
    Operation &operation() const { return m_operation; }

private:
    const ZipDirectory &m_directory;
    Operation &m_operation;
    size_t m_next = 0;
};

class ZipPass final : public ZipDirectoryPass
{
public:
    ZipPass(const Source &source, const ZipDirectory &directory, Operation &operation)
        : ZipDirectoryPass(directory, operation), m_source(source)
    {}

    std::unique_ptr<Input> content() override
    {
        return std::make_unique<ZipContent>(m_source, item(), record(), password());
    }

private:
    const Source &m_source;
};

// Owns the source and the directory that its passes and their contents refer to. A pass keeps its
// own position, so starting another does not disturb it.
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

/// The next bytes of a stream, as many as an entry has.
class StretchInput final : public Input
{
public:
    // The stream is borrowed and shared with the pass; this input just counts off its part of it.
    StretchInput(PortionedInput &input, std::uint64_t size) : m_input(input), m_remaining(size) {}

    std::string_view next() override
    {
        const std::string_view chunk = m_input.next(m_remaining);
        // This is a `Failure` and not an `EntryFailure`: the stream that later entries would come
        // from has ended.
        if (chunk.empty() && m_remaining > 0)
            throw Failure{IllegalData};
        m_remaining -= chunk.size();
        return chunk;
    }

private:
    PortionedInput &m_input;
    std::uint64_t m_remaining;
};

/// A zip beneath a compressor, read from its start, entry after entry, as the directory lists them.
class ZipStreamPass final : public ZipDirectoryPass
{
public:
    ZipStreamPass(const Source &source, const Compressor &compressor, const ZipDirectory &directory,
                  Operation &operation)
        : ZipDirectoryPass(directory, operation), m_source(source), m_compressor(compressor)
    {}

    std::unique_ptr<Input> content() override
    {
        // Checked first, so an entry that cannot be decoded leaves the stream where it was.
        const ZipRecord &record = this->record();
        // Writers keep the entries in the order of the directory, so going back to the start is rare.
        if (!m_forward || m_forward->position() > record.headerOffset) {
            // The forward reader refers to the stream's input, so it goes before the stream is
            // replaced. At position 500, an entry at 300 forces this restart, while one at 500 or
            // 900 is reached by skipping, including whatever an earlier content left unread.
            m_forward.reset();
            m_stream.emplace(m_source, &m_compressor, operation());
            m_forward.emplace(m_stream->input());
        }
        if (!m_forward->skipTo(record.headerOffset, operation()))
            throw Failure{IllegalData};
        constexpr size_t localSize = 30;
        const std::string header = m_forward->take(localSize);
        if (header.size() < localSize || !header.starts_with("PK\3\4"))
            throw EntryFailure{IllegalData};
        // The local lengths may differ from the directory's, so they are read here. A header at
        // 100 with a name of 5 and an extra field of 4 bytes puts the data at 100 + 30 + 5 + 4 =
        // 139. Which length is read first does not affect the sum.
        Fields lengths(std::string_view(header).substr(26));
        const std::uint64_t dataOffset = record.headerOffset + localSize + lengths.u16() + lengths.u16();
        // `limit` is where the next entry was found; data reaching past it would take in bytes of
        // that entry.
        if (dataOffset + std::uint64_t(item().compressedSize) > record.limit ||
            !m_forward->skipTo(dataOffset, operation()))
            throw EntryFailure{IllegalData};
        // The stretch reads straight from the pass's stream, so the next call of `content()` moves
        // or replaces what it reads from.
        auto raw = std::make_unique<StretchInput>(m_forward->input(), item().compressedSize);
        return decodedZipContent(std::move(raw), item(), record, password());
    }

private:
    const Source &m_source;
    const Compressor &m_compressor;
    std::optional<Stream> m_stream;
    std::optional<ForwardInput> m_forward;
};

class ZipStreamBackend final : public Backend
{
public:
    ZipStreamBackend(Source source, const Compressor &compressor, ZipDirectory directory)
        : m_source(std::move(source)), m_compressor(compressor), m_directory(std::move(directory))
    {}

    std::unique_ptr<Pass> start(Operation &operation) const override
    {
        return std::make_unique<ZipStreamPass>(m_source, m_compressor, m_directory, operation);
    }

    const std::vector<Item> *directory() const override { return &m_directory.items; }

private:
    Source m_source;
    // Borrowed, unlike the source, so the compressor must outlive the backend.
    const Compressor &m_compressor;
    ZipDirectory m_directory;
};

// One such entry sends the whole archive to the program. Other unknown methods do not count: they
// stay here and fail one by one in `record()`. For AES entries the method is the one inside the
// encryption.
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
    // Also sets each record's `limit`, which `zipDataOffset` relies on later, so it cannot be left
    // out for archives that look orderly.
    checkZipEntriesApart(directory, *place);
    if (std::ranges::none_of(directory.records, needsProgram))
        return std::make_unique<ZipBackend>(source, std::move(directory));

    // Only the items are moved out; the records are still needed for the checksums, which go in
    // the same order as the items.
    ProgramListing listing{std::move(directory.items)};
    for (const ZipRecord &record : directory.records)
        listing.checksums.push_back({record.crc});
    return streamWithProgram({source, place->isSplit ? ProgramArchive::SplitZip : ProgramArchive::Zip},
                             std::move(listing));
}

std::unique_ptr<Backend> openZipFromLocalHeaders(const Source &source, const Operation &operation)
{
    // A directory that was refused, as for entries that share bytes, is not to be gone round.
    if (locateZipDirectory(source))
        return nullptr;
    // The walk starts at offset 0 of the source, so the offsets it records can be used for seeking
    // afterwards.
    SourceInput input(source);
    ForwardInput stream(input);
    ZipWalk walk = walkZipEntries(stream, operation);
    if (walk.directory.items.empty())
        return nullptr;
    return std::make_unique<ZipBackend>(source, std::move(walk.directory));
}

std::unique_ptr<Backend> openCompressedZip(const Source &source, const Compressor &compressor,
                                           const Operation &operation)
{
    // Some millions of records: a tiny compressed file could otherwise fill the memory with them.
    constexpr size_t largestDirectory = 256 * 1024 * 1024;
    const Stream stream(source, &compressor, operation);
    ForwardInput forward(stream.input());
    const ZipWalk walk = walkZipEntries(forward, operation);
    if (!walk.directoryOffset)
        return nullptr;
    // The walk has already consumed the signature that told it where the directory begins, and the
    // stream cannot go back, so it is put in front again.
    std::string bytes = walk.directoryStart;
    for (std::string_view chunk; !(chunk = forward.input().next()).empty();) {
        // Written as a subtraction so that the sum cannot overflow; `bytes` starts with four bytes
        // and is never allowed past the bound.
        if (chunk.size() > largestDirectory - bytes.size())
            throw Failure{NotSupported};
        bytes += chunk;
        operation.poll();
    }

    // The directory may only name the entries that were found one after the other, so none can share bytes.
    ZipDirectory directory = readStreamedZipDirectory(bytes, operation);
    const std::vector<ZipRecord> &found = walk.directory.records;
    if (directory.records.size() != found.size())
        throw Failure{IllegalData};
    for (size_t i = 0; i < found.size(); ++i) {
        ZipRecord &record = directory.records[i];
        if (record.headerOffset != found[i].headerOffset ||
            directory.items[i].compressedSize != walk.directory.items[i].compressedSize)
            throw Failure{IllegalData};
        // Reading the directory leaves `limit` unset; the walk knows where each entry ends.
        record.limit = found[i].limit;
    }
    if (std::ranges::any_of(directory.records, needsProgram))
        return nullptr;
    return std::make_unique<ZipStreamBackend>(source, compressor, std::move(directory));
}

} // namespace engine
