/*
 * Turns a menu message into a keyed archive and back. Encoding appends each object to one flat
 * table and links them by the index that append() returns, so an object must be in the table
 * before another can refer to it. Decoding checks size and nesting first, then follows the indices
 * from the root, checking class names on the way. The readers pass a missing node along as none,
 * so decode() needs few tests of its own.
 */
#include "Common/shared/WormMessage.h"

#include "Common/shared/PlistScan.h"
#include "platform/MessageChannel.h"

#include <plist/plist.h>

#include <cstdlib>
#include <memory>

// A keyed archive is a flat table of objects, "$objects", which refer to each other and to their classes by index.

namespace {

constexpr const char *messageClass = "VelmoCrateonFinderExtension.WormMessage";
constexpr const char *urlClass = "NSURL";
constexpr const char *arrayClass = "NSArray";

using OwnedPlist = std::unique_ptr<void, decltype(&plist_free)>;
using Members = std::initializer_list<std::pair<const char *, plist_t>>;

// The dictionary takes ownership of the values, so freeing the outermost node frees them all.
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

// For one URL, with the table already holding 2 objects, the class gets index 2, the text 3, the
// URL 4, the array's class 5 and the array 6, which is returned.
uint64_t appendUrls(plist_t objects, const QList<QUrl> &urls)
{
    const uint64_t classIndex = appendClass(objects, urlClass);
    plist_t references = plist_new_array();
    for (const QUrl &url : urls) {
        const uint64_t text = append(objects, plist_new_string(url.toEncoded().constData()));
        // Index 0 holds "$null", so the URL has no base and its text must be complete.
        plist_t object = newDictionary({{"$class", plist_new_uid(classIndex)},
                                        {"NS.base", plist_new_uid(0)},
                                        {"NS.relative", plist_new_uid(text)}});
        plist_array_append_item(references, plist_new_uid(append(objects, object)));
    }
    return append(objects, newDictionary({{"$class", plist_new_uid(appendClass(objects, arrayClass))},
                                          {"NS.objects", references}}));
}

// The property-list reader recurses once for each level of nesting, so a message crafted deep enough would exhaust
// the stack. Ours nests four levels: the archive, its object table, an object, and a class's ancestry.
constexpr size_t deepestMessage = 8;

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
    // The index is compared in full 64 bits before the call, which takes only 32; a larger one
    // would otherwise be cut to some valid position.
    return index < plist_array_get_size(objects) ? plist_array_get_item(objects, index) : nullptr;
}

plist_t instanceOf(const char *className, plist_t objects, plist_t reference)
{
    plist_t object = resolve(objects, reference);
    // Goes from the object to its class entry and compares the name there. A break anywhere in
    // this chain matches no class name and so gives none.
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
        // One bad URL refuses the whole list, and an entry of another class ends here too. An
        // empty array is accepted and gives an empty list.
        if (!urls.last().isValid())
            return std::nullopt;
    }
    return urls;
}

} // namespace

WormMessageAction wormMessageAction(qint64 rawValue)
{
    // 0 to 2 are known; 3 or -1 becomes `extract`.
    const bool isKnown = rawValue >= 0 && rawValue <= qint64(WormMessageAction::preview);
    return isKnown ? WormMessageAction(rawValue) : WormMessageAction::extract;
}

QByteArray WormMessage::encode() const
{
    plist_t objects = plist_new_array();
    // Must come first, as index 0 stands for null in the references.
    append(objects, plist_new_string("$null"));
    // A braced list is evaluated from left to right, so the message's class gets index 1 and the
    // URLs follow. With one URL the message itself lands at 7, which "root" then refers to.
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
    // The bytes are copied into the result before `owner` frees the buffer that the library
    // allocated.
    return {bytes, size};
}

std::optional<WormMessage> WormMessage::decode(const QByteArray &archive)
{
    // Both tests must precede plist_from_bin(), which is the recursive reader they protect.
    if (archive.size() > MessageChannel::maximumMessageSize || !isShallowBinaryPlist(archive, deepestMessage))
        return std::nullopt;
    // Stays null if parsing fails; every lookup below then gives none, and so does urlsOf().
    plist_t root = nullptr;
    plist_from_bin(archive.constData(), archive.size(), &root);
    const OwnedPlist owner(root, plist_free);

    plist_t objects = member(root, "$objects");
    plist_t message = instanceOf(messageClass, objects, member(member(root, "$top"), "root"));
    const std::optional<QList<QUrl>> urls = urlsOf(objects, member(message, "selectedUrls"));
    if (!urls)
        return std::nullopt;

    // A missing action, or one that is no unsigned integer, counts as 0, `extract`. A number
    // beyond the signed range turns negative in the cast and also ends as `extract`.
    uint64_t rawAction = 0;
    if (plist_t action = member(message, "action"); plist_get_node_type(action) == PLIST_UINT)
        plist_get_uint_val(action, &rawAction);
    return WormMessage{wormMessageAction(qint64(rawAction)), *urls};
}
