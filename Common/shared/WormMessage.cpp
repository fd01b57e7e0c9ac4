#include "Common/shared/WormMessage.h"

#include "platform/MessageChannel.h"

#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

// A keyed archive is a flat table of objects, "$objects", which refer to each other and to their classes by index.

namespace {

constexpr const char *messageClass = "VelmoCrateonFinderExtension.WormMessage";
constexpr const char *urlClass = "NSURL";
constexpr const char *arrayClass = "NSArray";

using OwnedPlist = std::unique_ptr<void, decltype(&plist_free)>;
using Members = std::initializer_list<std::pair<const char *, plist_t>>;

plist_t newDictionary(Members members)
{
    plist_t dictionary = plist_new_dict();
    for (const auto &[key, value] : members)
        plist_dict_set_item(dictionary, key, value);
    return dictionary;
}

/// Adds the object to the table and returns its index.
uint64_t append(plist_t objects, plist_t object)
{
    plist_array_append_item(objects, object);
    return plist_array_get_size(objects) - 1;
}

uint64_t appendClass(plist_t objects, const char *name)
{
    plist_t ancestry = plist_new_array();
    plist_array_append_item(ancestry, plist_new_string(name));
    plist_array_append_item(ancestry, plist_new_string("NSObject"));
    return append(objects, newDictionary({{"$classname", plist_new_string(name)}, {"$classes", ancestry}}));
}

uint64_t appendUrls(plist_t objects, const QList<QUrl> &urls)
{
    const uint64_t classIndex = appendClass(objects, urlClass);
    plist_t references = plist_new_array();
    for (const QUrl &url : urls) {
        const uint64_t text = append(objects, plist_new_string(url.toEncoded().constData()));
        plist_t object = newDictionary({{"$class", plist_new_uid(classIndex)},
                                        {"NS.base", plist_new_uid(0)},
                                        {"NS.relative", plist_new_uid(text)}});
        plist_array_append_item(references, plist_new_uid(append(objects, object)));
    }
    return append(objects, newDictionary({{"$class", plist_new_uid(appendClass(objects, arrayClass))},
                                          {"NS.objects", references}}));
}

// The property-list reader recurses once for each level of nesting, so a message crafted deep enough exhausts the
// stack. The binary form is therefore walked first, without recursion, and refused when it nests deeper than a message.
// Ours nests four levels: the archive, its object table, an object, and a class's ancestry.
constexpr size_t deepestMessage = 8;

class BinaryPlistScan
{
public:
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
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_referenceSize < 1 || m_referenceSize > 8 || top >= count ||
            m_table < headerSize || m_table > trailer || count > (trailer - m_table) / m_offsetSize)
            return false;
        m_count = count;
        return walkFrom(top, deepest);
    }

private:
    struct Container
    {
        uint64_t object;
        size_t references; // where its references start
        uint64_t total;
        uint64_t next = 0;
        size_t height = 0; // of the deepest child seen so far
    };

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
        if (total == 0xF) {
            if (references >= m_table || m_bytes[references] >> 4 != 0x1 || (m_bytes[references] & 0xF) > 3)
                return false;
            const size_t width = size_t(1) << (m_bytes[references] & 0xF);
            if (references + 1 + width > m_table)
                return false;
            total = number(references + 1, width);
            references += 1 + width;
        }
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
        enum State : uint8_t { unseen, open, closed };
        std::vector<State> states(m_count, unseen);
        std::vector<size_t> heights(m_count, 0);
        std::vector<Container> path;

        const auto enter = [&](uint64_t object) {
            std::optional<Container> container;
            if (!referencesOf(object, container))
                return false;
            states[object] = container ? open : closed;
            if (container)
                path.push_back(*container);
            return path.size() <= deepest;
        };
        if (!enter(top))
            return false;
        while (!path.empty()) {
            Container &container = path.back();
            if (container.next == container.total) {
                states[container.object] = closed;
                heights[container.object] = container.height + 1;
                const size_t height = heights[container.object];
                path.pop_back();
                if (!path.empty())
                    path.back().height = std::max(path.back().height, height);
                continue;
            }
            const uint64_t child = number(container.references + container.next++ * m_referenceSize, m_referenceSize);
            if (child >= m_count || states[child] == open)
                return false;
            if (states[child] == closed) {
                container.height = std::max(container.height, heights[child]);
                if (path.size() + heights[child] > deepest)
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

// Each of the readers below takes any node, or none, and gives none unless it is of the expected kind.

plist_t member(plist_t dictionary, const char *key)
{
    return plist_get_node_type(dictionary) == PLIST_DICT ? plist_dict_get_item(dictionary, key) : nullptr;
}

QByteArray stringOf(plist_t node)
{
    return plist_get_node_type(node) == PLIST_STRING ? plist_get_string_ptr(node, nullptr) : "";
}

plist_t resolve(plist_t objects, plist_t reference)
{
    if (plist_get_node_type(objects) != PLIST_ARRAY || plist_get_node_type(reference) != PLIST_UID)
        return nullptr;
    uint64_t index = 0;
    plist_get_uid_val(reference, &index);
    return index < plist_array_get_size(objects) ? plist_array_get_item(objects, index) : nullptr;
}

plist_t instanceOf(const char *className, plist_t objects, plist_t reference)
{
    plist_t object = resolve(objects, reference);
    return stringOf(member(resolve(objects, member(object, "$class")), "$classname")) == className ? object : nullptr;
}

std::optional<QList<QUrl>> urlsOf(plist_t objects, plist_t reference)
{
    plist_t references = member(instanceOf(arrayClass, objects, reference), "NS.objects");
    if (plist_get_node_type(references) != PLIST_ARRAY)
        return std::nullopt;

    QList<QUrl> urls;
    for (uint32_t index = 0; index < plist_array_get_size(references); ++index) {
        plist_t url = instanceOf(urlClass, objects, plist_array_get_item(references, index));
        urls << QUrl::fromEncoded(stringOf(resolve(objects, member(url, "NS.relative"))));
        if (!urls.last().isValid())
            return std::nullopt;
    }
    return urls;
}

} // namespace

WormMessageAction wormMessageAction(qint64 rawValue)
{
    const bool isKnown = rawValue >= 0 && rawValue <= qint64(WormMessageAction::preview);
    return isKnown ? WormMessageAction(rawValue) : WormMessageAction::extract;
}

QByteArray WormMessage::encode() const
{
    plist_t objects = plist_new_array();
    append(objects, plist_new_string("$null"));
    plist_t message = newDictionary({{"$class", plist_new_uid(appendClass(objects, messageClass))},
                                     {"action", plist_new_uint(uint64_t(action))},
                                     {"selectedUrls", plist_new_uid(appendUrls(objects, selectedUrls))}});
    plist_t top = newDictionary({{"root", plist_new_uid(append(objects, message))}});
    const OwnedPlist archive(newDictionary({{"$archiver", plist_new_string("NSKeyedArchiver")},
                                            {"$version", plist_new_uint(100000)},
                                            {"$top", top},
                                            {"$objects", objects}}),
                             plist_free);

    char *bytes = nullptr;
    uint32_t size = 0;
    plist_to_bin(archive.get(), &bytes, &size);
    const std::unique_ptr<char, decltype(&std::free)> owner(bytes, std::free);
    return {bytes, size};
}

std::optional<WormMessage> WormMessage::decode(const QByteArray &archive)
{
    if (archive.size() > MessageChannel::maximumMessageSize ||
        !BinaryPlistScan(archive).isSoundAndShallow(deepestMessage))
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_bin(archive.constData(), archive.size(), &root);
    const OwnedPlist owner(root, plist_free);

    plist_t objects = member(root, "$objects");
    plist_t message = instanceOf(messageClass, objects, member(member(root, "$top"), "root"));
    const std::optional<QList<QUrl>> urls = urlsOf(objects, member(message, "selectedUrls"));
    if (!urls)
        return std::nullopt;

    uint64_t rawAction = 0;
    if (plist_t action = member(message, "action"); plist_get_node_type(action) == PLIST_UINT)
        plist_get_uint_val(action, &rawAction);
    return WormMessage{wormMessageAction(qint64(rawAction)), *urls};
}
