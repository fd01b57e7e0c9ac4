/*
 * Moves items to unused names by trying the move itself, and supplies a folder name where a stem
 * is unusable.
 */
#include "archive-library/FreeNames.h"

#include "archive-library/Logging.h"
#include "platform/FileTree.h"

namespace fs = std::filesystem;

std::optional<fs::path> moveToFreeName(const fs::path &from, const fs::path &to, Numbering numbering)
{
    std::error_code error;
    auto target = firstFreeName(to, numbering, [&](const fs::path &candidate) {
        error = moveWithoutReplacing(from, candidate);
        // Just a taken name leads on to the next candidate; another error ends the search and is
        // reported below.
        return error != std::errc::file_exists;
    });
    if (!error)
        return target;
    qCWarning(archiveLog, "ERROR: failed to move file%s, %s", from.filename().c_str(), error.message().c_str());
    return std::nullopt;
}

fs::path asFolderName(const fs::path &name)
{
    return name.native().find_first_not_of('.') == std::string::npos ? "Archive" : name;
}
