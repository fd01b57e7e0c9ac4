/*
 * Implements the rows of the file list: their icon and type text, their identity, and the folder
 * proposed for a new archive.
 */
#include "Common/rows/QNFile.h"

#include "Common/settings/QNDefaults.h"
#include "platform/FileTree.h"
#include "platform/Localization.h"
#include "platform/widgets/FileIcons.h"

#include <QFileInfo>
#include <QMimeDatabase>

#include <algorithm>

namespace {

std::optional<QMimeType> typeOf(const FileObject &file)
{
    if (!itemExists(toPath(file.path)))
        return {};
    // Apart from folders, the type comes from the name alone, without reading the contents.
    return file.isDirectory ? QMimeDatabase().mimeTypeForName("inode/directory") : mimeTypeForName(file.name);
}

} // namespace

TmpArchiveFileObject::TmpArchiveFileObject(const QString &path)
    : icon(":/images/archive.svg"), name(QFileInfo(path).fileName()), path(path),
      type(localized("TmpArchiveFileObject.type.zip"_key)), size("--")
{}

QIcon QNFile::effectiveIcon() const
{
    const auto type = typeOf(fileObject);
    return type ? iconForMimeType(*type) : QIcon();
}

QString QNFile::localizedTypeDescription() const
{
    const auto type = typeOf(fileObject);
    return type ? kindText(*type) : QString();
}

bool QNFile::operator==(const QNFile &other) const
{
    // Archives being written are compared by their own path only. Such a row never equals the
    // plain row of its first item, although both have the same `fileObject`.
    return tmpArchiveObject == other.tmpArchiveObject && (tmpArchiveObject || fileObject == other.fileObject);
}

QStringList pathsOf(const QList<QNFile> &rows)
{
    QStringList paths;
    for (const QNFile &row : rows)
        paths << row.fileObject.path;
    return paths;
}

QString QNUtil::compressionTargetFolder(const QList<QNFile> &rows)
{
    // A chosen folder that no longer exists is passed over.
    if (const QString chosen = QNDefaults::value(Settings::filesCompressFolder); QFileInfo(chosen).isDir())
        return chosen;

    const QStringList paths = pathsOf(rows);
    if (paths.size() == 1)
        return QFileInfo(paths.first()).path();

    QStringList common = paths.value(0).split('/', Qt::SkipEmptyParts);
    for (const QString &path : paths) {
        // Compares whole components, not characters: /a/b/x and /a/bc/y have /a in common, not
        // /a/b. The first round compares the first path with itself and cuts nothing.
        const QStringList components = path.split('/', Qt::SkipEmptyParts);
        common.resize(std::ranges::mismatch(common, components).in1 - common.begin());
    }
    // Without any rows this is "/".
    return '/' + common.join('/');
}
