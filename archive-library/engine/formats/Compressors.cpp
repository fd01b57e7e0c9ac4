/*
 * Recognises a compressed file by its first bytes and reads it as a stream of decoded bytes, or as
 * an archive with a single item. A table entry picks the decoder: our own for gzip, `decompressed`
 * for the other filters; without an entry the packed bytes pass through as they are. The backend
 * holds the source and the item, and a pass opens a fresh Stream over them, so it starts from the
 * first byte and must not outlive the backend.
 */
#include "archive-library/engine/formats/Compressors.h"

#include "archive-library/engine/Operation.h"
#include "archive-library/engine/io/Inflate.h"

namespace engine {

namespace {

using namespace std::string_view_literals;

// An entry's place here is the number that `indexOf` hands to another process, so both must share
// one order. The `sv` suffix counts zero bytes in: as a plain C string the Lzma magic would be one
// byte long.
constexpr Compressor compressors[] = {
    {"\x1f\x8b\x08"sv, Compressor::Gzip},
    {"BZh"sv, Compressor::Bzip2},
    {"\3757zXZ\0"sv, Compressor::Xz},
    {"\x5d\0\0"sv, Compressor::Lzma},
    {"\x28\xb5\x2f\xfd"sv, Compressor::Zstd},
    {"\x50\x2a\x4d\x18"sv, Compressor::Zstd}, // A frame to skip comes first.
    {"\x04\x22\x4d\x18"sv, Compressor::Lz4},
    {"\x02\x21\x4c\x18"sv, Compressor::Lz4, false},
    {"LZIP"sv, Compressor::Lzip},
    {"\x1f\x9d"sv, Compressor::Compress, false},
};

class CompressedFilePass final : public Pass
{
public:
    CompressedFilePass(const Item &item, Stream stream) : m_item(item), m_stream(std::move(stream)) {}

    const Item *next() override { return std::exchange(m_isAtStart, false) ? &m_item : nullptr; }
    std::unique_ptr<Input> content() override { return std::make_unique<BorrowedInput>(m_stream.input()); }
    double fraction() const override { return m_stream.fraction(); }

private:
    const Item &m_item;
    Stream m_stream;
    bool m_isAtStart = true;
};

class CompressedFile final : public Backend
{
public:
    CompressedFile(const Source &source, const Compressor &compressor)
        : m_source(source), m_compressor(compressor), m_items{{.name = source.files().front().stem(),
                                                               .compressedSize = std::int64_t(source.size()),
                                                               .attributes = {.modified = source.modified()}}}
    {}

    std::unique_ptr<Pass> start(Operation &operation) const override
    {
        return std::make_unique<CompressedFilePass>(m_items.front(), Stream(m_source, &m_compressor, operation));
    }

    const std::vector<Item> *directory() const override { return &m_items; }

private:
    Source m_source;
    const Compressor &m_compressor;
    std::vector<Item> m_items;
};

} // namespace

const Compressor *compressorAt(size_t index)
{
    return index < std::size(compressors) ? &compressors[index] : nullptr;
}

size_t indexOf(const Compressor &compressor)
{
    // Holds for an entry of the table itself; a copy of one lies elsewhere and has no index.
    return &compressor - compressors;
}

const Compressor *compressorOf(std::string_view head)
{
    for (const Compressor &compressor : compressors) {
        if (head.starts_with(compressor.magic))
            return &compressor;
    }
    return nullptr;
}

Stream::Stream(const Source &source, const Compressor *compressor, const Operation &operation)
    : m_compressor(compressor), m_operation(operation)
{
    auto packed = std::make_unique<SourceInput>(source);
    // Taken before ownership moves on, because for gzip `fraction` still asks it how far the
    // packed bytes have been read.
    m_packed = packed.get();
    if (!compressor) {
        m_input = std::move(packed);
    } else if (compressor->filter == Compressor::Gzip) {
        m_input = gunzipped(std::move(packed));
    } else {
        auto filtered = decompressed(source, std::move(packed), *compressor, operation);
        m_filtered = filtered.get();
        m_input = std::move(filtered);
    }
}

double Stream::fraction() const
{
    return m_filtered ? m_filtered->fraction() : m_packed->fraction();
}

bool Stream::showsTruncation() const
{
    // False without a compressor: plain bytes have no end mark to miss.
    return m_compressor && m_compressor->marksItsEnd;
}

void Stream::verifyRest() const
{
    if (m_compressor)
        drain(*m_input, m_operation);
}

std::string headOf(const Source &source, const Compressor *compressor, const Operation &operation)
{
    constexpr size_t enough = 128;
    // This stream ends with the call; whoever opens the source next decodes from the beginning
    // again.
    const Stream stream(source, compressor, operation);
    return PortionedInput(std::make_unique<BorrowedInput>(stream.input())).take(enough);
}

std::unique_ptr<Backend> openCompressedFile(const Source &source, const Compressor &compressor)
{
    return std::make_unique<CompressedFile>(source, compressor);
}

} // namespace engine
