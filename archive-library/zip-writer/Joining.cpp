#include "archive-library/zip-writer/Joining.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include <endian.h>

// Where the last block starts is known only by walking every block before it, and a Huffman coded block ends only
// where its end-of-block code is found. The walk decodes codes but produces no output, so it costs a small part of
// what compressing the stream did.

namespace zipwriter {

namespace {

[[noreturn]] void fail()
{
    throw std::runtime_error("a damaged deflate stream");
}

/// Reads bits from the least significant one of each byte, as deflate packs them.
class BitReader
{
public:
    explicit BitReader(std::string_view bytes) : m_bytes(bytes) {}

    /// At least 56 bits, the next one lowest. Past the end they are zeros, until they run far past it.
    uint64_t peek()
    {
        if (m_next + sizeof(uint64_t) <= m_bytes.size()) [[likely]] {
            uint64_t word;
            std::memcpy(&word, m_bytes.data() + m_next, sizeof word);
            // The bits above the count are those of the bytes that follow, so adding them again changes nothing.
            m_buffer |= le64toh(word) << m_count;
            m_next += (63 - m_count) / 8;
            m_count |= 56;
            return m_buffer;
        }
        if (m_next > m_bytes.size() + sizeof(uint64_t))
            fail();
        for (; m_count <= 56; m_count += 8, ++m_next)
            m_buffer |= uint64_t{m_next < m_bytes.size() ? static_cast<unsigned char>(m_bytes[m_next]) : 0u} << m_count;
        return m_buffer;
    }

    void consume(unsigned count)
    {
        m_buffer >>= count;
        m_count -= count;
    }

    uint32_t take(unsigned count)
    {
        const auto value = static_cast<uint32_t>(peek() & ((uint64_t{1} << count) - 1));
        consume(count);
        return value;
    }

    /// Counted in bits from the start.
    uint64_t position() const { return m_next * 8 - m_count; }

    void skipToByte() { consume(m_count % 8); }

    void skipBytes(uint64_t count)
    {
        m_next = position() / 8 + count;
        m_buffer = 0;
        m_count = 0;
    }

private:
    std::string_view m_bytes;
    uint64_t m_next = 0; ///< The first byte not yet in the buffer.
    uint64_t m_buffer = 0;
    unsigned m_count = 0;
};

constexpr unsigned longestCode = 15;
constexpr unsigned mostSymbols = 288;
constexpr unsigned endOfBlock = 256;

/// What a symbol asks of a walk that skips it. The bits are those of its code and of the extra bits after it.
namespace step {
constexpr uint32_t bitsMask = 63;
constexpr uint32_t isMatch = 1 << 6;   ///< A distance follows.
constexpr uint32_t isSpecial = 1 << 7; ///< The end of the block, a symbol that deflate does not use, or a long code.
constexpr unsigned symbolShift = 8;
constexpr uint32_t longCode = isSpecial;

constexpr uint32_t literal(unsigned symbol, unsigned codeLength)
{
    constexpr std::array<uint8_t, 29> extraBits{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    const uint32_t tagged = symbol << symbolShift | codeLength;
    if (symbol < endOfBlock)
        return tagged;
    if (symbol == endOfBlock || symbol - endOfBlock - 1 >= extraBits.size())
        return tagged | isSpecial;
    return (tagged + extraBits[symbol - endOfBlock - 1]) | isMatch;
}

constexpr uint32_t distance(unsigned symbol, unsigned codeLength)
{
    constexpr std::array<uint8_t, 30> extraBits{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    const uint32_t tagged = symbol << symbolShift | codeLength;
    return symbol < extraBits.size() ? tagged + extraBits[symbol] : tagged | isSpecial;
}

constexpr uint32_t plain(unsigned symbol, unsigned codeLength)
{
    return symbol << symbolShift | codeLength;
}

constexpr unsigned symbolOf(uint32_t step)
{
    return step >> symbolShift;
}
} // namespace step

/// A canonical Huffman code, whose symbols are read as steps. Short codes are looked up at once; the rare longer
/// ones are decoded bit by bit.
template <uint32_t (*stepOf)(unsigned symbol, unsigned codeLength)>
class Code
{
public:
    void build(const uint8_t *lengths, unsigned symbols)
    {
        m_counts.fill(0);
        for (unsigned symbol = 0; symbol < symbols; ++symbol)
            ++m_counts[lengths[symbol]];
        m_counts[0] = 0;
        int left = 1;
        for (unsigned length = 1; length <= longestCode; ++length) {
            left = 2 * left - m_counts[length];
            if (left < 0)
                fail();
        }

        std::array<uint16_t, longestCode + 1> offsets{};
        for (unsigned length = 1; length < longestCode; ++length)
            offsets[length + 1] = offsets[length] + m_counts[length];
        for (unsigned symbol = 0; symbol < symbols; ++symbol)
            if (lengths[symbol] != 0)
                m_sorted[offsets[lengths[symbol]]++] = symbol;

        // Codes are sent from their most significant bit, so the table is indexed by the reversed code.
        m_fast.fill(step::longCode);
        unsigned index = 0;
        uint32_t code = 0;
        for (unsigned length = 1; length <= fastBits; ++length, code <<= 1) {
            for (unsigned i = 0; i < m_counts[length]; ++i, ++code) {
                uint32_t reversed = 0;
                for (unsigned bit = 0; bit < length; ++bit)
                    reversed |= (code >> bit & 1) << (length - 1 - bit);
                const uint32_t entry = stepOf(m_sorted[index++], length);
                for (uint32_t slot = reversed; slot < m_fast.size(); slot += 1u << length)
                    m_fast[slot] = entry;
            }
        }
    }

    /// The step of the code at the start of `bits`; a long code is a special step.
    uint32_t quickStep(uint64_t bits) const { return m_fast[bits & (m_fast.size() - 1)]; }

    /// Never a long code.
    uint32_t stepAt(uint64_t bits) const
    {
        const uint32_t quick = quickStep(bits);
        if (quick != step::longCode)
            return quick;
        int code = 0;
        int first = 0;
        int index = 0;
        for (unsigned length = 1; length <= longestCode; ++length) {
            code |= static_cast<int>(bits >> (length - 1) & 1);
            const int count = m_counts[length];
            if (code - first < count)
                return stepOf(m_sorted[index + code - first], length);
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        fail();
    }

private:
    static constexpr unsigned fastBits = 11;

    std::array<uint32_t, 1 << fastBits> m_fast;
    std::array<uint16_t, longestCode + 1> m_counts;
    std::array<uint16_t, mostSymbols> m_sorted;
};

struct Codes
{
    Code<step::literal> literals; ///< With the end of the block and the lengths of matches.
    Code<step::distance> distances;
};

const Codes &fixedCodes()
{
    static const Codes codes = [] {
        std::array<uint8_t, mostSymbols> literals{};
        for (unsigned symbol = 0; symbol < mostSymbols; ++symbol)
            literals[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
        std::array<uint8_t, 32> distances;
        distances.fill(5);
        Codes fixed;
        fixed.literals.build(literals.data(), literals.size());
        fixed.distances.build(distances.data(), distances.size());
        return fixed;
    }();
    return codes;
}

void readDynamicCodes(BitReader &bits, Codes &codes)
{
    const unsigned literalCount = bits.take(5) + 257;
    const unsigned distanceCount = bits.take(5) + 1;
    const unsigned lengthCodeCount = bits.take(4) + 4;
    if (literalCount > 286 || distanceCount > 30)
        fail();

    constexpr std::array<uint8_t, 19> order{16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::array<uint8_t, order.size()> lengthCodeLengths{};
    for (unsigned i = 0; i < lengthCodeCount; ++i)
        lengthCodeLengths[order[i]] = bits.take(3);
    Code<step::plain> lengthCode;
    lengthCode.build(lengthCodeLengths.data(), lengthCodeLengths.size());

    std::array<uint8_t, 286 + 30> lengths{};
    const unsigned total = literalCount + distanceCount;
    for (unsigned i = 0; i < total;) {
        const uint32_t found = lengthCode.stepAt(bits.peek());
        bits.consume(found & step::bitsMask);
        const unsigned symbol = step::symbolOf(found);
        if (symbol < 16) {
            lengths[i++] = symbol;
            continue;
        }
        uint8_t repeated = 0;
        unsigned times = 0;
        if (symbol == 16) {
            if (i == 0)
                fail();
            repeated = lengths[i - 1];
            times = 3 + bits.take(2);
        } else {
            times = symbol == 17 ? 3 + bits.take(3) : 11 + bits.take(7);
        }
        if (i + times > total)
            fail();
        for (; times > 0; --times)
            lengths[i++] = repeated;
    }
    if (lengths[endOfBlock] == 0)
        fail();
    codes.literals.build(lengths.data(), literalCount);
    codes.distances.build(lengths.data() + literalCount, distanceCount);
}

/// Most of the walk's time is spent here. Whether a literal or a match comes next is unpredictable, so both are
/// handled alike: a literal asks for no bits of the distance that is looked up after it.
void skipCodedBlock(BitReader &reader, const Codes &codes)
{
    // A copy of its own keeps the reader in registers.
    BitReader bits = reader;
    for (;;) {
        const uint64_t window = bits.peek();
        uint32_t literal = codes.literals.quickStep(window);
        if (literal & step::isSpecial) [[unlikely]] {
            literal = codes.literals.stepAt(window);
            if (literal & step::isSpecial) {
                if (step::symbolOf(literal) != endOfBlock)
                    fail();
                bits.consume(literal & step::bitsMask);
                reader = bits;
                return;
            }
        }
        const unsigned used = literal & step::bitsMask;
        const uint32_t ifMatch = (literal & step::isMatch) != 0 ? ~0u : 0u;
        uint32_t distance = codes.distances.quickStep(window >> used);
        if (distance & step::isSpecial & ifMatch) [[unlikely]] {
            distance = codes.distances.stepAt(window >> used);
            if (distance & step::isSpecial)
                fail();
        }
        bits.consume(used + (distance & step::bitsMask & ifMatch));
    }
}

void skipStoredBlock(BitReader &bits)
{
    bits.skipToByte();
    const uint32_t length = bits.take(16);
    if (bits.take(16) != (~length & 0xffff))
        fail();
    bits.skipBytes(length);
}

struct Layout
{
    uint64_t lastBlock; ///< Where its header starts, in bits.
    uint64_t end;       ///< In bits.
};

Layout layoutOf(std::string_view stream)
{
    BitReader bits(stream);
    Codes dynamic;
    for (;;) {
        const uint64_t start = bits.position();
        const bool isFinal = bits.take(1) != 0;
        switch (bits.take(2)) {
        case 0:
            skipStoredBlock(bits);
            break;
        case 1:
            skipCodedBlock(bits, fixedCodes());
            break;
        case 2:
            readDynamicCodes(bits, dynamic);
            skipCodedBlock(bits, dynamic);
            break;
        default:
            fail();
        }
        if (bits.position() > stream.size() * 8)
            fail();
        if (isFinal)
            return {start, bits.position()};
    }
}

} // namespace

void letAnotherFollow(std::string &stream)
{
    const auto [lastBlock, end] = layoutOf(stream);
    if ((end + 7) / 8 != stream.size())
        fail();
    stream[lastBlock / 8] = static_cast<char>(stream[lastBlock / 8] & ~(1 << lastBlock % 8));

    const unsigned usedBits = end % 8;
    if (usedBits != 0)
        stream.back() = static_cast<char>(stream.back() & ((1 << usedBits) - 1));
    // The block's three header bits are zeros, and its lengths start at the next byte boundary.
    if (usedBits == 0 || usedBits > 5)
        stream += '\0';
    stream.append("\0\0\xff\xff", 4);
}

} // namespace zipwriter
