#pragma once

#include "archive-library/zip-writer/ZipWriter.h"

#include <sys/stat.h>

namespace zipwriter {

struct Entry
{
    std::string path;
    std::string name; ///< In the archive; a folder's ends in "/".
    struct stat status = {};

    /// The bytes of a file; 0 for folders and links.
    uint64_t fileSize() const { return S_ISREG(status.st_mode) ? status.st_size : 0; }
};

/// Visits the entries in the order of the archive, leaving out `excludedFolder`, and the pipes, sockets and devices
/// inside folders, which hold no data. Throws when anything else cannot be reached.
void forEachEntry(const Contents &contents, const std::filesystem::path &excludedFolder,
                  const std::function<void(Entry)> &visit);

} // namespace zipwriter
