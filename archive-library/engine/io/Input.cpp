/*
 * Hands bytes along a chain of inputs, where each wrapper pulls chunks from the input it holds and
 * an empty view means the end. A view points into the memory of the input that made it, so a
 * wrapper uses up one chunk before it pulls the next. Portions, counts and checks work on these
 * views, while take and readAll gather them into strings.
 */
#include "archive-library/engine/io/Input.h"

#include "archive-library/engine/Operation.h"

#include <isa-l/crc.h>

#include <limits>
#include <utility>

namespace engine {

std::string_view MemoryInput::next()
{
    return std::exchange(m_isRead, true) ? std::string_view() : m_bytes;
}

std::string_view PortionedInput::peek()
{
    // Pulling while bytes are left would invalidate m_rest, which points into the other input's
    // chunk.
    if (m_rest.empty())
        m_rest = m_input->next();
    return m_rest;
}

std::string_view PortionedInput::next(std::uint64_t most)
{
    const std::string_view portion = most == 0 ? std::string_view() : peek().substr(0, most);
    m_rest.remove_prefix(portion.size());
    return portion;
}

std::string PortionedInput::take(size_t count)
{
    std::string bytes;
    // At count bytes, next(0) gives an empty view without reading on: 10 bytes from chunks of 4
    // come as 4, 4 and 2.
    for (std::string_view portion; !(portion = next(count - bytes.size())).empty();)
        bytes += portion;
    return bytes;
}

ForwardInput::ForwardInput(Input &input) : m_counted(new Counted(input)), m_input(std::unique_ptr<Input>(m_counted)) {}

std::string_view ForwardInput::Counted::next()
{
    const std::string_view chunk = input.next();
    count += chunk.size();
    return chunk;
}

bool ForwardInput::skipTo(std::uint64_t offset, const Operation &operation)
{
    while (position() < offset) {
        if (m_input.next(offset - position()).empty())
            return false;
        operation.poll();
    }
    // False also when the position was past offset from the start.
    return position() == offset;
}

CheckedInput::CheckedInput(std::unique_ptr<Input> input, std::uint64_t size, std::optional<std::uint32_t> crc)
    : m_input(std::move(input)), m_remaining(size), m_expectedCrc(crc)
{}

std::string_view CheckedInput::next()
{
    const std::string_view chunk = m_input->next();
    // Without an expected checksum, m_crc is compared with itself. With 10 bytes promised, chunks
    // of 6 and 5 fail at the second, as only 4 are left.
    const bool isSound =
        chunk.empty() ? m_remaining == 0 && m_crc == m_expectedCrc.value_or(m_crc) : chunk.size() <= m_remaining;
    if (!isSound)
        throw EntryFailure{DecompressionFailed};
    m_remaining -= chunk.size();
    if (m_expectedCrc)
        m_crc = crc32Of(chunk, m_crc);
    return chunk;
}

std::uint32_t crc32Of(std::string_view bytes, std::uint32_t before)
{
    if (bytes.empty())
        return before;
    return crc32_gzip_refl(before, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
}

std::string readAll(Input &input, size_t limit)
{
    std::string bytes;
    for (std::string_view chunk; !(chunk = input.next()).empty();) {
        if (chunk.size() > limit - bytes.size())
            throw EntryFailure{IllegalData};
        bytes += chunk;
    }
    return bytes;
}

std::int64_t drain(Input &input, const Operation &operation)
{
    return drain(input, std::numeric_limits<std::int64_t>::max(), operation);
}

std::int64_t drain(Input &input, std::int64_t most, const Operation &operation)
{
    std::int64_t total = 0;
    // Goes past most, so that a larger result shows there was more: with most 100 and chunks of 64
    // it returns 128.
    while (total <= most) {
        const size_t size = input.next().size();
        if (size == 0)
            break;
        total += std::int64_t(size);
        operation.poll();
    }
    return total;
}

} // namespace engine
