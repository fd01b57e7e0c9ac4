/*
 * Counts the leases on each cache folder across the process and clears the folder when its count
 * falls to 0. Clearing moves the copies into a hidden bin next to the folder and leaves the slow
 * deletion to a background thread.
 */
#include "browser/entries/CacheLease.h"

#include "archive-library/Dispatch.h"
#include "archive-library/HiddenFolder.h"
#include "archive-library/PreviewCache.h"
#include "platform/FileTree.h"

#include <map>
#include <mutex>

namespace fs = std::filesystem;

namespace {

// Held during the clearing as well, so a new lease waits until the old copies are out of the way.
std::mutex mutex;
std::map<fs::path, int> leaseCounts;

/// The copies leave the cache at once, so that the archive can be opened again while they are being deleted.
void removePreviewTempFiles(const fs::path &folder)
{
    // Collected first, so that the tree does not change while it is being walked.
    std::vector<fs::path> copies;
    walkTree(folder, [&](const fs::path &copy, const struct stat &) {
        if (PreviewCache::isKept(copy))
            return Walk::SkipFolder;
        if (PreviewCache::holdsKeptCopy(copy))
            return Walk::Continue;
        copies.push_back(copy);
        return Walk::SkipFolder;
    });
    if (copies.empty())
        return;

    auto bin = std::make_shared<HiddenFolder>(folder.parent_path());
    std::error_code ignored;
    fs::create_directory(bin->path(), ignored);
    // Numbers keep equal names apart: a/x and b/x become 1 and 2. A copy that cannot be moved is
    // deleted on the spot.
    for (int number = 0; const fs::path &copy : copies) {
        if (moveWithoutReplacing(copy, bin->path() / std::to_string(++number)))
            removeTree(copy);
    }
    dispatchInBackground([bin = std::move(bin)]() mutable { bin.reset(); });
}

} // namespace

CacheLease::CacheLease(const QString &archivePath) : m_folder(toPath(PreviewCache(archivePath).folder()))
{
    const std::lock_guard lock(mutex);
    ++leaseCounts[m_folder];
}

CacheLease::~CacheLease()
{
    const std::lock_guard lock(mutex);
    if (--leaseCounts[m_folder] == 0)
        removePreviewTempFiles(m_folder);
}
