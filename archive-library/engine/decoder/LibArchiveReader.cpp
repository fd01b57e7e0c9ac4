/*
 * Runs libarchive's C reading calls over an `Input` and turns what they report into exceptions.
 * The constructor registers the callbacks and opens the handle, `readHeader` moves to an entry,
 * and `content` gives an `Input` over that entry's blocks, to be read before the next header. What
 * a read callback throws is kept in `m_failure` until `checked` throws it again outside the C
 * frames. The callbacks also note whether the input ran out, from which `fatalCode` tells a cut
 * archive from a damaged one.
 */
#include "archive-library/engine/decoder/LibArchiveReader.h"

#include "archive-library/engine/Operation.h"

#include <archive.h>

#include <algorithm>
#include <clocale>

namespace engine {

struct LibArchiveReader::Callbacks
{
    static la_ssize_t read(archive *, void *data, const void **bytes)
    {
        auto &reader = *static_cast<LibArchiveReader *>(data);
        try {
            reader.m_operation.poll();
            const std::string_view chunk = reader.m_input.next();
            reader.m_hasReachedEnd = chunk.empty();
            *bytes = chunk.data();
            // A size of 0 tells libarchive that the input has ended.
            return chunk.size();
        } catch (...) {
            reader.m_failure = std::current_exception();
            return ARCHIVE_FATAL;
        }
    }

    static la_int64_t skip(archive *, void *data, la_int64_t count)
    {
        auto &reader = *static_cast<LibArchiveReader *>(data);
        const la_int64_t skipped = reader.m_seekable->skip(count);
        // A skip that falls short met the end: 100 asked for and 60 skipped, say.
        reader.m_hasReachedEnd = skipped < count;
        return skipped;
    }

    static la_int64_t seek(archive *, void *data, la_int64_t offset, int whence)
    {
        SourceInput &input = *static_cast<LibArchiveReader *>(data)->m_seekable;
        if (whence == SEEK_SET)
            input.seek(offset);
        else
            input.seek((whence == SEEK_END ? input.end() : input.position()) + offset);
        return input.position();
    }
};

/// libarchive gives blocks with their offsets; what lies between them, or after the last, is a hole.
class LibArchiveReader::Content final : public Input
{
public:
    Content(LibArchiveReader &reader, std::int64_t size) : m_reader(reader), m_size(size) {}

    // Moves to the next block and returns the distance: from position 100 to a block at 4096 it is
    // 3996, and 0 where no hole lies between.
    std::int64_t skipHole() override
    {
        fetch();
        return m_blockOffset - std::exchange(m_position, m_blockOffset);
    }

    std::string_view next() override
    {
        static const std::string zeros(chunkSize, '\0');
        fetch();
        const bool isInHole = m_position < m_blockOffset;
        // A hole not skipped is read as zeros, at most `chunkSize` at a time, while the block
        // behind it waits in `m_block`. A block is handed out whole, and its bytes stay
        // libarchive's, good until the next fetch.
        const std::string_view chunk =
            isInHole ? std::string_view(zeros).substr(0, m_blockOffset - m_position) : std::exchange(m_block, {});
        m_position += chunk.size();
        m_blockOffset = std::max(m_blockOffset, m_position);
        return chunk;
    }

private:
    void fetch()
    {
        while (m_block.empty() && !m_hasEnded) {
            m_reader.m_operation.poll();
            const void *bytes = nullptr;
            size_t size = 0;
            la_int64_t offset = m_position;
            // `checked` comes first, so that a stop or failure from the input is thrown as itself
            // and not taken for bad data.
            const int status = m_reader.checked(archive_read_data_block(m_reader.handle(), &bytes, &size, &offset));
            if (status == ARCHIVE_FATAL)
                throw Failure{m_reader.fatalCode()};
            // A checksum that differs is only a warning to libarchive.
            if (status != ARCHIVE_OK && status != ARCHIVE_EOF)
                throw EntryFailure{DecompressionFailed};
            m_hasEnded = status == ARCHIVE_EOF;
            if (m_hasEnded)
                end();
            else if (size > 0)
                accept({static_cast<const char *>(bytes), size}, offset);
        }
    }

    /// Only tar has holes. Some other readers give offsets that mean nothing.
    bool mayHaveHoles() const
    {
        return (archive_format(m_reader.handle()) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_TAR;
    }

    void accept(std::string_view block, std::int64_t offset)
    {
        m_blockOffset = mayHaveHoles() ? offset : m_position;
        // Refuses a block that goes back or runs past the size: with size 100, 20 bytes at offset
        // 90 are more than the 10 left.
        if (m_blockOffset < m_position || (m_size >= 0 && std::int64_t(block.size()) > m_size - m_blockOffset))
            throw EntryFailure{DecompressionFailed};
        m_block = block;
    }

    void end()
    {
        // With size 100 and 60 bytes read, a tar has a hole of 40 at its end, and other formats
        // have lost data. A size of -1 never fails here.
        if (m_position < m_size && !mayHaveHoles())
            throw EntryFailure{DecompressionFailed};
        m_blockOffset = std::max(m_size, m_position);
    }

    LibArchiveReader &m_reader;
    std::int64_t m_size;
    std::int64_t m_position = 0;
    std::int64_t m_blockOffset = 0;
    std::string_view m_block;
    bool m_hasEnded = false;
};

LibArchiveReader::LibArchiveReader(Input &input, SetUp setUp, const Operation &operation)
    : m_input(input), m_seekable(dynamic_cast<SourceInput *>(&input)), m_operation(operation),
      m_handle(archive_read_new(), archive_read_free)
{
    if (!m_handle)
        throw std::bad_alloc();
    const Utf8Locale locale;
    archive_read_set_callback_data(handle(), this);
    archive_read_set_read_callback(handle(), Callbacks::read);
    // Only here are `skip` and `seek` registered, so they can rely on `m_seekable` not being null.
    if (m_seekable) {
        archive_read_set_skip_callback(handle(), Callbacks::skip);
        archive_read_set_seek_callback(handle(), Callbacks::seek);
    }
    setUp(handle());
    // Opening already reads from the input, so the callbacks and formats must be set by now. A
    // failed open is only remembered, and `readHeader` reports it.
    m_isOpen = checked(archive_read_open1(handle())) == ARCHIVE_OK;
}

int LibArchiveReader::readHeader(archive_entry *&entry)
{
    const Utf8Locale locale;
    return m_isOpen ? checked(archive_read_next_header(handle(), &entry)) : ARCHIVE_FATAL;
}

std::unique_ptr<Input> LibArchiveReader::content(std::int64_t size)
{
    return std::make_unique<Content>(*this, size);
}

ResultCode LibArchiveReader::fatalCode() const
{
    return m_hasReachedEnd ? Truncated : IllegalData;
}

int LibArchiveReader::checked(int status)
{
    // The failure is not cleared, so each later call throws it again.
    if (m_failure)
        std::rethrow_exception(m_failure);
    return status;
}

Utf8Locale::Utf8Locale()
{
    // Made once and never freed. Should it fail, `uselocale` gets a null and leaves the thread's
    // locale as it is.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    m_previous = uselocale(utf8);
}

Utf8Locale::~Utf8Locale()
{
    uselocale(m_previous);
}

} // namespace engine
