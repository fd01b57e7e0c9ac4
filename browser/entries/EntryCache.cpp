#include "browser/entries/EntryCache.h"

#include "archive-library/PreviewCache.h"
#include "platform/FileTree.h"

namespace fs = std::filesystem;

EntryCache::EntryCache(QNLAPreviewWrapper::Listing listing)
    : m_listing(std::move(listing)), m_folder(toPath(PreviewCache(m_listing->archivePath()).folder()))
{}

fs::path EntryCache::pathOf(const QNLAArchiveFileItem &item) const
{
    // The engine lists no path that is absolute or has a ".." component.
    return m_folder / item.fullPathBytes();
}

fs::file_type EntryCache::typeAt(const QNLAArchiveFileItem &item) const
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(pathOf(item), error);
    return error ? fs::file_type::not_found : status.type();
}

fs::file_type EntryCache::typeOf(const QNLAArchiveFileItem &item) const
{
    for (const QNLAArchiveFileItem *folder = item.parent(); folder; folder = folder->parent()) {
        if (typeAt(*folder) != fs::file_type::directory)
            return fs::file_type::not_found;
    }
    return typeAt(item);
}

bool EntryCache::isComplete(const QNLAArchiveFileItem &item) const
{
    // A folder is visited before its content, so the check ends at a link that stands in its place.
    bool isComplete = true;
    forEachItem({&item}, [&](const QNLAArchiveFileItem &entry) {
        if (!isComplete)
            return;
        const fs::file_type type = &entry == &item ? typeOf(entry) : typeAt(entry);
        isComplete = entry.isDirectory() ? type == fs::file_type::directory
                                         : type == fs::file_type::regular || type == fs::file_type::symlink;
    });
    return isComplete;
}
