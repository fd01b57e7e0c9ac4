/*
 * Turns the byte stream of a decoder child into items and their contents, and reports the child's
 * progress as it reads. The bytes of a data message stay in the stream until they are drawn
 * portion by portion, so all of them must be drawn before the next header is read. The pass and
 * the contents it hands out share one reader and the state of the current item: a content is good
 * only until the pass moves on, and the pass must outlive it. The failure of one entry leaves the
 * stream between two messages, so the next item can still be read.
 */
#include "archive-library/engine/remote/RemoteDecoding.h"

#include "archive-library/engine/Operation.h"

#include <algorithm>
#include <utility>

namespace engine {

DecoderWatch::DecoderWatch(ChildProcess &child, std::uint64_t size) : m_child(&child), m_size(size)
{
    child.countOnlyProgress();
}

void DecoderWatch::read(std::uint64_t furthest)
{
    // What lies past the end cannot be read, so a decoder taken over can claim to read further only so often.
    furthest = std::min(furthest, m_size);
    // Smaller steps leave m_furthest alone, so they add up until they count. The last stretch may
    // be shorter than a step, so reaching the size counts too, but once: with a size of two and a
    // half steps, at most three claims count.
    if (m_child && (furthest >= m_furthest + leastProgress || (furthest == m_size && furthest > m_furthest))) {
        m_furthest = furthest;
        m_child->progressed();
    }
}

void DecoderWatch::sent(std::uint64_t count)
{
    m_sentSince += count;
    if (m_child && m_sentSince >= leastProgress) {
        m_sentSince = 0;
        m_child->progressed();
    }
}

Message MessageReader::next()
{
    m_operation.poll();
    MessageKind kind{};
    std::uint32_t length = 0;
    for (;;) {
        const std::string header = m_input.take(messageHeaderSize);
        // Ending between two messages is damage too, since only a Finished message closes a pass.
        if (header.size() < messageHeaderSize)
            ended();
        Fields fields(header);
        kind = MessageKind(fields.u8());
        length = fields.u32();
        if (kind != MessageKind::Alive)
            break;
        if (length != 8)
            throw Failure{IllegalData};
        const std::string furthest = m_input.take(8);
        if (furthest.size() < 8)
            ended();
        Fields furthestFields(furthest);
        m_watch.read(furthestFields.u64());
    }
    // The length is a claim of up to 4 GiB, so it is checked before a body is read into memory.
    if (length > (kind == MessageKind::Data ? largestMessage : largestOtherMessage))
        throw Failure{IllegalData};
    // Data is handed on where it lies; anything else is small enough to be copied.
    if (kind == MessageKind::Data) {
        // The fraction takes the first 8 bytes. A length of 3 would wrap to 4294967291 in the
        // subtraction below.
        if (length < 8)
            throw Failure{IllegalData};
        const std::string fraction = m_input.take(8);
        if (fraction.size() < 8)
            ended();
        Fields fractionFields(fraction);
        m_fraction = fractionFrom(fractionFields);
        m_dataLeft = length - 8;
        return {kind, {}};
    }
    std::string body = m_input.take(length);
    if (body.size() < length)
        ended();
    return {kind, std::move(body)};
}

std::string_view MessageReader::data()
{
    if (m_dataLeft == 0)
        return {};
    const std::string_view chunk = m_input.next(m_dataLeft);
    // Empty tells the caller that the message is over, so an output that breaks off within one has
    // to throw instead.
    if (chunk.empty())
        ended();
    m_dataLeft -= chunk.size();
    m_watch.sent(chunk.size());
    return chunk;
}

void MessageReader::ended() const
{
    // A child killed for a stop is no damage.
    m_operation.poll();
    throw Failure{IllegalData};
}

ResultCode MessageReader::codeOf(const std::string &body)
{
    Fields fields(body);
    const auto code = ResultCode(fields.u32());
    switch (code) {
    case InputError:
    case Truncated:
    case IllegalData:
    case NotSupported:
    case DecompressionFailed:
        return code;
    default:
        return IllegalData;
    }
}

double MessageReader::itemFraction(Fields &fields)
{
    return m_fraction = fractionFrom(fields);
}

RemotePass::RemotePass(std::unique_ptr<Input> output, bool hasContents, const Operation &operation, DecoderWatch watch)
    : m_output(std::move(output)), m_reader(*m_output, operation, watch), m_hasContents(hasContents)
{}

const Item *RemotePass::next()
{
    if (m_hasEnded)
        return nullptr;
    // What the caller left unread still stands before the next item's message.
    if (m_hasItem && !m_isContentDone)
        skipContent();
    for (;;) {
        Message message = m_reader.next();
        switch (message.kind) {
        case MessageKind::Item: {
            Fields fields(message.body);
            m_reader.itemFraction(fields);
            // Saved before m_item is overwritten, since the bound needs both names. A pointer
            // returned earlier shows the new item from here on.
            const std::string previousName = std::move(m_item.name);
            m_item = decodedItem(fields);
            m_isNameTooLong = m_bound.take(m_item, previousName);
            m_hasItem = true;
            m_isContentDone = !m_hasContents;
            m_received = 0;
            m_isContentTaken = !m_hasContents;
            return &m_item;
        }
        case MessageKind::Finished:
            m_hasEnded = true;
            return nullptr;
        case MessageKind::Failed:
            throw Failure{MessageReader::codeOf(message.body)};
        default:
            throw Failure{IllegalData};
        }
    }
}

std::unique_ptr<Input> RemotePass::content()
{
    if (!m_hasItem || m_isContentTaken)
        throw Failure{IllegalData};
    m_isContentTaken = true;
    if (m_isNameTooLong) {
        // Reads up to the end of the content first, so that the pass can go on after this failure.
        skipContent();
        throw EntryFailure{IllegalData};
    }
    return std::make_unique<Content>(*this);
}

void RemotePass::skipContent()
{
    Content rest(*this);
    try {
        // Asking for the hole first passes over it in one step, where next() would give it out as
        // zeros.
        while (rest.skipHole() > 0 || !rest.next().empty()) {
        }
    } catch (const EntryFailure &) {
        // Nobody wanted these bytes.
    }
}

std::string_view RemotePass::received(std::string_view chunk, std::int64_t hole)
{
    const std::int64_t count = hole + std::int64_t(chunk.size());
    // An item never has more than its size, whatever the child says.
    if (m_item.size >= 0 && count > m_item.size - m_received)
        throw Failure{IllegalData};
    m_received += count;
    return chunk;
}

std::int64_t RemotePass::Content::skipHole()
{
    if (m_hole == 0 && m_chunk.empty())
        fetch();
    return std::exchange(m_hole, 0);
}

std::string_view RemotePass::Content::next()
{
    static const std::string zeros(chunkSize, '\0');
    if (m_hole == 0 && m_chunk.empty())
        fetch();
    if (m_hole > 0) {
        const std::string_view chunk = std::string_view(zeros).substr(0, std::min<std::int64_t>(m_hole, chunkSize));
        m_hole -= std::int64_t(chunk.size());
        return chunk;
    }
    return std::exchange(m_chunk, {});
}

void RemotePass::Content::fetch()
{
    // The message after the end belongs to the next item.
    if (m_pass.m_isContentDone)
        return;
    MessageReader &reader = m_pass.m_reader;
    if (const std::string_view chunk = reader.data(); !chunk.empty()) {
        m_chunk = m_pass.received(chunk);
        return;
    }
    for (;;) {
        Message message = reader.next();
        switch (message.kind) {
        case MessageKind::Data:
            if (const std::string_view chunk = reader.data(); !chunk.empty()) {
                m_chunk = m_pass.received(chunk);
                return;
            }
            // An empty portion would look like the end of the content, so a message without bytes
            // is passed over.
            continue;
        case MessageKind::Hole: {
            Fields fields(message.body);
            m_hole = std::int64_t(fields.u64());
            // A length of 2^63 or more turns negative here.
            if (m_hole < 0)
                throw Failure{IllegalData};
            m_pass.received(std::string_view(), m_hole);
            if (m_hole == 0)
                continue;
            return;
        }
        case MessageKind::End:
            m_pass.m_isContentDone = true;
            return;
        case MessageKind::EntryFailed:
            // Set before throwing, or next() would skip on into the following item.
            m_pass.m_isContentDone = true;
            throw EntryFailure{MessageReader::codeOf(message.body)};
        case MessageKind::Failed:
            throw Failure{MessageReader::codeOf(message.body)};
        default:
            throw Failure{IllegalData};
        }
    }
}

} // namespace engine
