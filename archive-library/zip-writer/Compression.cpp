#include "archive-library/zip-writer/Compression.h"

#include "archive-library/zip-writer/File.h"
#include "archive-library/zip-writer/Joining.h"

#include <libdeflate.h>

#include <algorithm>
#include <memory>

#include <fcntl.h>

namespace zipwriter {

namespace {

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

/// libdeflate's whole stream of `plain`; empty when it would take more than `room` bytes.
std::string deflated(const std::string &plain, libdeflate_compressor &compressor, size_t room)
{
    std::string packed(room, '\0');
    packed.resize(libdeflate_deflate_compress(&compressor, plain.data(), plain.size(), packed.data(), packed.size()));
    return packed;
}

/// A file of one piece, stored when deflate would not make it smaller.
Piece compressWhole(const std::string &plain, int level)
{
    std::string packed = deflated(plain, threadCompressor(level), plain.size());
    if (packed.empty() || packed.size() == plain.size())
        return stored(plain);
    return pieceOf(plain, Method::Deflated, std::move(packed));
}

/// A stretch of a longer stream. libdeflate writes only whole streams, so each stretch is one of its own, which refers
/// to nothing before it, and each but the last is made to end where the next can follow.
Piece compressStretch(const std::string &plain, bool isLast, int level)
{
    libdeflate_compressor &compressor = threadCompressor(level);
    std::string packed = deflated(plain, compressor, libdeflate_deflate_compress_bound(&compressor, plain.size()));
    if (packed.empty())
        throw std::runtime_error("compression failed");
    if (!isLast)
        letAnotherFollow(packed);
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

    const uint64_t end = std::min(offset + pieceSize, size);
    return compressStretch(readUnchanged(entry, offset, end), end == size, level);
}

} // namespace zipwriter
