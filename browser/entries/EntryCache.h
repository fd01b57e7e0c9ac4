#pragma once

#include "archive-library/QNLAPreviewWrapper.h"

#include <filesystem>

/// Reads the copies that the library has put into an archive's preview cache. An entry can be a link to anywhere, so
/// nothing here follows one. For any thread; a copy of it keeps the listing's items alive.
class EntryCache
{
public:
    explicit EntryCache(QNLAPreviewWrapper::Listing listing);

    std::filesystem::path pathOf(const QNLAArchiveFileItem &item) const;

    /// The type of the entry's own copy; `not_found` also when the way to it leads through a link.
    std::filesystem::file_type typeOf(const QNLAArchiveFileItem &item) const;

    /// Whether the entry and everything below it are there.
    bool isComplete(const QNLAArchiveFileItem &item) const;

private:
    std::filesystem::file_type typeAt(const QNLAArchiveFileItem &item) const;

    QNLAPreviewWrapper::Listing m_listing;
    std::filesystem::path m_folder;
};
