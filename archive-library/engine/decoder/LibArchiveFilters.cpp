/*
 * Unpacks a stream packed by a single compressor, using libarchive with just one filter and its
 * raw format, so that the unpacked bytes come out as the content of one entry. `decompressed`
 * picks the set-up function for the filter and builds a `FilterInput`, which reads the only header
 * at once and then passes the content on chunk by chunk. The empty chunk at the end sets off a
 * check of what is left of the packed input.
 */
#include "archive-library/engine/formats/Compressors.h"

#include "archive-library/engine/Operation.h"
#include "archive-library/engine/decoder/LibArchiveReader.h"

#include <archive.h>

namespace engine {

namespace {

using namespace std::string_view_literals;

// The filter is a template argument since `SetUp` is a plain function pointer, which can carry no
// state.
template <int (*supportFilter)(archive *)>
void setUpFilter(archive *reader)
{
    supportFilter(reader);
    archive_read_support_format_raw(reader);
    // The raw format turns down a stream that unpacks to nothing. This one takes it, and the first
    // header then gives ARCHIVE_EOF.
    archive_read_support_format_empty(reader);
}

LibArchiveReader::SetUp setUpOf(Compressor::Filter filter)
{
    switch (filter) {
    case Compressor::Bzip2:
        return setUpFilter<archive_read_support_filter_bzip2>;
    case Compressor::Xz:
        return setUpFilter<archive_read_support_filter_xz>;
    case Compressor::Lzma:
        return setUpFilter<archive_read_support_filter_lzma>;
    case Compressor::Zstd:
        return setUpFilter<archive_read_support_filter_zstd>;
    case Compressor::Lz4:
        return setUpFilter<archive_read_support_filter_lz4>;
    case Compressor::Lzip:
        return setUpFilter<archive_read_support_filter_lzip>;
    case Compressor::Compress:
        return setUpFilter<archive_read_support_filter_compress>;
    case Compressor::Gzip:
        break;
    }
    throw Failure{NotSupported};
}

class FilterInput final : public FilteredInput
{
public:
    FilterInput(std::unique_ptr<SourceInput> input, LibArchiveReader::SetUp setUp, const Operation &operation)
        : m_packed(*input), m_input(std::move(input)), m_reader(m_input, setUp, operation)
    {
        archive_entry *entry = nullptr;
        // The filter count includes the bare input: 2 with the filter at work, 1 without.
        const int status = m_reader.readHeader(entry);
        // Where the filter turns the header down, libarchive would hand the bytes through as they are.
        if (status < ARCHIVE_OK || archive_filter_count(m_reader.handle()) < 2)
            throw Failure{IllegalData};
        // The unpacked size is unknown, and -1 switches off the checks against it.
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

    double fraction() const override { return m_packed.fraction(); }

private:
    /// A filter stops in silence at a later stream whose start is damaged or cut short. Only zeros may be left.
    void verifyEnd()
    {
        // The filter of lzip never reads the trailer of an empty stream.
        constexpr auto emptyLzipTrailer = "\0\0\0\0\0\0\0\0\0\0\0\0\x24\0\0\0\0\0\0\0"sv;
        // libarchive reads ahead, so the input may stand past what the filter used up. Index -1
        // counts the packed bytes consumed.
        m_packed.seek(archive_filter_bytes(m_reader.handle(), -1));
        for (std::string_view rest; !(rest = m_packed.next()).empty();) {
            if (rest.find_first_not_of('\0') != std::string_view::npos && rest != emptyLzipTrailer)
                throw Failure{IllegalData};
        }
    }

    // Bound before `m_input` takes the pointer over. Members are destroyed in reverse, so the
    // content goes before the reader, and the reader before its input.
    SourceInput &m_packed;
    PortionedInput m_input;
    LibArchiveReader m_reader;
    std::unique_ptr<Input> m_content;
};

} // namespace

std::unique_ptr<FilteredInput> decompressed(const Source &, std::unique_ptr<SourceInput> packed,
                                            const Compressor &compressor, const Operation &operation)
{
    return std::make_unique<FilterInput>(std::move(packed), setUpOf(compressor.filter), operation);
}

} // namespace engine
