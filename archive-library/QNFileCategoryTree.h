#pragma once

#include "archive-library/QNLAArchiveFileItem.h"

#include <deque>

/// One listing of an archive as a tree, with the folders that its paths imply. It owns the items and shares nothing
/// with other listings, so any thread may read it.
class QNFileCategoryTree
{
public:
    /// Resource forks are left out. Of entries with one path the last counts, as it does when extracting.
    /// `isWhole` is false when damage or a cut hid what lies behind the entries.
    QNFileCategoryTree(QString archivePath, std::vector<engine::Entry> entries, bool isWhole = true);
    Q_DISABLE_COPY_MOVE(QNFileCategoryTree)

    const QString &archivePath() const { return m_archivePath; }
    /// Whether the archive was read to its end, so that these are all of its entries.
    bool isWhole() const { return m_isWhole; }

    /// The top-level items, in the archive's order.
    const QNLAArchiveFileItem::Items &getItemArray() const { return m_topLevel; }
    qsizetype itemCount() const { return std::ssize(m_items); }
    /// Every entry as it was listed, resource forks included.
    const std::vector<engine::Entry> &entries() const { return m_entries; }

    /// The item at a path; null when there is none.
    const QNLAArchiveFileItem *getCategory(const QString &path) const;
    bool fileAtPathIsDirectory(const QString &path) const;

private:
    using Item = QNLAArchiveFileItem;

    Item &addCategory(std::string_view path);
    Item &addChildCategory(Item *parent, std::string_view path);

    struct Place
    {
        std::size_t index;
        /// What the place holds once it has the item.
        std::uint32_t slot;
    };

    /// The place in `m_index` of the parent's child of that name, or the free place where it belongs.
    Place placeOf(const Item *parent, std::string_view name) const;
    void resizeIndex(std::size_t itemCount);
    std::uint32_t numberAt(std::size_t place) const { return m_index[place] & m_numberMask; }
    Item *itemAt(std::size_t place) { return numberAt(place) != 0 ? &m_items[numberAt(place) - 1] : nullptr; }
    const Item *itemAt(std::size_t place) const
    {
        return numberAt(place) != 0 ? &m_items[numberAt(place) - 1] : nullptr;
    }

    const QString m_archivePath;
    const std::vector<engine::Entry> m_entries;
    const bool m_isWhole;
    std::deque<Item> m_items;
    Item::Items m_topLevel;
    /// An open hash table by parent and name: each place holds a number in `m_items` from 1, and in the bits above it,
    /// while they are not needed for the number, a part of the item's hash, which tells most others apart without a
    /// look at the item. A map with a node per item took longer than reading the archive, and a table of pointers
    /// twice as much memory.
    std::vector<std::uint32_t> m_index;
    std::uint32_t m_numberMask = 0;
};
