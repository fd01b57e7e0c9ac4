#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The encodings that file names come in, by their usual names ("UTF-8", "Shift_JIS", "GB18030", ...).
const std::vector<std::string> &encodingNames();

/// The entry of `encodingNames()` that the name or alias stands for; empty when there is none.
std::string canonicalEncodingName(const std::string &name);

/// Nothing when the bytes are not valid in the encoding, or the encoding is unknown.
std::optional<std::u16string> decodeText(std::string_view bytes, const std::string &encoding);

/// Nothing when the encoding cannot express the text, or is unknown. Any alias that ICU knows will do.
std::optional<std::string> encodeText(std::u16string_view text, const std::string &encoding);

} // namespace engine
