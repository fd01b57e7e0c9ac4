#pragma once

#include "archive-library/engine/Extractor.h"

#include <string_view>

namespace engine {

/// uchardet guesses well on short texts but gives no confidence; ICU's is taken when it makes the same guess.
UndecodedNames guessEncoding(const std::vector<std::string_view> &names);

} // namespace engine
