#include "archive-library/QNFileCategoryTree.h"

#include <QHashFunctions>
#include <QStringList>

#include <bit>

QNFileCategoryTree::QNFileCategoryTree(QString archivePath, std::vector<engine::Entry> entries)
    : m_archivePath(std::move(archivePath)), m_entries(std::move(entries))
{
    resizeIndex(m_entries.size());

    // Neighbours mostly share their folder.
    Item *folder = nullptr;
    for (const engine::Entry &entry : m_entries) {
        if (entry.isResourceFork || entry.path.empty())
            continue;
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
        item = m_index[placeOf(item, name.toStdString())];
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
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', slash + 1))
        parent = &addChildCategory(parent, path.substr(0, slash));
    return addChildCategory(parent, path);
}

QNLAArchiveFileItem &QNFileCategoryTree::addChildCategory(Item *parent, std::string_view path)
{
    if (m_items.size() * 4 >= m_index.size() * 3)
        resizeIndex(m_items.size());

    Item *&item = m_index[placeOf(parent, path.substr(path.rfind('/') + 1))];
    if (!item) {
        item = &m_items.emplace_back(*this, path, parent);
        (parent ? parent->m_children : m_topLevel).push_back(item);
    }
    return *item;
}

std::size_t QNFileCategoryTree::placeOf(const Item *parent, std::string_view name) const
{
    const std::size_t mask = m_index.size() - 1;
    std::size_t place = qHashBits(name.data(), name.size(), qHash(parent)) & mask;
    while (m_index[place] && (m_index[place]->m_parent != parent || m_index[place]->relativePathBytes() != name))
        place = (place + 1) & mask;
    return place;
}

void QNFileCategoryTree::resizeIndex(std::size_t itemCount)
{
    m_index.assign(std::bit_ceil(2 * itemCount + 16), nullptr);
    for (Item &item : m_items)
        m_index[placeOf(item.m_parent, item.relativePathBytes())] = &item;
}
