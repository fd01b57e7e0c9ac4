#pragma once

#include "archive-library/engine/Failure.h"

#include <cstdint>
#include <string_view>

namespace engine {

/// Reads the little-endian fields of a header in turn. Reading past its end means that the archive is damaged.
class Fields
{
public:
    explicit Fields(std::string_view bytes) : m_rest(bytes) {}

    size_t remaining() const { return m_rest.size(); }

    std::string_view bytes(std::uint64_t count)
    {
        if (count > m_rest.size())
            throw Failure{IllegalData};
        const std::string_view taken = m_rest.substr(0, count);
        m_rest.remove_prefix(count);
        return taken;
    }

    Fields &skip(std::uint64_t count)
    {
        bytes(count);
        return *this;
    }

    std::uint8_t u8() { return number(1); }
    std::uint16_t u16() { return number(2); }
    std::uint32_t u32() { return number(4); }
    std::uint64_t u64() { return number(8); }

    /// Seven bits a byte, for as long as the eighth is set.
    std::uint64_t variable()
    {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint64_t byte = u8();
            value |= (byte & 0x7f) << shift;
            if (byte < 0x80)
                return value;
        }
        throw Failure{IllegalData};
    }

private:
    std::uint64_t number(size_t width)
    {
        const std::string_view field = bytes(width);
        std::uint64_t value = 0;
        for (size_t i = 0; i < width; ++i)
            value |= std::uint64_t(std::uint8_t(field[i])) << (8 * i);
        return value;
    }

    std::string_view m_rest;
};

} // namespace engine
