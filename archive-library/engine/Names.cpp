#include "archive-library/engine/Names.h"

#include "archive-library/engine/EncodingGuess.h"
#include "archive-library/engine/FreeNames.h"
#include "archive-library/engine/Operation.h"
#include "archive-library/engine/TextEncodings.h"

#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <functional>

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
    const auto [holder, isNew] = m_holders.try_emplace(path, item.name);
    if (isNew)
        return path;
    // Folders merge, as their contents keep the one path.
    if (holder->second != item.name && !isFolder) {
        const auto isFree = [this](const std::filesystem::path &candidate) {
            return !m_holders.contains(candidate.native());
        };
        if (const auto free = firstFreeName(path, Numbering::BeforeExtension, isFree)) {
            m_holders.emplace(free->native(), item.name);
            m_renamed[item.name] = free->native();
            return free->native();
        }
    }
    holder->second = item.name;
    return path;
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
