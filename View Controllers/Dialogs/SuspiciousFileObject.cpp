/*
 * Rates extracted files by name and later removes them. Rating leaves out paths that yield no
 * file, while removal builds each path again from archivePath and checks the way to it just before
 * deleting. A file that is refused or cannot be removed is logged, and the loop goes on with the
 * next.
 */
#include "View Controllers/Dialogs/SuspiciousFileObject.h"

#include "platform/FileTree.h"

#include <QDebug>
#include <QDir>

namespace {

/// Whether the way down to the item passes only real folders, the first of which is `folder`.
bool isTrulyInside(std::filesystem::path folder, const std::filesystem::path &relativePath)
{
    std::error_code ignored;
    // Tests the folder reached so far before adding the next name. For "a/b/c.exe" it tests the
    // folder, then a, then a/b, but not whether c.exe is a link. As symlink_status does not follow
    // links, a link to a folder is refused.
    for (const std::filesystem::path &name : relativePath) {
        if (!is_directory(symlink_status(folder, ignored)) || name == ".." || name == "." || name.empty())
            return false;
        folder /= name;
    }
    // An empty path skips the loop and would name the folder itself. An absolute one would replace
    // the folder when joined to it.
    return relativePath.is_relative() && !relativePath.empty();
}

} // namespace

QList<SuspiciousFileObject> suspiciousFileObjects(const QStringList &relativePaths, const QString &folderPath)
{
    QList<SuspiciousFileObject> files;
    for (const QString &path : relativePaths) {
        const std::optional<FileObject> file = FileObject::read(folderPath + '/' + path);
        // SETUP.EXE runs as well as setup.exe, and calling it a web link would play the risk down.
        if (file && file->name.endsWith(".exe", Qt::CaseInsensitive))
            files.append({SuspiciousRiskLevel::high, SuspiciousRiskType::executableBinary, path, *file});
        else if (file)
            files.append({SuspiciousRiskLevel::low, SuspiciousRiskType::webLink, path, *file});
    }
    return files;
}

void removeSuspiciousFiles(const QList<SuspiciousFileObject> &files, const QString &folderPath)
{
    // Also drops a trailing slash, with which a folder that is itself a link would be followed on
    // POSIX systems.
    const std::filesystem::path folder = toPath(QDir::cleanPath(folderPath));
    for (const SuspiciousFileObject &file : files) {
        const std::filesystem::path path = toPath(file.archivePath);
        if (!isTrulyInside(folder, path))
            qWarning() << "Not removing" << file.archivePath << "which is not inside" << folderPath;
        else if (const std::error_code error = removeTree(folder / path))
            qWarning() << "Could not remove" << file.fileObject.path << error.message().c_str();
    }
}
