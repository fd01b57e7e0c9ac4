#pragma once

#include "archive-library/engine/io/Input.h"

namespace engine {

/// Decodes a bare deflate stream of about `size` bytes. Bad data fails the entry.
std::unique_ptr<Input> inflated(std::unique_ptr<Input> input, std::uint64_t size);

/// Reads a bare deflate stream through, from where the input has come to, and gives the bytes after its end that the
/// decoder took in too. `size` receives the decoded size. Bad data fails the entry, and so does a decoder that keeps
/// those bytes where they cannot be had.
std::string inflateThrough(PortionedInput &input, std::uint64_t &size, const Operation &operation);

/// Decodes the members of a gzip file. Bad data ends the operation.
/// This is not left to libarchive, which does not compare the checksums.
std::unique_ptr<Input> gunzipped(std::unique_ptr<Input> input);

} // namespace engine
