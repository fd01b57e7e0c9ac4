/*
 * Turns the flat entry list of an archive into a tree and finds items in it by path. The
 * constructor goes through the entries once, adds the folders that they imply, and registers each
 * item in a hash table keyed by parent and name. Items hold views and pointers into `m_entries`,
 * which therefore must never change.
 */
#include "archive-library/QNFileCategoryTree.h"

#include <QHashFunctions>
#include <QStringList>

#include <bit>

QNFileCategoryTree::QNFileCategoryTree(QString archivePath, std::vector<engine::Entry> entries, bool isWhole)
    : m_archivePath(std::move(archivePath)), m_entries(std::move(entries)), m_isWhole(isWhole)
{
    resizeIndex(m_entries.size());

    // Neighbours mostly share their folder.
    Item *folder = nullptr;
    for (const engine::Entry &entry : m_entries) {
        if (entry.isResourceFork || entry.path.empty())
            continue;
        // The folder's path stays a view into the entry, because an item made for it keeps that
        // view.
        const std::size_t slash = entry.path.rfind('/');
        if (slash == std::string::npos)
            folder = nullptr;
        else if (const std::string_view path(entry.path.data(), slash); !folder || folder->m_fullPath != path)
            folder = &addCategory(path);
        addChildCategory(folder, entry.path).m_entry = &entry;
    }
}

const QNLAArchiveFileItem *QNFileCategoryTree::getCategory(const QString &path) const
{
    const Item *item = nullptr;
    for (const QString &name : path.split('/')) {
        item = itemAt(placeOf(item, name.toStdString()).index);
        // Going on with null would look up the next name at the top level.
        if (!item)
            break;
    }
    return item;
}

bool QNFileCategoryTree::fileAtPathIsDirectory(const QString &path) const
{
    const Item *item = getCategory(path);
    return item && item->isDirectory();
}

QNLAArchiveFileItem &QNFileCategoryTree::addCategory(std::string_view path)
{
    Item *parent = nullptr;
    // For `a/b/c` this adds `a` and `a/b`, and the last line returns `a/b/c`.
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', slash + 1))
        parent = &addChildCategory(parent, path.substr(0, slash));
    return addChildCategory(parent, path);
}

QNLAArchiveFileItem &QNFileCategoryTree::addChildCategory(Item *parent, std::string_view path)
{
    // Growing moves the places, so it comes before the search. Five entries start with 32 places,
    // which become 64 when 24 items are in.
    if (m_items.size() * 4 >= m_index.size() * 3)
        resizeIndex(m_items.size());

    const Place place = placeOf(parent, path.substr(path.rfind('/') + 1));
    if (Item *item = itemAt(place.index))
        return *item;
    // A deque leaves its elements where they are as it grows, so pointers to items stay valid.
    Item &item = m_items.emplace_back(*this, path, parent);
    m_index[place.index] = place.slot | std::uint32_t(m_items.size());
    (parent ? parent->m_children : m_topLevel).push_back(&item);
    return item;
}

QNFileCategoryTree::Place QNFileCategoryTree::placeOf(const Item *parent, std::string_view name) const
{
    const std::size_t mask = m_index.size() - 1;
    const std::size_t hash = qHashBits(name.data(), name.size(), qHash(parent));
    const std::uint32_t fingerprint = std::uint32_t(hash >> 32) & ~m_numberMask;
    std::size_t place = hash & mask;
    // Free places always remain, which ends the probing.
    while (m_index[place] != 0 && ((m_index[place] & ~m_numberMask) != fingerprint ||
                                   itemAt(place)->m_parent != parent || itemAt(place)->relativePathBytes() != name))
        place = (place + 1) & mask;
    return {place, fingerprint};
}

void QNFileCategoryTree::resizeIndex(std::size_t itemCount)
{
    if (itemCount >= UINT32_MAX / 2)
        throw std::bad_alloc();
    m_index.assign(std::bit_ceil(2 * itemCount + 16), 0);
    // The table grows before it is three quarters full, so its size bounds the numbers.
    constexpr std::size_t largestWithFingerprints = std::size_t(1) << 24;
    // Up to 2^24 places, a number needs 24 bits and leaves 8 for the hash.
    m_numberMask = m_index.size() <= largestWithFingerprints ? std::uint32_t(largestWithFingerprints - 1) : UINT32_MAX;
    for (std::size_t number = 0; number < m_items.size(); ++number) {
        const Item &item = m_items[number];
        const Place place = placeOf(item.m_parent, item.relativePathBytes());
        m_index[place.index] = place.slot | std::uint32_t(number + 1);
    }
}
