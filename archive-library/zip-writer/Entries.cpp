/*
 * Lists what goes into an archive by calling a visitor with an entry for each thing found. A
 * made-up enclosing folder, if one is named, comes first, and its name becomes the prefix of the
 * rest. An item is then visited before the tree beneath it, and a failed examination or walk ends
 * everything with an exception.
 */
#include "archive-library/zip-writer/Entries.h"

#include "platform/FileTree.h"

#include <ctime>

namespace fs = std::filesystem;

namespace zipwriter {

namespace {

struct stat statusOf(const fs::path &path)
{
    struct stat status = {};
    // A link is described itself, not its target, so links are archived as links.
    if (lstat(path.c_str(), &status) != 0) {
        const std::error_code error(errno, std::generic_category());
        throw fs::filesystem_error("cannot examine", path, error);
    }
    return status;
}

bool canBeArchived(const struct stat &status)
{
    return S_ISREG(status.st_mode) || S_ISDIR(status.st_mode) || S_ISLNK(status.st_mode);
}

Entry entryFor(const fs::path &path, const std::string &name, const struct stat &status)
{
    return {path, S_ISDIR(status.st_mode) ? name + '/' : name, status};
}

Entry madeUpFolder(const std::string &name)
{
    struct stat status = {};
    status.st_mode = S_IFDIR | 0755;
    status.st_mtime = std::time(nullptr);
    return entryFor({}, name, status);
}

void visitItem(const fs::path &top, const std::string &topName, const struct stat &excluded,
               const std::function<void(Entry)> &visit)
{
    const struct stat topStatus = statusOf(top);
    if (!canBeArchived(topStatus))
        throw fs::filesystem_error("cannot archive", top, std::make_error_code(std::errc::not_supported));
    visit(entryFor(top, topName, topStatus));
    if (!S_ISDIR(topStatus.st_mode))
        return;

    const std::error_code error = walkTree(top, [&](const fs::path &path, const struct stat &status) {
        // Device and inode identify the excluded folder by whatever path the walk reaches it.
        if (!canBeArchived(status) || (status.st_dev == excluded.st_dev && status.st_ino == excluded.st_ino))
            return Walk::SkipFolder;
        // Swaps the path of the top for its archive name: with top "/a/docs" named "docs",
        // "/a/docs/x/y" becomes "docs/x/y".
        visit(entryFor(path, topName + path.native().substr(top.native().size()), status));
        return Walk::Continue;
    });
    if (error)
        throw fs::filesystem_error("cannot read all of", top, error);
}

} // namespace

void forEachEntry(const Contents &contents, const fs::path &excludedFolder, const std::function<void(Entry)> &visit)
{
    std::string prefix;
    if (!contents.enclosingFolder.empty()) {
        visit(madeUpFolder(contents.enclosingFolder));
        prefix = contents.enclosingFolder + '/';
    }
    const struct stat excluded = statusOf(excludedFolder);
    // A path such as "docs/" loses its slash here. Otherwise `lstat` would follow a link, and the
    // names cut in `visitItem` would lack their separator.
    for (const auto &[path, name] : contents.items)
        visitItem(path.has_filename() ? path : path.parent_path(), prefix + name, excluded, visit);
}

} // namespace zipwriter
