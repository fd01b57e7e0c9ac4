#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Operation;

/// Small enough to stay in a core's cache between being decoded, checked and written.
constexpr size_t chunkSize = 128 * 1024;

/// Bytes that come a chunk at a time. Decoders are inputs that read another. Trouble is thrown as a failure.
class Input
{
public:
    virtual ~Input() = default;

    /// Valid until the next call. Empty at the end, which is reached only by data that passed its checks.
    virtual std::string_view next() = 0;

    /// Passes over the hole of a sparse file, if one comes next, and gives its length. `next` would give its zeros.
    virtual std::int64_t skipHole() { return 0; }
};

/// Room for a chunk, left uninitialised.
class Buffer
{
public:
    explicit Buffer(std::uint64_t size) : m_size(size < chunkSize ? size : chunkSize), m_data(new char[m_size]) {}

    char *data() const { return m_data.get(); }
    size_t size() const { return m_size; }

private:
    size_t m_size;
    std::unique_ptr<char[]> m_data;
};

class MemoryInput final : public Input
{
public:
    explicit MemoryInput(std::string bytes) : m_bytes(std::move(bytes)) {}
    std::string_view next() override;

private:
    std::string m_bytes;
    bool m_isRead = false;
};

/// Reads an input that somebody else owns.
class BorrowedInput final : public Input
{
public:
    explicit BorrowedInput(Input &input) : m_input(input) {}
    std::string_view next() override { return m_input.next(); }

private:
    Input &m_input;
};

/// Hands out another input in portions of the reader's choosing.
class PortionedInput final : public Input
{
public:
    explicit PortionedInput(std::unique_ptr<Input> input) : m_input(std::move(input)) {}

    std::string_view next() override { return next(UINT64_MAX); }
    std::string_view next(std::uint64_t most);

    /// Fewer only at the end.
    std::string take(size_t count);

    /// What `next` would give.
    std::string_view peek();

    /// How much of what it read of the other input it has not handed out.
    size_t held() const { return m_rest.size(); }

private:
    std::unique_ptr<Input> m_input;
    std::string_view m_rest;
};

/// An input read once from its start, which knows how far it has come. What it reads is not checked.
class ForwardInput
{
public:
    explicit ForwardInput(Input &input);

    PortionedInput &input() { return m_input; }
    std::uint64_t position() const { return m_counted->count - m_input.held(); }

    /// Fewer only at the end.
    std::string take(size_t count) { return m_input.take(count); }

    /// False when the input ends first.
    bool skipTo(std::uint64_t offset, const Operation &operation);

private:
    struct Counted final : Input
    {
        explicit Counted(Input &input) : input(input) {}
        std::string_view next() override;

        Input &input;
        std::uint64_t count = 0;
    };

    Counted *m_counted;
    PortionedInput m_input;
};

/// Fails an entry whose bytes are not as many, or not the ones, that the archive promised.
class CheckedInput final : public Input
{
public:
    CheckedInput(std::unique_ptr<Input> input, std::uint64_t size, std::optional<std::uint32_t> crc);
    std::string_view next() override;

private:
    std::unique_ptr<Input> m_input;
    std::uint64_t m_remaining;
    std::optional<std::uint32_t> m_expectedCrc;
    std::uint32_t m_crc = 0;
};

std::uint32_t crc32Of(std::string_view bytes, std::uint32_t before = 0);

/// Fails the entry when there is more than `limit`.
std::string readAll(Input &input, size_t limit);

/// Reads to the end, for the sake of the checks, and gives the number of bytes.
std::int64_t drain(Input &input, const Operation &operation);
/// The same, but stops once more than `most` bytes have come, since a stream from another program may have no end.
std::int64_t drain(Input &input, std::int64_t most, const Operation &operation);

} // namespace engine
