/*
 * Answers for one path of an archive listing: its names, sizes, children and clipboard text. The
 * item points into data that its `QNFileCategoryTree` owns, and the tree fills in the entry and
 * the children while it is being built. Without an entry the item is a folder that other paths
 * imply, so `m_entry` needs a check before use.
 */
#include "archive-library/QNLAArchiveFileItem.h"

#include "archive-library/QNFileCategoryTree.h"

#include <QMimeData>

#include <algorithm>
#include <limits>

QNLAArchiveFileItem::QNLAArchiveFileItem(const QNFileCategoryTree &tree, std::string_view fullPath,
                                         const QNLAArchiveFileItem *parent)
    : m_tree(&tree), m_fullPath(fullPath), m_parent(parent)
{}

QString QNLAArchiveFileItem::fullPath() const
{
    return QString::fromUtf8(fullPathBytes());
}

QString QNLAArchiveFileItem::relativePath() const
{
    return QString::fromUtf8(relativePathBytes());
}

QString QNLAArchiveFileItem::archivePath() const
{
    return m_tree->archivePath();
}

const QNLAArchiveFileItem *QNLAArchiveFileItem::childAtIndex(qint64 index) const
{
    return index >= 0 && index < std::ssize(m_children) ? m_children[index] : nullptr;
}

qint64 QNLAArchiveFileItem::numberOfChildren() const
{
    return isDirectory() ? std::ssize(m_children) : -1;
}

engine::Entry QNLAArchiveFileItem::fileEntry() const
{
    return m_entry ? *m_entry : engine::Entry{.path = std::string(m_fullPath), .isDirectory = true};
}

qint64 QNLAArchiveFileItem::fileSize() const
{
    return m_entry ? std::max<qint64>(m_entry->size, 0) : 0;
}

qint64 QNLAArchiveFileItem::getItemSize() const
{
    return sumOf(&engine::Entry::size);
}

qint64 QNLAArchiveFileItem::getCompressedSizeOfSubItems() const
{
    return sumOf(&engine::Entry::compressedSize);
}

qint64 QNLAArchiveFileItem::sumOf(std::int64_t engine::Entry::*size) const
{
    qint64 sum = 0;
    // Folders add nothing themselves, and whatever passes the check has an entry. The clamp counts
    // negative sizes as 0 and limits each addition to the room left, so the sum stops at the
    // maximum instead of overflowing.
    forEachItem({this}, [&](const QNLAArchiveFileItem &item) {
        // An archive can claim any size.
        if (!item.isDirectory())
            sum += std::clamp<qint64>(item.m_entry->*size, 0, std::numeric_limits<qint64>::max() - sum);
    });
    return sum;
}

bool QNLAArchiveFileItem::checkSubItem(const QNLAArchiveFileItem &other) const
{
    // The slash keeps `a/b` from claiming `a/bc` or itself.
    return other.m_fullPath.starts_with(std::string(m_fullPath) + '/');
}

std::unique_ptr<QMimeData> QNLAArchiveFileItem::mimeData() const
{
    auto data = std::make_unique<QMimeData>();
    data->setText(fullPath());
    return data;
}
