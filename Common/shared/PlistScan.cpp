/*
 * Vets the raw bytes of a binary property list before a recursive reader gets them. A scanner made
 * for the one call reads the trailer, checks the sizes and the table position found there, and
 * then walks depth first from the top object with a stack on the heap. The helpers index the bytes
 * with those trailer values, so nothing may be looked up before they have passed. Objects that the
 * top one does not reach are not examined.
 */
#include "Common/shared/PlistScan.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace {

class BinaryPlistScan
{
public:
    // Keeps a pointer into the bytes and no copy, so they must outlive the scanner.
    explicit BinaryPlistScan(const QByteArray &bytes)
        : m_bytes(reinterpret_cast<const uint8_t *>(bytes.constData())), m_size(size_t(bytes.size()))
    {}

    /// Whether the table of objects is in bounds, free of cycles, and no deeper than `deepest`.
    bool isSoundAndShallow(size_t deepest)
    {
        constexpr size_t headerSize = 8, trailerSize = 32;
        if (m_size < headerSize + trailerSize || std::memcmp(m_bytes, "bplist0", 7) != 0)
            return false;
        const size_t trailer = m_size - trailerSize;
        m_offsetSize = m_bytes[trailer + 6];
        m_referenceSize = m_bytes[trailer + 7];
        const uint64_t count = number(trailer + 8, 8);
        const uint64_t top = number(trailer + 16, 8);
        m_table = number(trailer + 24, 8);
        // Dividing the room by the entry size avoids a product that could wrap for a huge count.
        // With 20 bytes between table and trailer and 2-byte entries, at most 10 objects pass.
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_referenceSize < 1 || m_referenceSize > 8 || top >= count ||
            m_table < headerSize || m_table > trailer || count > (trailer - m_table) / m_offsetSize)
            return false;
        m_count = count;
        return walkFrom(top, deepest);
    }

private:
    // An array or dictionary on the current path; `next` counts the references already followed.
    struct Container
    {
        uint64_t object;
        size_t references; // where its references start
        uint64_t total;
        uint64_t next = 0;
        size_t height = 0; // of the deepest child seen so far
    };

    // Reads big-endian: the bytes 01 2C give 300. The caller must have checked that they are in
    // bounds.
    uint64_t number(size_t at, size_t width) const
    {
        uint64_t value = 0;
        for (size_t index = 0; index < width; ++index)
            value = value << 8 | m_bytes[at + index];
        return value;
    }

    std::optional<size_t> offsetOf(uint64_t object) const
    {
        const uint64_t offset = number(m_table + object * m_offsetSize, m_offsetSize);
        // An object must start after the 8-byte header and before the table.
        return offset >= 8 && offset < m_table ? std::optional(size_t(offset)) : std::nullopt;
    }

    /// The container's references, or none for any other object; false when they do not lie within the objects.
    bool referencesOf(uint64_t object, std::optional<Container> &container) const
    {
        const std::optional<size_t> offset = offsetOf(object);
        if (!offset)
            return false;
        const uint8_t marker = m_bytes[*offset];
        const int kind = marker >> 4;
        if (kind != 0xA && kind != 0xC && kind != 0xD)
            return true;
        uint64_t total = marker & 0xF;
        size_t references = *offset + 1;
        // A low half of 15 means that the real count follows as an integer object. AF 11 01 2C is
        // an array whose count takes 1 << 1 = 2 bytes: 300.
        if (total == 0xF) {
            if (references >= m_table || m_bytes[references] >> 4 != 0x1 || (m_bytes[references] & 0xF) > 3)
                return false;
            const size_t width = size_t(1) << (m_bytes[references] & 0xF);
            if (references + 1 + width > m_table)
                return false;
            total = number(references + 1, width);
            references += 1 + width;
        }
        // A dictionary holds a key and a value reference for each pair, so 3 pairs make 6. The
        // test comes first because doubling could wrap.
        if (kind == 0xD) {
            if (total > UINT64_MAX / 2)
                return false;
            total *= 2;
        }
        if (total > (m_table - references) / m_referenceSize)
            return false;
        container = Container{object, references, total};
        return true;
    }

    bool walkFrom(uint64_t top, size_t deepest)
    {
        // One byte an object, as a message may hold millions: not seen yet, open on the path, or closed, with its
        // height, which never exceeds the deepest allowed.
        constexpr uint8_t unseen = 0, open = 1, closed = 2;
        // The largest mark is `closed` plus a height and must fit a byte: 2 + 253 = 255.
        if (deepest > UINT8_MAX - closed)
            return false;
        std::vector<uint8_t> marks(m_count, unseen);
        std::vector<Container> path;

        const auto enter = [&](uint64_t object) {
            std::optional<Container> container;
            if (!referencesOf(object, container))
                return false;
            // An object without references is finished at once, with height 0.
            marks[object] = container ? open : closed;
            if (container)
                path.push_back(*container);
            return path.size() <= deepest;
        };
        if (!enter(top))
            return false;
        while (!path.empty()) {
            Container &container = path.back();
            if (container.next == container.total) {
                // An empty container has height 1, and its parent then at least 2.
                const size_t height = container.height + 1;
                marks[container.object] = uint8_t(closed + height);
                path.pop_back();
                if (!path.empty())
                    path.back().height = std::max(path.back().height, height);
                continue;
            }
            // `next` moves on before enter(), whose push_back may reallocate the path and leave
            // `container` dangling.
            const uint64_t child = number(container.references + container.next++ * m_referenceSize, m_referenceSize);
            // An open child is one of its own ancestors, which makes a cycle.
            if (child >= m_count || marks[child] == open)
                return false;
            // A shared object is not walked again; its recorded height is enough. With `deepest`
            // 8, a child of height 3 met on a path of 6 makes 9 and is refused.
            if (marks[child] >= closed) {
                const size_t height = marks[child] - closed;
                container.height = std::max(container.height, height);
                if (path.size() + height > deepest)
                    return false;
            } else if (!enter(child)) {
                return false;
            }
        }
        return true;
    }

    const uint8_t *m_bytes;
    size_t m_size;
    size_t m_offsetSize = 0;
    size_t m_referenceSize = 0;
    uint64_t m_count = 0;
    uint64_t m_table = 0;
};

} // namespace

bool isShallowBinaryPlist(const QByteArray &bytes, size_t deepest)
{
    return BinaryPlistScan(bytes).isSoundAndShallow(deepest);
}
