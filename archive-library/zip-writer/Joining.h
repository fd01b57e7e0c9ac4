#pragma once

#include <string>

namespace zipwriter {

/// Makes a whole raw deflate stream the first part of a longer one: its last block is no longer final, and an empty
/// stored block brings it to a byte boundary, where the next stream can follow. Throws on a damaged stream.
void letAnotherFollow(std::string &stream);

} // namespace zipwriter
