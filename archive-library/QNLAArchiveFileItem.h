#pragma once

#include "archive-library/engine/Extractor.h"

#include <QString>

#include <memory>
#include <string_view>
#include <vector>

class QMimeData;
class QNFileCategoryTree;

/// One path of a listing. It never changes, and lives as long as its `QNFileCategoryTree`.
class QNLAArchiveFileItem
{
public:
    using Items = std::vector<const QNLAArchiveFileItem *>;

    QNLAArchiveFileItem(const QNFileCategoryTree &tree, std::string_view fullPath, const QNLAArchiveFileItem *parent);

    QString fullPath() const;
    /// The last component of the path.
    QString relativePath() const;
    QString archivePath() const;

    /// The same in UTF-8 and without a copy, for going through a whole listing.
    std::string_view fullPathBytes() const { return m_fullPath; }
    std::string_view relativePathBytes() const { return m_fullPath.substr(m_fullPath.rfind('/') + 1); }

    /// Null at the top level.
    const QNLAArchiveFileItem *parent() const { return m_parent; }
    const Items &children() const { return m_children; }
    const QNLAArchiveFileItem *childAtIndex(qint64 index) const;
    /// -1 for an item that is not a folder.
    qint64 numberOfChildren() const;

    /// The engine's record; a folder that the archive only implies gets one made up.
    engine::Entry fileEntry() const;
    bool isDirectory() const { return !m_entry || m_entry->isDirectory || !m_children.empty(); }
    /// 0 when the archive gives none.
    qint64 fileSize() const;

    /// The sizes of the item and of all below it, summed.
    qint64 getItemSize() const;
    qint64 getCompressedSizeOfSubItems() const;

    /// Whether the other item lies below this one.
    bool checkSubItem(const QNLAArchiveFileItem &other) const;

    /// For the clipboard: the full path as plain text.
    std::unique_ptr<QMimeData> mimeData() const;

private:
    friend class QNFileCategoryTree;

    qint64 sumOf(std::int64_t engine::Entry::*size) const;

    const QNFileCategoryTree *m_tree;
    std::string_view m_fullPath;
    const QNLAArchiveFileItem *m_parent;
    const engine::Entry *m_entry = nullptr;
    Items m_children;
};

/// Visits the items and all below them, each folder before its content. It does not recurse: a name can be thousands
/// of folders deep.
template <typename Visit>
void forEachItem(const QNLAArchiveFileItem::Items &items, Visit visit)
{
    QNLAArchiveFileItem::Items pending(items.rbegin(), items.rend());
    while (!pending.empty()) {
        const QNLAArchiveFileItem &item = *pending.back();
        pending.pop_back();
        visit(item);
        pending.insert(pending.end(), item.children().rbegin(), item.children().rend());
    }
}
