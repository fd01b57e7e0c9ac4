/*
 * Names the signatures, flags, versions and limits of zip records, and converts their numbers.
 * `Bytes` builds a record by chaining calls, while `readField` and `writeField` work on a `Field`
 * inside a finished one.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The numbers of the zip file format, and its little-endian fields.

namespace zipwriter {

namespace signature {
constexpr uint32_t centralHeader = 0x02014b50;
constexpr uint32_t dataDescriptor = 0x08074b50;
// Shares its value with the data descriptor's signature; the place in the archive tells them
// apart.
constexpr uint32_t splitArchive = 0x08074b50;
constexpr uint32_t zip64End = 0x06064b50;
constexpr uint32_t zip64Locator = 0x07064b50;
constexpr uint32_t end = 0x06054b50;
} // namespace signature

namespace flag {
constexpr uint16_t encrypted = 1 << 0;
constexpr uint16_t dataDescriptor = 1 << 3;
constexpr uint16_t utf8 = 1 << 11;
} // namespace flag

namespace version {
constexpr uint16_t zip64 = 45;
constexpr uint16_t aes = 51;
constexpr uint16_t madeOnUnix = 3 << 8 | 63;
} // namespace version

enum class Method : uint16_t { Stored = 0, Deflated = 8, Aes = 99 };
enum class Encryption { None, Traditional, Aes };

/// A field that holds its largest value has the true one in a Zip64 record.
constexpr uint64_t max16 = 0xffff;
constexpr uint64_t max32 = 0xffffffff;

struct Field
{
    size_t offset;
    size_t width;
};

/// Joins fields: `Bytes().u16(id).u32(size)`.
class Bytes
{
public:
    // Puts the lowest byte first: 0x1234 with width 2 becomes 0x34, 0x12. Higher bytes that do not
    // fit are dropped silently, and a width above 8 would shift too far.
    Bytes &number(uint64_t value, size_t width)
    {
        for (size_t i = 0; i < width; ++i)
            m_bytes += static_cast<char>(value >> (8 * i));
        return *this;
    }
    Bytes &u8(uint64_t value) { return number(value, 1); }
    Bytes &u16(uint64_t value) { return number(value, 2); }
    Bytes &u32(uint64_t value) { return number(value, 4); }
    Bytes &u64(uint64_t value) { return number(value, 8); }
    Bytes &text(std::string_view bytes)
    {
        m_bytes += bytes;
        return *this;
    }

    const std::string &str() const { return m_bytes; }

private:
    std::string m_bytes;
};

inline uint64_t readField(std::string_view record, Field field)
{
    uint64_t value = 0;
    // Goes from the last byte to the first, so 0x34, 0x12 gives 0x12 and then 0x1234. The cast
    // keeps bytes above 0x7f from turning negative, and `at` throws if the record is too short.
    for (size_t i = field.width; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(record.at(field.offset + i));
    return value;
}

inline void writeField(std::string &record, Field field, uint64_t value)
{
    // Replaces exactly as many bytes as it writes, so later fields keep their offsets.
    record.replace(field.offset, field.width, Bytes().number(value, field.width).str());
}

} // namespace zipwriter
