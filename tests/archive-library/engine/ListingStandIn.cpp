// Stands in for 7zz taken over by an archive, for the tests of what the program takes from it. It finds its orders
// in the archive after the 32 bytes of the archive's start, and answers a listing or a stream of the contents:
//
//   line BYTES            a line of that length, "Path = aaa..."
//   names                 the files "a" and "b" of one byte each, and between them one whose name is longer than a
//                         path can be
//   items deep|short N    N items without content, 0 for no end: each in folders of its own a thousand deep, or
//                         with a name of a few letters
//   endless crc|nocrc     one file "a" of one byte, with its checksum or without, whose stream has no end
//
// It uses the C library alone, since a confined program may read nothing but the system's libraries.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

bool writeAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written <= 0)
            return false;
        bytes.remove_prefix(size_t(written));
    }
    return true;
}

int line(unsigned long long size)
{
    std::string chunk = "Path = ";
    chunk.resize(1024 * 1024, 'a');
    for (unsigned long long left = size; left > 0;) {
        const size_t part = left < chunk.size() ? size_t(left) : chunk.size();
        if (!writeAll(std::string_view(chunk).substr(0, part)))
            return 1;
        left -= part;
        chunk.assign(chunk.size(), 'a');
    }
    return writeAll("\n\n") ? 0 : 1;
}

int names(bool isStream)
{
    if (isStream)
        return writeAll("anb") ? 0 : 1;
    const std::string item = "Size = 1\nAttributes = A\n";
    return writeAll("Path = a\n" + item + "CRC = E8B7BE43\n\n" + "Path = " + std::string(4097, 'n') + '\n' + item +
                    "CRC = 7808A3D2\n\nPath = b\n" + item + "CRC = 71BEEFF9\n\n")
               ? 0
               : 1;
}

int items(bool isDeep, unsigned long long count, bool isStream)
{
    if (isStream)
        return 0;
    std::string folders;
    for (int depth = 0; isDeep && depth < 1000; ++depth)
        folders += "/a";
    std::string batch;
    for (unsigned long long number = 0; count == 0 || number < count; ++number) {
        batch += "Path = " + std::to_string(number) + folders + "\nSize = 0\nAttributes = A\nCRC = 00000000\n\n";
        if (batch.size() >= 1024 * 1024 || number + 1 == count) {
            if (!writeAll(batch))
                return 1;
            batch.clear();
        }
    }
    return 0;
}

int endless(bool hasChecksum, bool isStream)
{
    if (!isStream)
        return writeAll(std::string("Path = a\nSize = 1\nAttributes = A\n") + (hasChecksum ? "CRC = E8B7BE43\n" : "") +
                        "\n")
                   ? 0
                   : 1;
    const std::string more(1024 * 1024, 'a');
    while (writeAll(more)) {
    }
    return 1;
}

} // namespace

int main(int count, char **arguments)
{
    bool isStream = false;
    for (int index = 1; index < count; ++index)
        isStream = isStream || std::strcmp(arguments[index], "-so") == 0;
    char archive[4096] = {};
    const ssize_t size = pread(3, archive, sizeof archive - 1, 0);
    if (size <= 32)
        return 2;
    char order[16] = {};
    char kind[16] = {};
    unsigned long long number = 0;
    const int read = std::sscanf(archive + 32, "%15s %15s %llu", order, kind, &number);
    if (read >= 2 && std::strcmp(order, "line") == 0)
        return line(std::strtoull(kind, nullptr, 10));
    if (read >= 1 && std::strcmp(order, "names") == 0)
        return names(isStream);
    if (read >= 2 && std::strcmp(order, "endless") == 0)
        return endless(std::strcmp(kind, "crc") == 0, isStream);
    if (read == 3 && std::strcmp(order, "items") == 0)
        return items(std::strcmp(kind, "deep") == 0, number, isStream);
    return 2;
}
