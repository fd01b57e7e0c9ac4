// Deflates a file in the zip writer's stretches with libdeflate alone, on the zip writer's pool, and writes the
// seconds that took to a file. The file is read first and nothing is joined or written, so this is the least that
// zipping it can take.

#include "archive-library/engine/WorkerPool.h"
#include "archive-library/zip-writer/Compression.h"

#include <libdeflate.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

/// The compressed size of one stretch; 0 when libdeflate fails. Runs on the pool, which the zip writer uses too.
size_t deflatedSize(std::string_view stretch)
{
    constexpr int level = 5;
    thread_local const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor *)> compressor{
        libdeflate_alloc_compressor(level), libdeflate_free_compressor};
    thread_local std::string packed;
    if (!compressor)
        return 0;
    packed.resize(libdeflate_deflate_compress_bound(compressor.get(), stretch.size()));
    return libdeflate_deflate_compress(compressor.get(), stretch.data(), stretch.size(), packed.data(), packed.size());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: deflate-alone FILE SECONDS-FILE\n";
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary | std::ios::ate);
    std::string plain(std::max<std::streamoff>(input.tellg(), 0), '\0');
    if (!input || !input.seekg(0).read(plain.data(), static_cast<std::streamsize>(plain.size()))) {
        std::cerr << "cannot read " << argv[1] << '\n';
        return 1;
    }

    engine::WorkerPool &pool = engine::WorkerPool::shared();
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::future<size_t>> sizes;
    for (size_t offset = 0; offset < plain.size(); offset += zipwriter::pieceSize) {
        const std::string_view stretch = std::string_view(plain).substr(offset, zipwriter::pieceSize);
        sizes.push_back(pool.submit([stretch] { return deflatedSize(stretch); }));
    }
    bool hasFailed = false;
    for (std::future<size_t> &size : sizes)
        hasFailed |= size.get() == 0;
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (hasFailed) {
        std::cerr << "libdeflate failed\n";
        return 1;
    }
    std::ofstream(argv[2]) << seconds.count() << '\n';
}
