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

    /// Whether the compressor would fail if the file were cut short.
    bool showsTruncation() const;

    /// Both are false also when that cannot be known, beneath a compressor.
    bool endsAt(std::uint64_t position) const { return !m_compressor && position == m_packed->end(); }
    bool goesOnAfter(std::uint64_t position) const { return !m_compressor && position < m_packed->end(); }

    /// A compressor's checksum comes last.
    void verifyRest() const;

private:
    const Compressor *m_compressor;
    const Operation &m_operation;
    const SourceInput *m_packed;
    std::unique_ptr<Input> m_input;
};

/// The first bytes of such a stream.
std::string headOf(const Source &source, const Compressor *compressor, const Operation &operation);

/// A compressor around a plain file: one entry, named after the archive less its extension.
std::unique_ptr<Backend> openCompressedFile(const Source &source, const Compressor &compressor);

} // namespace engine
