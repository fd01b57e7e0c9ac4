#include "archive-library/engine/formats/Compressors.h"

#include "archive-library/engine/Operation.h"
#include "archive-library/engine/formats/LibArchiveReader.h"
#include "archive-library/engine/io/Inflate.h"

#include <archive.h>

namespace engine {

struct Compressor
{
    std::string_view magic;
    /// Null for gzip, which we decode ourselves.
    LibArchiveReader::SetUp setUp;
    bool marksItsEnd = true;
};

namespace {

using namespace std::string_view_literals;

template <int (*supportFilter)(archive *)>
void setUpFilter(archive *reader)
{
    supportFilter(reader);
    archive_read_support_format_raw(reader);
    archive_read_support_format_empty(reader);
}

constexpr Compressor compressors[] = {
    {"\x1f\x8b\x08"sv, nullptr},
    {"BZh"sv, setUpFilter<archive_read_support_filter_bzip2>},
    {"\3757zXZ\0"sv, setUpFilter<archive_read_support_filter_xz>},
    {"\x5d\0\0"sv, setUpFilter<archive_read_support_filter_lzma>},
    {"\x28\xb5\x2f\xfd"sv, setUpFilter<archive_read_support_filter_zstd>},
    {"\x50\x2a\x4d\x18"sv, setUpFilter<archive_read_support_filter_zstd>}, // A frame to skip comes first.
    {"\x04\x22\x4d\x18"sv, setUpFilter<archive_read_support_filter_lz4>},
    {"\x02\x21\x4c\x18"sv, setUpFilter<archive_read_support_filter_lz4>, false},
    {"LZIP"sv, setUpFilter<archive_read_support_filter_lzip>},
    {"\x1f\x9d"sv, setUpFilter<archive_read_support_filter_compress>, false},
};

class FilterInput final : public Input
{
public:
    FilterInput(std::unique_ptr<SourceInput> input, LibArchiveReader::SetUp setUp, const Operation &operation)
        : m_packed(*input), m_input(std::move(input)), m_reader(m_input, setUp, operation)
    {
        archive_entry *entry = nullptr;
        const int status = m_reader.readHeader(entry);
        // Where the filter turns the header down, libarchive would hand the bytes through as they are.
        if (status < ARCHIVE_OK || archive_filter_count(m_reader.handle()) < 2)
            throw Failure{IllegalData};
        m_content = status == ARCHIVE_EOF ? std::make_unique<MemoryInput>("") : m_reader.content(-1);
    }

    std::string_view next() override
    {
        try {
            const std::string_view chunk = m_content->next();
            if (chunk.empty())
                verifyEnd();
            return chunk;
        } catch (const EntryFailure &) {
            throw Failure{IllegalData};
        }
    }

private:
    /// A filter stops in silence at a later stream whose start is damaged or cut short. Only zeros may be left.
    void verifyEnd()
    {
        // The filter of lzip never reads the trailer of an empty stream.
        constexpr auto emptyLzipTrailer = "\0\0\0\0\0\0\0\0\0\0\0\0\x24\0\0\0\0\0\0\0"sv;
        m_packed.seek(archive_filter_bytes(m_reader.handle(), -1));
        for (std::string_view rest; !(rest = m_packed.next()).empty();) {
            if (rest.find_first_not_of('\0') != std::string_view::npos && rest != emptyLzipTrailer)
                throw Failure{IllegalData};
        }
    }

    SourceInput &m_packed;
    PortionedInput m_input;
    LibArchiveReader m_reader;
    std::unique_ptr<Input> m_content;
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
    m_packed = packed.get();
    if (!compressor)
        m_input = std::move(packed);
    else if (!compressor->setUp)
        m_input = gunzipped(std::move(packed));
    else
        m_input = std::make_unique<FilterInput>(std::move(packed), compressor->setUp, operation);
}

bool Stream::showsTruncation() const
{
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
    const Stream stream(source, compressor, operation);
    return PortionedInput(std::make_unique<BorrowedInput>(stream.input())).take(enough);
}

std::unique_ptr<Backend> openCompressedFile(const Source &source, const Compressor &compressor)
{
    return std::make_unique<CompressedFile>(source, compressor);
}

} // namespace engine
