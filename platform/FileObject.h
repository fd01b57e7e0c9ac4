#pragma once

#include <QDateTime>
#include <QUrl>

#include <optional>

/// What a local file or folder was like when it was read. A link is described by what it points to, if anything.
struct FileObject
{
    /// Nothing when the URL is not a local one, or nothing has that name.
    static std::optional<FileObject> read(const QUrl &url);
    static std::optional<FileObject> read(const QString &path);

    QUrl url;
    QString path;
    QString name;
    qint64 size = -1; ///< -1 when there is none, as for a folder.
    bool isDirectory = false;
    QDateTime modificationDate;

    size_t hash() const { return qHash(path); }

    /// Two readings of one file are equal unless it changed in between.
    bool operator==(const FileObject &) const = default;
};
