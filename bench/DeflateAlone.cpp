// Deflates a file in the zip writer's stretches with libdeflate alone, on every core we may use, and writes the
// seconds that took to a file. The file is read first and nothing is joined or written, so this is the least that
// zipping it can take.

#include "archive-library/zip-writer/Compression.h"

#include <libdeflate.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>

namespace {

int usableCores()
{
    cpu_set_t cores;
    return sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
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

    constexpr int level = 5;
    const size_t stretches = (plain.size() + zipwriter::pieceSize - 1) / zipwriter::pieceSize;
    std::atomic<size_t> next = 0;
    std::atomic<bool> hasFailed = false;
    const auto start = std::chrono::steady_clock::now();
    {
        const int cores = usableCores();
        std::vector<std::jthread> workers;
        workers.reserve(cores);
        for (int core = 0; core < cores; ++core)
            workers.emplace_back([&] {
                const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor *)> compressor{
                    libdeflate_alloc_compressor(level), libdeflate_free_compressor};
                if (!compressor) {
                    hasFailed = true;
                    return;
                }
                std::string packed(libdeflate_deflate_compress_bound(compressor.get(), zipwriter::pieceSize), '\0');
                for (size_t stretch; (stretch = next++) < stretches;) {
                    const size_t offset = stretch * zipwriter::pieceSize;
                    const size_t size = std::min<size_t>(zipwriter::pieceSize, plain.size() - offset);
                    if (libdeflate_deflate_compress(compressor.get(), plain.data() + offset, size, packed.data(),
                                                    packed.size()) == 0)
                        hasFailed = true;
                }
            });
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (hasFailed) {
        std::cerr << "libdeflate failed\n";
        return 1;
    }
    std::ofstream(argv[2]) << seconds.count() << '\n';
}
