/*
 * Guesses in which encoding an archive's undecoded names are written. The names are cut into
 * distinct components that are not ASCII, which go as lines to uchardet and to ICU. On a very
 * short sample a table of byte ranges may overrule uchardet. That guess is taken if it decodes all
 * the names, or else ICU's if that one does, so there may be no result.
 */
#include "archive-library/engine/EncodingGuess.h"

#include "archive-library/engine/TextEncodings.h"

#include <uchardet.h>
#include <unicode/ucsdet.h>

#include <algorithm>
#include <array>
#include <unordered_set>

namespace engine {

namespace {

size_t foreignBytes(std::string_view text)
{
    return std::ranges::count_if(text, [](char byte) { return std::uint8_t(byte) >= 0x80; });
}

/// The components that are not ASCII, each once: a folder's name in a thousand paths would drown the others.
std::vector<std::string_view> tellingComponents(const std::vector<std::string_view> &names)
{
    constexpr size_t enough = 2000;
    std::vector<std::string_view> components;
    std::unordered_set<std::string_view> seen;
    for (std::string_view rest : names) {
        while (!rest.empty() && components.size() < enough) {
            const std::string_view component = rest.substr(0, rest.find('/'));
            // The last component has no slash after it, hence the `min`.
            rest.remove_prefix(std::min(component.size() + 1, rest.size()));
            if (foreignBytes(component) > 0 && seen.insert(component).second)
                components.push_back(component);
        }
    }
    return components;
}

std::string asLines(const std::vector<std::string_view> &texts)
{
    std::string lines;
    for (const std::string_view text : texts)
        lines.append(text).append("\n");
    return lines;
}

std::string guessOfUchardet(const std::string &text)
{
    const std::unique_ptr<uchardet, decltype(&uchardet_delete)> detector(uchardet_new(), uchardet_delete);
    uchardet_handle_data(detector.get(), text.data(), text.size());
    uchardet_data_end(detector.get());
    return canonicalEncodingName(uchardet_get_charset(detector.get()));
}

std::pair<std::string, float> guessOfIcu(const std::string &text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUCharsetDetectorPointer detector(ucsdet_open(&status));
    ucsdet_setText(detector.getAlias(), text.data(), int(text.size()), &status);
    const UCharsetMatch *match = ucsdet_detect(detector.getAlias(), &status);
    // ICU calls do nothing once `status` holds an error, so one look covers all three.
    if (U_FAILURE(status) || !match)
        return {};
    return {canonicalEncodingName(ucsdet_getName(match, &status)), float(ucsdet_getConfidence(match, &status)) / 100};
}

/// Where an encoding keeps its everyday characters.
struct Repertoire
{
    const char *encoding;
    size_t width;
    /// Of the first byte.
    std::array<std::pair<std::uint8_t, std::uint8_t>, 2> ranges;
    std::uint8_t lowestLastByte = 0;
};

/// They overlap, so the narrower come first.
constexpr Repertoire repertoires[] = {
    {"EUC-KR", 2, {{{0xb0, 0xc8}}}, 0xa1},
    {"GB18030", 2, {{{0xb0, 0xd7}}}, 0xa1},
    {"Big5", 2, {{{0xa4, 0xc6}}}},
    {"Shift_JIS", 2, {{{0x82, 0x83}, {0x88, 0x98}}}},
    {"IBM866", 1, {{{0x80, 0xaf}, {0xe0, 0xf1}}}},
};

/// A character on its own is more likely an accented letter, so two must stand together somewhere.
bool isWrittenIn(const Repertoire &repertoire, std::string_view text)
{
    bool hasWord = false;
    size_t run = 0;
    // An ASCII byte, a line's end included, ends the run. For EUC-KR the bytes c7 d1 b1 db take
    // two steps: c7 and b1 lie within b0 to c8, d1 and db are not below a1, and the run reaches 2.
    // The ranges of GB18030 hold them too, but it comes later in the table.
    for (size_t at = 0; at<text.size(); at += run> 0 ? repertoire.width : 1) {
        const auto first = std::uint8_t(text[at]);
        const auto last = std::uint8_t(text.substr(at, repertoire.width).back());
        const auto holdsFirst = [first](auto range) { return first >= range.first && first <= range.second; };
        run = first < 0x80 ? 0 : run + 1;
        // An unset second range is 0 to 0, which no byte from 0x80 up can match.
        if (run > 0 && (last < repertoire.lowestLastByte || std::ranges::none_of(repertoire.ranges, holdsFirst)))
            return false;
        hasWord = hasWord || run > 1;
    }
    return hasWord && decodeText(text, repertoire.encoding);
}

/// On a word or two the detectors guess wildly, except at the Cyrillic of Windows.
std::string revisedIfShort(const std::string &guess, std::string_view text)
{
    constexpr size_t longest = 12;
    if (foreignBytes(text) > longest || guess == canonicalEncodingName("windows-1251"))
        return guess;
    // The first that fits wins; if none does, the detector's guess stands.
    const auto *fitting = std::ranges::find_if(repertoires, [&](const auto &one) { return isWrittenIn(one, text); });
    return fitting == std::end(repertoires) ? guess : canonicalEncodingName(fitting->encoding);
}

} // namespace

// At least one name must hold a byte from 0x80 up, as `max` needs a component to choose from.
UndecodedNames guessEncoding(const std::vector<std::string_view> &names)
{
    const std::vector<std::string_view> components = tellingComponents(names);
    // Beyond this many a sample only gets harder to read.
    const auto weight = [](std::string_view text) { return std::min<size_t>(foreignBytes(text), 16); };
    // Components with 16 and with 40 such bytes weigh the same, and of equals the first is taken.
    UndecodedNames result{std::string(std::ranges::max(components, {}, weight)), asLines(names)};

    const std::string text = asLines(components);
    const std::string first = revisedIfShort(guessOfUchardet(text), text);
    const auto [second, confidence] = guessOfIcu(text);
    // The guesses come from the sample, so they are tried on all the names. If both agree, an ICU
    // confidence of 80 becomes 0.8; if they differ, uchardet's guess gets 0. When neither decodes
    // the names, no encoding is set here.
    if (decodeText(result.all, first)) {
        result.detectedEncoding = first;
        result.confidence = first == second ? confidence : 0;
    } else if (decodeText(result.all, second)) {
        result.detectedEncoding = second;
    }
    return result;
}

} // namespace engine
