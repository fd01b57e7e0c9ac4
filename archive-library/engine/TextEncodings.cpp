/*
 * Converts text between the bytes of a named encoding and UTF-16 through ICU, and maps the many
 * names of an encoding to the one that the list here uses. Both directions open a converter of
 * their own for each call, so calls share no converter state, and both give nothing instead of a
 * partial or substituted result. Name lookup goes through the same opening step, so it treats two
 * names as equal when they lead to the same converter.
 */
#include "archive-library/engine/TextEncodings.h"

#include <unicode/ucnv.h>

#include <algorithm>

namespace engine {

namespace {

/// A converter that fails on what it cannot convert, where ICU would put a substitute.
icu::LocalUConverterPointer strictConverter(const std::string &encoding)
{
    if (encoding.empty())
        return icu::LocalUConverterPointer();
    // What goes by the name of EUC-KR is in practice its Windows superset.
    const char *name = ucnv_compareNames(encoding.c_str(), "EUC-KR") == 0 ? "windows-949" : encoding.c_str();
    UErrorCode status = U_ZERO_ERROR;
    // For a name that ICU doesn't know this holds null and the status is a failure. The ICU calls
    // below then return at once, and callers test isValid().
    icu::LocalUConverterPointer converter(ucnv_open(name, &status));
    ucnv_setToUCallBack(converter.getAlias(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter.getAlias(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    return converter;
}

/// ICU's one name for all the aliases of an encoding.
std::string converterName(const std::string &encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    const auto converter = strictConverter(encoding);
    return converter.isValid() ? ucnv_getName(converter.getAlias(), &status) : "";
}

/// Encodings that a listed one includes, and names that only the detector uses.
constexpr std::pair<const char *, const char *> coveredEncodings[] = {
    {"ASCII", "UTF-8"},
    {"GBK", "GB18030"},
    {"GB2312", "GB18030"},
    {"UHC", "EUC-KR"},
    {"TIS-620", "windows-874"},
    {"ISO-8859-11", "windows-874"},
    {"MAC-CYRILLIC", "x-mac-cyrillic"},
};

} // namespace

const std::vector<std::string> &encodingNames()
{
    static const std::vector<std::string> names = {
        "UTF-8",          "Shift_JIS",    "EUC-JP",       "GB18030",      "Big5",         "Big5-HKSCS",
        "EUC-TW",         "EUC-KR",       "windows-874",  "windows-1250", "windows-1251", "windows-1252",
        "windows-1253",   "windows-1254", "windows-1255", "windows-1256", "windows-1257", "windows-1258",
        "IBM437",         "IBM737",       "IBM775",       "IBM850",       "IBM852",       "IBM855",
        "IBM857",         "IBM862",       "IBM866",       "ISO-8859-1",   "ISO-8859-2",   "ISO-8859-3",
        "ISO-8859-4",     "ISO-8859-5",   "ISO-8859-6",   "ISO-8859-7",   "ISO-8859-8",   "ISO-8859-9",
        "ISO-8859-10",    "ISO-8859-13",  "ISO-8859-15",  "KOI8-R",       "KOI8-U",       "macintosh",
        "x-mac-cyrillic",
    };
    return names;
}

std::string canonicalEncodingName(const std::string &name)
{
    // These come first, as their own converters would match no listed name or a narrower one. The
    // comparison ignores case and punctuation, so "gb_2312" also gives "GB18030".
    for (const auto &[covered, listed] : coveredEncodings) {
        if (ucnv_compareNames(name.c_str(), covered) == 0)
            return listed;
    }
    const std::string wanted = converterName(name);
    const auto found = std::ranges::find_if(encodingNames(),
                                            [&](const std::string &listed) { return converterName(listed) == wanted; });
    return found == encodingNames().end() ? std::string() : *found;
}

std::optional<std::u16string> decodeText(std::string_view bytes, const std::string &encoding)
{
    const auto converter = strictConverter(encoding);
    if (!converter.isValid())
        return std::nullopt;
    // A byte gives at most one surrogate pair, so 3 bytes get room for 6 units. A result that
    // fills the buffer exactly leaves no room for a terminator, which ICU reports as a warning,
    // not a failure.
    std::u16string text(2 * bytes.size(), u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int length =
        ucnv_toUChars(converter.getAlias(), text.data(), int(text.size()), bytes.data(), int(bytes.size()), &status);
    // This includes a character cut off at the end, such as a lone 0xC3 in UTF-8.
    if (U_FAILURE(status))
        return std::nullopt;
    text.resize(length);
    return text;
}

std::optional<std::string> encodeText(std::u16string_view text, const std::string &encoding)
{
    const auto converter = strictConverter(encoding);
    if (!converter.isValid())
        return std::nullopt;
    // The macro adds ten units of slack: 5 units at 3 bytes each get (5 + 10) * 3 = 45 bytes, cut
    // to the real length below.
    std::string bytes(UCNV_GET_MAX_BYTES_FOR_STRING(text.size(), ucnv_getMaxCharSize(converter.getAlias())), '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int length =
        ucnv_fromUChars(converter.getAlias(), bytes.data(), int(bytes.size()), text.data(), int(text.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

} // namespace engine
