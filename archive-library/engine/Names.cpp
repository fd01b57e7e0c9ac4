#include "archive-library/engine/Names.h"

#include "archive-library/engine/EncodingGuess.h"
#include "archive-library/engine/FreeNames.h"
#include "archive-library/engine/Operation.h"
#include "archive-library/engine/TextEncodings.h"

#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <unordered_set>

namespace engine {

namespace {

bool isAsciiByte(char byte)
{
    return std::uint8_t(byte) < 0x80;
}

/// The length of the longest start that is valid UTF-8.
size_t validLength(std::string_view bytes)
{
    for (size_t next = 0; next < bytes.size();) {
        const size_t start = next;
        UChar32 character = 0;
        U8_NEXT(bytes.data(), next, bytes.size(), character);
        if (character < 0)
            return start;
    }
    return bytes.size();
}

bool isUtf8(std::string_view bytes)
{
    return validLength(bytes) == bytes.size();
}

/// A short Chinese name can be valid UTF-8 by chance: 目录 in GBK reads "Ŀ¼". Real text has such letters in words.
bool isUtf8ByChance(std::string_view bytes)
{
    const auto isLetter = [](char byte) { return (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'; };
    constexpr std::uint8_t lastLatinLead = 0xcb;
    bool hasOddLetter = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (isAsciiByte(bytes[i]))
            continue;
        const bool isInWord = (i > 0 && isLetter(bytes[i - 1])) || (i + 1 < bytes.size() && isLetter(bytes[i + 1]));
        if (isInWord || std::uint8_t(bytes[i]) > lastLatinLead)
            return false;
        hasOddLetter = true;
    }
    return hasOddLetter;
}

bool dependsOnEncoding(std::string_view bytes)
{
    return !std::ranges::all_of(bytes, isAsciiByte) && (!isUtf8(bytes) || isUtf8ByChance(bytes));
}

/// Bytes that are no UTF-8 become "%E9", so that names that differed still do.
std::string withInvalidBytesEscaped(std::string_view bytes)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text;
    for (size_t valid = 0; (valid = validLength(bytes)) < bytes.size(); bytes.remove_prefix(valid + 1)) {
        const auto byte = std::uint8_t(bytes[valid]);
        text.append(bytes.substr(0, valid)).append({'%', digits[byte >> 4], digits[byte & 15]});
    }
    return text.append(bytes);
}

std::optional<std::string> toUtf8(std::string_view bytes, const std::string &encoding)
{
    const auto text = decodeText(bytes, encoding);
    if (!text)
        return std::nullopt;
    std::string utf8;
    return icu::UnicodeString(text->data(), int(text->size())).toUTF8String(utf8);
}

/// Takes decoded text: the second byte of a Shift JIS character can be a backslash.
std::string sanitized(std::string text, bool backslashSeparates)
{
    std::ranges::replace(text, '\0', '_');
    if (backslashSeparates)
        std::ranges::replace(text, '\\', '/');

    std::string path;
    path.reserve(text.size());
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view component = rest.substr(0, rest.find('/'));
        rest.remove_prefix(std::min(component.size() + 1, rest.size()));
        if (component.empty() || component == ".")
            continue;
        if (!path.empty())
            path += '/';
        // Dropping it instead would let "../a" take the place of "a".
        path += component == ".." ? "__" : component;
    }
    return path.empty() ? "_" : path;
}

bool isResourceFork(std::string_view path, bool isFolder)
{
    constexpr std::string_view forkFolder = "__MACOSX";
    if (path.substr(0, path.find('/')) == forkFolder)
        return true;
    return !isFolder && path.substr(path.rfind('/') + 1).starts_with("._");
}

/// Empty for a path at the top.
std::string_view folderOf(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

} // namespace

bool Names::awaitsEncoding(const Item &item) const
{
    return !m_encoding && !item.isUnicode &&
           (dependsOnEncoding(item.name) || (item.linkTarget && dependsOnEncoding(*item.linkTarget)));
}

void Names::settleEncoding(const std::vector<Item> &items, const Operation &operation)
{
    if (m_encoding)
        return;
    std::vector<std::string_view> undecoded;
    for (const Item &item : items) {
        if (awaitsEncoding(item) && !isUtf8(item.name))
            undecoded.emplace_back(item.name);
    }
    std::string encoding = undecoded.empty() ? "UTF-8" : operation.delegate().encodingFor(guessEncoding(undecoded));
    operation.poll();
    m_encoding = std::move(encoding);
}

Entry Names::entryOf(const Item &item) const
{
    const bool isFolder = item.kind == Item::Kind::Folder;
    Entry entry{sanitized(decode(item.name, item.isUnicode), item.backslashSeparates), isFolder ? 0 : item.size,
                item.compressedSize, isFolder};
    entry.isResourceFork = isResourceFork(entry.path, isFolder);
    return entry;
}

std::string Names::targetPathOf(const Item &link) const
{
    return sanitized(decode(link.linkTarget.value_or(""), link.isUnicode), link.backslashSeparates);
}

std::string Names::decodeLinkText(const std::string &bytes) const
{
    return decode(bytes, false);
}

std::string Names::decode(const std::string &bytes, bool isUnicode) const
{
    if (std::ranges::all_of(bytes, isAsciiByte))
        return bytes;
    const bool isForeign = !isUnicode && m_encoding && dependsOnEncoding(bytes);
    const auto text = isForeign ? toUtf8(bytes, *m_encoding) : std::nullopt;
    // Only an encoding of two bytes a character gives UTF-8 by chance; any other would double the length.
    if (text &&
        (!isUtf8(bytes) || text->size() < bytes.size() + std::ranges::count_if(bytes, std::not_fn(isAsciiByte))))
        return *text;
    return withInvalidBytesEscaped(bytes);
}

std::string EntryPaths::assign(const Item &item, std::string path)
{
    const bool isFolder = item.kind == Item::Kind::Folder;
    if (const auto renamed = m_renamed.find(item.name); renamed != m_renamed.end() && !isFolder)
        path = renamed->second;

    // The folders above it, up to one that is known; a file in the way moves, as the folder holds more than itself.
    // Neighbours mostly share their folder, which then is known already.
    const std::string_view parent = folderOf(path);
    if (parent == m_lastFolder)
        return assignOwnPath(item, std::move(path));
    m_lastFolder = parent;
    for (std::string_view folder = parent; !folder.empty(); folder = folderOf(folder)) {
        const auto [holder, isNew] = m_holders.try_emplace(std::string(folder), Holder{{}, true});
        if (!isNew && !holder->second.isFolder)
            moveAside(holder->first, holder->second);
        if (!isNew)
            break;
    }
    return assignOwnPath(item, std::move(path));
}

std::string EntryPaths::assignOwnPath(const Item &item, std::string path)
{
    const bool isFolder = item.kind == Item::Kind::Folder;
    const auto [holder, isNew] = m_holders.try_emplace(path, Holder{item.name, isFolder});
    if (isNew)
        return path;
    Holder &known = holder->second;
    if (isFolder) {
        // Folders merge, as their contents keep the one path.
        if (!known.isFolder)
            moveAside(path, known);
        known = {item.name, true};
        return path;
    }
    if (known.isFolder || known.storedName != item.name) {
        std::string free = freePathFor(path);
        if (free != path) {
            m_holders.emplace(free, Holder{item.name, false});
            m_renamed[item.name] = free;
            return free;
        }
    }
    known.storedName = item.name;
    return path;
}

std::string EntryPaths::freePathFor(const std::string &path) const
{
    const auto isFree = [this](const std::filesystem::path &candidate) {
        return !m_holders.contains(candidate.native());
    };
    const auto free = firstFreeName(path, Numbering::BeforeExtension, isFree);
    return free ? free->native() : path;
}

/// The file at `path` takes a free name, and leaves the path to a folder.
void EntryPaths::moveAside(const std::string &path, Holder &file)
{
    std::string free = freePathFor(path);
    if (free == path)
        return;
    std::string storedName = std::exchange(file, Holder{{}, true}).storedName;
    m_moves.push_back({path, free});
    m_renamed[storedName] = free;
    m_holders.emplace(std::move(free), Holder{std::move(storedName), false});
}

namespace {

/// One bit for each of a power of two of hashes.
class HashBits
{
public:
    explicit HashBits(size_t count) : m_mask(std::bit_ceil(count) - 1), m_words((m_mask >> 6) + 1) {}

    /// Whether it was set before.
    bool set(size_t hash)
    {
        std::uint64_t &word = m_words[(hash & m_mask) >> 6];
        const std::uint64_t bit = std::uint64_t(1) << (hash & 63);
        return std::exchange(word, word | bit) & bit;
    }

    bool contains(size_t hash) const { return m_words[(hash & m_mask) >> 6] & std::uint64_t(1) << (hash & 63); }

private:
    size_t m_mask;
    std::vector<std::uint64_t> m_words;
};

} // namespace

bool doPathsMeet(const std::vector<Entry> &entries)
{
    // Any table of all the paths is too large for the cache, and looking in it costs more than the rest of the listing.
    // Bits for their hashes mostly stay there and find the few paths that may be alike, and only those are compared;
    // the folders, far fewer than the paths, are what files may lie in the way of.
    const auto hashOf = [](std::string_view path) { return std::uint32_t(std::hash<std::string_view>()(path)); };
    const size_t bitCount = 8 * entries.size() + 64;
    std::vector<std::uint32_t> hashes(entries.size());
    HashBits once(bitCount);
    HashBits twice(bitCount);
    for (size_t index = 0; index < entries.size(); ++index) {
        hashes[index] = hashOf(entries[index].path);
        if (once.set(hashes[index]))
            twice.set(hashes[index]);
    }
    // By hash, then by place, so that paths of one hash are neighbours.
    std::vector<std::uint64_t> alike;
    for (size_t index = 0; index < entries.size(); ++index) {
        if (twice.contains(hashes[index]))
            alike.push_back(std::uint64_t(hashes[index]) << 32 | index);
    }
    std::ranges::sort(alike);
    const auto pathAt = [&](std::uint64_t hashed) -> const std::string & { return entries[hashed & 0xffffffff].path; };
    for (size_t first = 0, next = 1; next < alike.size(); first = next++) {
        for (; next < alike.size() && alike[next] >> 32 == alike[first] >> 32; ++next) {
            for (size_t earlier = first; earlier < next; ++earlier) {
                if (pathAt(alike[earlier]) == pathAt(alike[next]))
                    return true;
            }
        }
    }

    // Neighbours mostly share their folder, whose own folders need looking at only once.
    std::unordered_set<std::string_view> folders;
    HashBits folderHashes(bitCount);
    std::string_view lastFolder;
    for (const Entry &entry : entries) {
        const std::string_view folder = folderOf(entry.path);
        if (folder == lastFolder)
            continue;
        lastFolder = folder;
        for (std::string_view above = folder; !above.empty() && folders.insert(above).second; above = folderOf(above))
            folderHashes.set(hashOf(above));
    }
    for (size_t index = 0; index < entries.size(); ++index) {
        if (folderHashes.contains(hashes[index]) && !entries[index].isDirectory &&
            folders.contains(entries[index].path))
            return true;
    }
    return false;
}

const std::string *EntryPaths::renamed(const std::string &storedName) const
{
    const auto renamed = m_renamed.find(storedName);
    return renamed != m_renamed.end() ? &renamed->second : nullptr;
}

bool isArchiveRoot(const Item &item)
{
    return item.kind == Item::Kind::Folder && item.name.find_first_not_of("./") == std::string::npos &&
           item.name.find("..") == std::string::npos;
}

} // namespace engine
