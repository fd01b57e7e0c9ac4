/*
 * Presents a folder on disk as a tree that is read level by level on request. Children are listed
 * once and then kept, so later changes on disk do not show. Each child points back to its parent,
 * which must outlive it.
 */
#include "archive-library/QNLANormalFileItem.h"

#include <QDir>

QNLANormalFileItem::QNLANormalFileItem(QString path, const QNLANormalFileItem *parent)
    : rootPath(std::move(path)), relativePath(rootPath.section('/', -1, -1, QString::SectionSkipEmpty)),
      m_parent(parent)
{}

std::shared_ptr<QNLANormalFileItem> QNLANormalFileItem::rootItemWithPath(const QString &path)
{
    return std::make_shared<QNLANormalFileItem>(path, nullptr);
}

QString QNLANormalFileItem::fullPath() const
{
    return m_parent ? QDir(m_parent->fullPath()).filePath(relativePath) : rootPath;
}

const QNLANormalFileItem::Items *QNLANormalFileItem::children()
{
    // Null stands for something that is no folder, while an empty folder gives an empty list.
    if (const QDir folder(fullPath()); !m_children && folder.exists()) {
        Items items;
        for (const QString &name :
             folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            items.push_back(std::make_shared<QNLANormalFileItem>(name, this));
        m_children = std::move(items);
    }
    return m_children ? &*m_children : nullptr;
}

QNLANormalFileItem *QNLANormalFileItem::childAtIndex(qint64 index)
{
    return index >= 0 && index < numberOfChildren() ? children()->at(index).get() : nullptr;
}

qint64 QNLANormalFileItem::numberOfChildren()
{
    const Items *items = children();
    return items ? std::ssize(*items) : -1;
}
