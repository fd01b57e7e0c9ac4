#pragma once

#include "archive-library/engine/Backend.h"
#include "archive-library/engine/io/Source.h"

namespace engine {

struct Compressor
{
    enum Filter { Gzip, Bzip2, Xz, Lzma, Zstd, Lz4, Lzip, Compress };

    std::string_view magic;
    /// Only gzip is decoded by our own code.
    Filter filter;
    bool marksItsEnd = true;
};

/// The compressor whose files begin like this, or null.
const Compressor *compressorOf(std::string_view head);

/// Names a compressor to another process.
size_t indexOf(const Compressor &compressor);
const Compressor *compressorAt(size_t index);

/// Decoded bytes that know how much of the packed ones lie behind.
class FilteredInput : public Input
{
public:
    virtual double fraction() const = 0;
};

/// Any compressor but gzip. In the program a decoder child does this work; that child does it with libarchive.
std::unique_ptr<FilteredInput> decompressed(const Source &source, std::unique_ptr<SourceInput> packed,
                                            const Compressor &compressor, const Operation &operation);

/// A source read from its start, through its compressor if it has one. Bad data ends the operation.
class Stream
{
public:
    Stream(const Source &source, const Compressor *compressor, const Operation &operation);

    Input &input() const { return *m_input; }
    double fraction() const;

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
    const FilteredInput *m_filtered = nullptr;
    std::unique_ptr<Input> m_input;
};

/// The first bytes of such a stream.
std::string headOf(const Source &source, const Compressor *compressor, const Operation &operation);

/// A compressor around a plain file: one entry, named after the archive less its extension.
std::unique_ptr<Backend> openCompressedFile(const Source &source, const Compressor &compressor);

} // namespace engine
