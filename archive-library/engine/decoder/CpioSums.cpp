/*
 * Passes a cpio archive through unchanged while adding up each file's bytes to compare with the
 * sum in its header. Successive calls of next() hand on the header, the name with its padding, the
 * data and the data's padding, then start on the next header. Counters set from the header say
 * which piece is due. A malformed header or a wrong sum throws IllegalData.
 */
#include "archive-library/engine/decoder/CpioSums.h"

#include "archive-library/engine/Failure.h"

#include <numeric>

#include <sys/stat.h>

namespace engine {

namespace {

constexpr std::string_view signature = "070702";
constexpr size_t headerSize = 110;

// Indexes of eight-digit hexadecimal fields: Sum starts at 6 + 12 * 8 = 102 and ends the header at
// 110.
enum Field { Mode = 1, FileSize = 6, NameSize = 11, Sum = 12 };

std::uint64_t fieldOf(const std::string &header, Field field)
{
    constexpr size_t width = 8;
    return std::stoull(header.substr(signature.size() + field * width, width), nullptr, 16);
}

std::uint64_t padded(std::uint64_t size)
{
    return (size + 3) / 4 * 4;
}

class SummedCpio final : public Input
{
public:
    explicit SummedCpio(Input &archive) : m_archive(std::make_unique<BorrowedInput>(archive)) {}

    std::string_view next() override
    {
        if (m_nameLeft > 0)
            return portion(m_nameLeft);
        if (m_dataLeft > 0)
            return nextData();
        if (m_paddingLeft > 0)
            return portion(m_paddingLeft);
        return nextHeader();
    }

private:
    std::string_view portion(std::uint64_t &left)
    {
        const std::string_view bytes = m_archive.next(left);
        left -= bytes.size();
        return bytes;
    }

    std::string_view nextHeader()
    {
        m_header = m_archive.take(headerSize);
        if (!startsLikeCpioWithSums(m_header))
            throw Failure{IllegalData};
        // Header and name are padded together: for an 11-byte name, 121 rounds up to 124, leaving
        // 14 bytes.
        m_nameLeft = padded(headerSize + fieldOf(m_header, NameSize)) - headerSize;
        m_dataLeft = fieldOf(m_header, FileSize);
        m_paddingLeft = padded(m_dataLeft) - m_dataLeft;
        m_sum = 0;
        return m_header;
    }

    std::string_view nextData()
    {
        const std::string_view bytes = portion(m_dataLeft);
        // Bytes are taken as unsigned, so those above 127 don't count as negative; the sum wraps
        // at 32 bits.
        m_sum = std::accumulate(bytes.begin(), bytes.end(), m_sum,
                                [](std::uint32_t sum, std::uint8_t byte) { return sum + byte; });
        // Checked before the last portion is returned, so a wrong sum withholds it; earlier
        // portions are already out.
        if (m_dataLeft == 0 && !isSumRight())
            throw Failure{IllegalData};
        return bytes;
    }

    /// Most writers leave the sum of a link's target at zero.
    bool isSumRight() const
    {
        const std::uint64_t stated = fieldOf(m_header, Sum);
        return stated == m_sum || (stated == 0 && !S_ISREG(fieldOf(m_header, Mode)));
    }

    PortionedInput m_archive;
    std::string m_header;
    std::uint64_t m_nameLeft = 0;
    std::uint64_t m_dataLeft = 0;
    std::uint64_t m_paddingLeft = 0;
    std::uint32_t m_sum = 0;
};

} // namespace

bool startsLikeCpioWithSums(std::string_view head)
{
    // A short head of hexadecimal digits alone gives npos, which passes the last test, hence the
    // separate length test.
    return head.starts_with(signature) && head.size() >= headerSize &&
           head.find_first_not_of("0123456789abcdefABCDEF") >= headerSize;
}

std::unique_ptr<Input> withCpioSumsVerified(Input &archive)
{
    return std::make_unique<SummedCpio>(archive);
}

} // namespace engine
