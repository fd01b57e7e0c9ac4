/*
 * Takes a snapshot of a local item's metadata, with URLs reduced to paths first.
 */
#include "platform/FileObject.h"

#include <QDir>
#include <QFileInfo>

std::optional<FileObject> FileObject::read(const QUrl &url)
{
    return read(url.toLocalFile());
}

std::optional<FileObject> FileObject::read(const QString &path)
{
    // A URL that is not local arrives as an empty path, which absoluteFilePath would turn into the
    // current folder.
    if (path.isEmpty())
        return {};
    const QString cleanPath = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    const QFileInfo info(cleanPath);
    // A dangling link fails exists() but still yields an object, with size -1.
    if (!info.exists() && !info.isSymLink())
        return {};
    return FileObject{.url = QUrl::fromLocalFile(cleanPath),
                      .path = cleanPath,
                      .name = info.isRoot() ? cleanPath : info.fileName(),
                      .size = info.isFile() ? info.size() : -1,
                      .isDirectory = info.isDir(),
                      .modificationDate = info.lastModified()};
}
