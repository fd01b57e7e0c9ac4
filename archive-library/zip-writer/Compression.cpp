#include "archive-library/zip-writer/Compression.h"

#include "archive-library/zip-writer/File.h"

#include <libdeflate.h>
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <memory>

#include <fcntl.h>

namespace zipwriter {

namespace {

/// How far back a deflate stream can refer.
constexpr uint64_t windowSize = 1 << MAX_WBITS;

std::string readUnchanged(const Entry &entry, uint64_t begin, uint64_t end)
{
    // Without O_NONBLOCK, a pipe that has taken the file's place would block for ever.
    const File file(entry.path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    // Asking for a byte beyond the end finds files that hold more than their size says.
    std::string bytes = file.read(begin, end - begin + (end == entry.fileSize() ? 1 : 0));
    const struct stat now = file.status();
    const struct stat &then = entry.status;
    if (bytes.size() != end - begin || !S_ISREG(now.st_mode) || now.st_size != then.st_size ||
        now.st_mtim.tv_sec != then.st_mtim.tv_sec || now.st_mtim.tv_nsec != then.st_mtim.tv_nsec)
        throw std::runtime_error("changed while it was being archived: " + entry.path);
    return bytes;
}

Piece pieceOf(std::string_view plain, Method method, std::string bytes)
{
    return {std::move(bytes), method, plain.size(), libdeflate_crc32(0, plain.data(), plain.size())};
}

Piece stored(const std::string &plain)
{
    return pieceOf(plain, Method::Stored, plain);
}

libdeflate_compressor &threadCompressor(int level)
{
    thread_local std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor *)> compressor{
        nullptr, libdeflate_free_compressor};
    thread_local int compressorLevel = 0;
    if (!compressor || compressorLevel != level) {
        compressor.reset(libdeflate_alloc_compressor(level));
        compressorLevel = level;
    }
    if (!compressor)
        throw std::bad_alloc();
    return *compressor;
}

/// libdeflate is more than twice as fast as zlib, but writes only whole streams.
Piece compressWhole(const std::string &plain, int level)
{
    std::string packed(plain.size(), '\0');
    packed.resize(libdeflate_deflate_compress(&threadCompressor(level), plain.data(), plain.size(), packed.data(),
                                              packed.size()));
    if (packed.empty() || packed.size() == plain.size())
        return stored(plain);
    return pieceOf(plain, Method::Deflated, std::move(packed));
}

/// A stretch of a longer stream. It may refer to `history`, and ends on a byte boundary so that the next can follow.
Piece compressStretch(std::string_view history, std::string_view plain, bool isLast, int level)
{
    constexpr int memoryLevel = 8;
    constexpr size_t roomForFlush = 16;
    z_stream stream = {};
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, memoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    const std::unique_ptr<z_stream, int (*)(z_stream *)> cleanUp(&stream, deflateEnd);
    deflateSetDictionary(&stream, reinterpret_cast<const Bytef *>(history.data()), history.size());

    std::string packed(deflateBound(&stream, plain.size()) + roomForFlush, '\0');
    stream.next_in = reinterpret_cast<const Bytef *>(plain.data());
    stream.avail_in = plain.size();
    stream.next_out = reinterpret_cast<Bytef *>(packed.data());
    stream.avail_out = packed.size();
    if (deflate(&stream, isLast ? Z_FINISH : Z_SYNC_FLUSH) != (isLast ? Z_STREAM_END : Z_OK) || stream.avail_out == 0)
        throw std::runtime_error("compression failed");
    packed.resize(stream.total_out);
    return pieceOf(plain, Method::Deflated, std::move(packed));
}

} // namespace

Piece makePiece(const Entry &entry, uint64_t offset, int level)
{
    if (S_ISDIR(entry.status.st_mode))
        return {};
    if (S_ISLNK(entry.status.st_mode))
        return stored(std::filesystem::read_symlink(entry.path));

    const uint64_t size = entry.fileSize();
    if (size <= pieceSize)
        return compressWhole(readUnchanged(entry, 0, size), level);

    const uint64_t historySize = std::min(offset, windowSize);
    const uint64_t end = std::min(offset + pieceSize, size);
    const std::string bytes = readUnchanged(entry, offset - historySize, end);
    const std::string_view view = bytes;
    return compressStretch(view.substr(0, historySize), view.substr(historySize), end == size, level);
}

} // namespace zipwriter
