#pragma once

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

/// A file or folder on disk as a node of a tree.
class QNLANormalFileItem
{
public:
    using Items = std::vector<std::shared_ptr<QNLANormalFileItem>>;

    QNLANormalFileItem(QString path, const QNLANormalFileItem *parent);
    static std::shared_ptr<QNLANormalFileItem> rootItemWithPath(const QString &path);

    const QString rootPath;
    const QString relativePath;
    /// The caller's own.
    QStringList filterPaths;

    const QNLANormalFileItem *parent() const { return m_parent; }
    QString fullPath() const;

    /// Read from the disk once; null while there is no folder at the path.
    const Items *children();
    QNLANormalFileItem *childAtIndex(qint64 index);
    /// -1 for what is not a folder.
    qint64 numberOfChildren();

private:
    const QNLANormalFileItem *m_parent;
    std::optional<Items> m_children;
};
