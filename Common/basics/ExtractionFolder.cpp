/*
 * Decides by comparing path text; the disk is consulted only in `ofUser`, which collects the
 * user's places into a plain struct. The other two functions take that struct as a parameter, so
 * their answer depends on nothing but their arguments.
 */
#include "Common/basics/ExtractionFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

ExtractionPlaces ExtractionPlaces::ofUser()
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // A downloads folder that does not exist is recorded as empty, which makes
    // `extractionFolderFor` fall back to home.
    return {
        .homeTrash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash",
        .userId = getuid(),
        .downloads = QFileInfo(downloads).isDir() ? downloads : QString(),
        .home = QDir::homePath(),
    };
}

bool liesInTrash(const QString &path, const ExtractionPlaces &places)
{
    const QString clean = QDir::cleanPath(path);
    // The closing slash keeps out `files` itself and siblings such as `files2`.
    if (clean.startsWith(QDir::cleanPath(places.homeTrash) + "/files/"))
        return true;
    const QStringList parts = clean.split('/', Qt::SkipEmptyParts);
    const QString user = QString::number(places.userId);
    // The last part is the item itself, which must lie below `files`.
    for (qsizetype index = 0; index + 2 < parts.size(); ++index) {
        // For user 1000, /mnt/a/.Trash-1000/files/b.zip has five parts and matches at index 2,
        // since 2 + 2 < 5. Without b.zip there are four, and the loop ends before index 2.
        if (parts[index] == ".Trash-" + user && parts[index + 1] == "files")
            return true;
        if (index + 3 < parts.size() && parts[index] == ".Trash" && parts[index + 1] == user &&
            parts[index + 2] == "files")
            return true;
    }
    return false;
}

QString extractionFolderFor(const QString &archive, const ExtractionPlaces &places)
{
    if (!liesInTrash(archive, places))
        return QFileInfo(archive).path();
    return places.downloads.isEmpty() ? places.home : places.downloads;
}
