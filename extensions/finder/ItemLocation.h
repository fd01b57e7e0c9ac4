#pragma once

#include <QFile>
#include <QUrl>

#include <optional>

/// Where the menu's entries find an item. The file manager names what it mounts itself (network shares, phones) by a
/// scheme of its own; where GIO offers a local path for such a place, the entries work on that path. Anything else
/// keeps its own location, and gets entries only when it is a local file.
inline QUrl itemLocation(const QUrl &location, const std::optional<QByteArray> &localPath)
{
    if (location.isLocalFile() || !localPath || localPath->isEmpty())
        return location;
    return QUrl::fromLocalFile(QFile::decodeName(*localPath));
}
