#pragma once

#include <QStringList>

#include <optional>
#include <system_error>

class QIcon;

/// The file chores of the library and its callers. Usable from any thread, except for the icons.
class QNFileControl
{
public:
    static const QNFileControl &sharedInstance();

    const QString tempFilePath;
    const QStringList supportArchiveTypeArray;

    static bool checkFilePathExist(const QString &path);
    static bool checkIsDir(const QString &path);
    static bool checkIsEmptyDir(const QString &path);

    /// Removes the item for good; of a link, only the link.
    static std::error_code deleteFile(const QString &path);
    static bool copyItemForce(const QString &source, const QString &toPath);
    static void createParentFolder(const QString &path);

    /// The path, or its first numbered form at which nothing exists; nothing when all are taken.
    static std::optional<QString> updateDesFilePathWhenExist(const QString &path);
    static std::optional<QString> updateDesFolderPathWhenExist(const QString &path);

    /// Moves within a file system, to a free form of `toPath`.
    static bool moveItem(const QString &source, const QString &toPath);

    /// Moves every item of `folder` into `toDir` under a free name, removes the folder, and returns where the last
    /// item went. Nothing when a step failed or there was no item.
    static std::optional<QString> finalyzeProcessContentsOfDir(const QString &folder, const QString &toDir);

    static bool checkNameTypeForArchive(const QString &path);
    static bool checkNameTypeForEXE(const QString &path);
    static bool checkNameTypeForDMS(const QString &path);
    /// The volumes of the set that the file belongs to, by their headers. Just the file, unless the set is complete.
    static QStringList volumesOf(const QString &path);
    /// Whether the file is one volume of a set, whole or not: by its name, its neighbours or its headers.
    static bool isPartOfVolumeSet(const QString &path);

    static QString humanReadableFileTypeForFileExtension(const QString &extension);
    static QString humanReadableFileTypeForFileName(const QString &name);
    static QString humanReadableFileTypeForFilePath(const QString &path);
    static QString typeDescriptionFor(const QString &mimeType);
    static QIcon iconForFilePath(const QString &path);
    static QIcon folderIcon();

private:
    QNFileControl();
};
