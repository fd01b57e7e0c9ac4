#pragma once

#include "archive-library/HiddenFolder.h"
#include "browser/entries/EntryCache.h"

/// Copies entries from the cache into a folder, with their times, modes and links, on a worker thread. It replaces
/// nothing, and an entry appears whole or not at all.
class EntryExport
{
public:
    /// Told how many bytes have been copied so far; no stops the work.
    using Observer = std::function<bool(qint64 bytes)>;

    EntryExport(EntryCache cache, const QString &folder, Observer mayGoOn);

    /// Where the copy is: under the entry's name, or that name with a number. Nothing when it failed or was stopped.
    std::optional<QString> exportItem(const QNLAArchiveFileItem &item);

private:
    std::error_code copyExtractedItems(const QNLAArchiveFileItem &item, const std::filesystem::path &target);
    std::error_code copyFile(const std::filesystem::path &source, const std::filesystem::path &target);

    const EntryCache m_cache;
    const std::filesystem::path m_folder;
    const HiddenFolder m_workFolder;
    const Observer m_mayGoOn;
    std::vector<char> m_buffer;
    qint64 m_copiedBytes = 0;
};
