#include "archive-library/engine/EncodingGuess.h"

#include "archive-library/engine/TextEncodings.h"

#include <uchardet.h>
#include <unicode/ucsdet.h>

#include <algorithm>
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
    if (U_FAILURE(status) || !match)
        return {};
    return {canonicalEncodingName(ucsdet_getName(match, &status)), float(ucsdet_getConfidence(match, &status)) / 100};
}

} // namespace

UndecodedNames guessEncoding(const std::vector<std::string_view> &names)
{
    const std::vector<std::string_view> components = tellingComponents(names);
    // Beyond this many a sample only gets harder to read.
    const auto weight = [](std::string_view text) { return std::min<size_t>(foreignBytes(text), 16); };
    UndecodedNames result{std::string(std::ranges::max(components, {}, weight)), asLines(names)};

    const std::string text = asLines(components);
    const std::string first = guessOfUchardet(text);
    const auto [second, confidence] = guessOfIcu(text);
    if (decodeText(result.all, first)) {
        result.detectedEncoding = first;
        result.confidence = first == second ? confidence : 0;
    } else if (decodeText(result.all, second)) {
        result.detectedEncoding = second;
    }
    return result;
}

} // namespace engine
