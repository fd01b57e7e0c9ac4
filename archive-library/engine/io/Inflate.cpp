#include "archive-library/engine/io/Inflate.h"

#include "archive-library/engine/Operation.h"
#include "archive-library/engine/io/Fields.h"

#include <isa-l/igzip_lib.h>

#include <algorithm>

namespace engine {

namespace {

class Inflater
{
public:
    Inflater(std::unique_ptr<Input> input, std::uint64_t size)
        : m_owned(std::make_unique<PortionedInput>(std::move(input))), m_input(*m_owned),
          m_buffer(std::max<std::uint64_t>(size, 1024))
    {}

    Inflater(PortionedInput &input, std::uint64_t size) : m_input(input), m_buffer(std::max<std::uint64_t>(size, 1024))
    {}

    PortionedInput &input() { return m_input; }

    /// Whether the stream broke off because the packed bytes ran out, rather than on bad data.
    bool isCut() const { return m_isCut; }

    void begin(std::uint32_t wrapper)
    {
        isal_inflate_init(&m_state);
        m_state.crc_flag = wrapper;
        m_isBroken = false;
        m_isCut = false;
    }

    /// Empty at the end of the stream; nothing when it is bad or cut short. What was decoded before that point is
    /// given first: of an archive cut short, the entries before the cut are wanted.
    std::optional<std::string_view> next()
    {
        m_state.next_out = reinterpret_cast<std::uint8_t *>(m_buffer.data());
        m_state.avail_out = m_buffer.size();
        while (!m_isBroken && m_state.avail_out > 0 && m_state.block_state != ISAL_BLOCK_FINISH) {
            const std::string_view packed = m_input.peek();
            const std::uint32_t roomBefore = m_state.avail_out;
            m_state.next_in = reinterpret_cast<std::uint8_t *>(const_cast<char *>(packed.empty() ? "" : packed.data()));
            m_state.avail_in = packed.size();
            const bool isSound = isal_inflate(&m_state) == ISAL_DECOMP_OK;
            const size_t used = m_input.next(packed.size() - m_state.avail_in).size();
            m_isBroken =
                !isSound || (used == 0 && m_state.avail_out == roomBefore && m_state.block_state != ISAL_BLOCK_FINISH);
            m_isCut = m_isBroken && isSound && packed.empty();
        }
        const size_t size = m_buffer.size() - m_state.avail_out;
        if (m_isBroken && size == 0)
            return std::nullopt;
        return std::string_view(m_buffer.data(), size);
    }

    /// The whole bytes after the end of the stream that the decoder has taken in. Those that it set aside, to join
    /// with later ones, lie in no known order, so then nothing can be told.
    std::optional<std::string> readAhead() const
    {
        if (m_state.tmp_in_size != 0)
            return std::nullopt;
        std::string bytes;
        for (int bit = m_state.read_in_length % 8; bit + 8 <= m_state.read_in_length; bit += 8)
            bytes += char(m_state.read_in >> bit);
        return bytes;
    }

private:
    std::unique_ptr<PortionedInput> m_owned;
    PortionedInput &m_input;
    Buffer m_buffer;
    inflate_state m_state;
    bool m_isBroken = false;
    bool m_isCut = false;
};

class DeflateInput final : public Input
{
public:
    DeflateInput(std::unique_ptr<Input> input, std::uint64_t size) : m_inflater(std::move(input), size)
    {
        m_inflater.begin(ISAL_DEFLATE);
    }

    std::string_view next() override
    {
        const auto chunk = m_inflater.next();
        if (!chunk)
            throw EntryFailure{DecompressionFailed};
        // A cipher beneath checks its authentication code when it is read to its end.
        while (chunk->empty() && !m_inflater.input().next().empty()) {
        }
        return *chunk;
    }

private:
    Inflater m_inflater;
};

class GzipInput final : public Input
{
public:
    explicit GzipInput(std::unique_ptr<Input> input) : m_inflater(std::move(input), chunkSize) {}

    std::string_view next() override
    {
        while (m_isInMember || beginMember()) {
            const auto chunk = m_inflater.next();
            if (!chunk)
                throw Failure{m_inflater.isCut() ? Truncated : IllegalData};
            if (!chunk->empty())
                return *chunk;
            m_isInMember = false;
        }
        return {};
    }

private:
    bool beginMember()
    {
        enum Flag { HeaderCrc = 2, Extra = 4, Name = 8, Comment = 16 };

        PortionedInput &input = m_inflater.input();
        // Zeros may pad the file. Anything else there would be a member whose start is damaged.
        while (input.peek().starts_with('\0'))
            input.next(input.peek().find_first_not_of('\0'));
        if (input.peek().empty())
            return false;

        const std::string header = input.take(10);
        if (header.size() < 10)
            throw Failure{Truncated};
        if (!header.starts_with("\x1f\x8b\x08"))
            throw Failure{IllegalData};
        const auto flags = std::uint8_t(header[3]);
        if (flags & Extra)
            input.take(Fields(input.take(2)).u16());
        for (const Flag text : {Name, Comment}) {
            while ((flags & text) && Fields(input.next(1)).u8() != 0) {
            }
        }
        if (flags & HeaderCrc)
            input.take(2);
        m_inflater.begin(ISAL_GZIP_NO_HDR_VER);
        m_isInMember = true;
        return true;
    }

    Inflater m_inflater;
    bool m_isInMember = false;
};

} // namespace

std::unique_ptr<Input> inflated(std::unique_ptr<Input> input, std::uint64_t size)
{
    return std::make_unique<DeflateInput>(std::move(input), size);
}

std::string inflateThrough(PortionedInput &input, std::uint64_t &size, const Operation &operation)
{
    Inflater inflater(input, chunkSize);
    inflater.begin(ISAL_DEFLATE);
    size = 0;
    for (;;) {
        const auto chunk = inflater.next();
        if (!chunk)
            throw EntryFailure{DecompressionFailed};
        if (chunk->empty()) {
            if (auto bytes = inflater.readAhead())
                return *std::move(bytes);
            throw EntryFailure{IllegalData};
        }
        size += chunk->size();
        operation.poll();
    }
}

std::unique_ptr<Input> gunzipped(std::unique_ptr<Input> input)
{
    return std::make_unique<GzipInput>(std::move(input));
}

} // namespace engine
