#pragma once

#include "archive-library/engine/Backend.h"
#include "archive-library/engine/io/Source.h"

namespace engine {

struct Compressor;

/// The compressor whose files begin like this, or null.
const Compressor *compressorOf(std::string_view head);

/// A source read from its start, through its compressor if it has one. Bad data ends the operation.
class Stream
{
public:
    Stream(const Source &source, const Compressor *compressor, const Operation &operation);

    Input &input() const { return *m_input; }
    double fraction() const { return m_packed->fraction(); }

private:
    const SourceInput *m_packed;
    std::unique_ptr<Input> m_input;
};

/// A compressor around a plain file: one entry, named after the archive less its extension.
std::unique_ptr<Backend> openCompressedFile(const Source &source, const Compressor &compressor);

} // namespace engine
