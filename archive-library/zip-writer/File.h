#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace zipwriter {

/// An open file. Every failure is thrown as a `std::filesystem::filesystem_error`.
class File
{
public:
    File(std::filesystem::path path, int openFlags);
    ~File();
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    struct stat status() const;

    /// Gives fewer bytes only at the end of the file.
    std::string read(uint64_t offset, size_t size) const;
    void write(uint64_t offset, std::string_view bytes);

    /// Waits for the previous call's writing and starts on what has been written since. Unwritten data then never
    /// piles up in front of a slow disk, where `flush` would take minutes.
    void writeBehind();
    void flush();

private:
    [[noreturn]] void fail(const char *action) const;

    std::filesystem::path m_path;
    int m_descriptor;
};

} // namespace zipwriter
