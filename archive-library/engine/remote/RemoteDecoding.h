#pragma once

#include "archive-library/engine/Backend.h"
#include "archive-library/engine/io/Input.h"
#include "archive-library/engine/remote/ChildProcess.h"
#include "archive-library/engine/remote/DecoderMessages.h"
#include "archive-library/engine/remote/PassBound.h"

namespace engine {

struct Message
{
    MessageKind kind;
    /// Empty for data, which `MessageReader::data` hands out.
    std::string body;
};

/// Holds off a decoder child's silence limit while it gets on: while the furthest that it says it has read grows, up
/// to the size of its volumes and no further, or the data that it sends. Heartbeats alone are no progress, nor are
/// the same bytes read again and again, so a decoder that loops ends whatever it says.
class DecoderWatch
{
public:
    /// Watches nothing, for messages that come from no child.
    DecoderWatch() = default;
    /// `size` of all the volumes, the first one's lead included.
    DecoderWatch(ChildProcess &child, std::uint64_t size);

    void read(std::uint64_t furthest);
    void sent(std::uint64_t count);

private:
    ChildProcess *m_child = nullptr;
    std::uint64_t m_size = 0;
    std::uint64_t m_furthest = 0;
    std::uint64_t m_sentSince = 0;
};

/// Takes the messages of a decoder child apart. The output ending early is damage, unless the operation was stopped.
class MessageReader
{
public:
    MessageReader(Input &output, const Operation &operation, DecoderWatch watch = {})
        : m_input(std::make_unique<BorrowedInput>(output)), m_operation(operation), m_watch(watch)
    {}

    Message next();

    /// The current data message's bytes, a portion at a time; empty once they are all read.
    std::string_view data();

    double fraction() const { return m_fraction; }
    double itemFraction(Fields &fields);

    /// Only the codes that a decoder may give; anything else stands for damage.
    static ResultCode codeOf(const std::string &body);

private:
    [[noreturn]] void ended() const;

    PortionedInput m_input;
    const Operation &m_operation;
    DecoderWatch m_watch;
    std::uint64_t m_dataLeft = 0;
    double m_fraction = 0;
};

/// The items and contents that a decoder child sends, one item after another.
class RemotePass final : public Pass
{
public:
    /// Without contents, the items follow one another.
    RemotePass(std::unique_ptr<Input> output, bool hasContents, const Operation &operation, DecoderWatch watch = {});

    const Item *next() override;
    std::unique_ptr<Input> content() override;
    double fraction() const override { return m_reader.fraction(); }

private:
    class Content final : public Input
    {
    public:
        explicit Content(RemotePass &pass) : m_pass(pass) {}
        std::string_view next() override;
        std::int64_t skipHole() override;

    private:
        void fetch();

        RemotePass &m_pass;
        std::string_view m_chunk;
        std::int64_t m_hole = 0;
    };

    void skipContent();
    std::string_view received(std::string_view chunk, std::int64_t hole = 0);

    std::unique_ptr<Input> m_output;
    MessageReader m_reader;
    Item m_item;
    bool m_hasContents;
    bool m_hasItem = false;
    bool m_isContentTaken = false;
    bool m_isContentDone = true;
    bool m_hasEnded = false;
    std::int64_t m_received = 0;
    PassBound m_bound;
    bool m_isNameTooLong = false;
};

} // namespace engine
