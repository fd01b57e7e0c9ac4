#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zipwriter {

/// A file, a link, or a folder with all it holds.
struct Item
{
    std::filesystem::path path;
    std::string name; ///< One path component, unique among the items.
};

struct Contents
{
    std::vector<Item> items;
    std::string enclosingFolder; ///< A folder that exists only in the archive and holds the items; empty for none.
};

struct Options
{
    int level = 5;           ///< 1 to 9; any other counts as the nearest of these.
    std::string password;    ///< Empty for no encryption.
    bool useAES = false;     ///< AES-256 in place of the traditional cipher.
    uint64_t volumeSize = 0; ///< In bytes; 0 for an archive in one piece.
};

/// Both are called on the thread that calls `writeZip`.
struct Observer
{
    /// Called about a thousand times at most, and always for the last entry.
    std::function<void(uint64_t entryNumber, uint64_t totalEntries)> progress;
    std::function<bool()> shouldStop;
};

/// The archive and its volumes get their names only once they are complete and on the disk, and never replace
/// anything. Until then they grow in `workFolder`, a folder beside `zipPath` that the caller removes afterwards.
/// Throws the reason of a failure.
void writeZip(const std::filesystem::path &zipPath, const std::filesystem::path &workFolder, const Contents &contents,
              const Options &options, const Observer &observer);

} // namespace zipwriter
