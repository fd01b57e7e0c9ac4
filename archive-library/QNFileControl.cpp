/*
 * Gathers the file operations that the library shares: checking, deleting, copying and moving
 * items, finding free names, and telling types by name or content. Nearly everything is static and
 * keeps no state; the shared instance just holds two values read at its creation. Paths come in as
 * `QString` and are converted for `std::filesystem`, whose errors become return values or log
 * lines instead of exceptions.
 */
#include "archive-library/QNFileControl.h"

#include "archive-library/FreeNames.h"
#include "archive-library/Logging.h"
#include "archive-library/engine/Extractor.h"
#include "platform/FileTree.h"
#include "platform/StandardFolders.h"
#include "platform/TypeLists.h"
#include "platform/widgets/FileIcons.h"

#include <QMimeDatabase>

namespace fs = std::filesystem;

namespace {

// The name is looked up but not reserved, whereas `moveToFreeName` claims it with the move.
std::optional<QString> freeNameOnDisk(const QString &path, Numbering numbering)
{
    const auto name = firstFreeName(toPath(path), numbering, std::not_fn(itemExists));
    return name ? std::optional(fromPath(*name)) : std::nullopt;
}

} // namespace

QNFileControl::QNFileControl()
    : tempFilePath(StandardFolders::temporary()), supportArchiveTypeArray(readTypeList("SupportArchiveType"))
{}

// The first call reads the temporary folder and the type list; later calls return those same
// values.
const QNFileControl &QNFileControl::sharedInstance()
{
    // Never destroyed: workers may still read it while the process exits.
    static const auto &instance = *new QNFileControl;
    return instance;
}

bool QNFileControl::checkFilePathExist(const QString &path)
{
    return itemExists(toPath(path));
}

bool QNFileControl::checkIsDir(const QString &path)
{
    std::error_code ignored;
    return fs::is_directory(toPath(path), ignored);
}

bool QNFileControl::checkIsEmptyDir(const QString &path)
{
    // A folder that cannot be read counts as not empty.
    std::error_code ignored;
    return checkIsDir(path) && fs::is_empty(toPath(path), ignored);
}

std::error_code QNFileControl::deleteFile(const QString &path)
{
    const std::error_code error = removeTree(toPath(path));
    if (error)
        qCWarning(archiveLog, "deleteFile error:%s", error.message().c_str());
    return error;
}

bool QNFileControl::copyItemForce(const QString &source, const QString &toPath)
{
    // Clearing the way must not cost an item that nothing replaces, nor the source itself.
    std::error_code error;
    // Resolves links in the parent but not in the last component, so a link is compared as itself.
    // The closing slash makes `/a/b` into `/a/b/`, which is no prefix of `/a/bc/`. The `::` is
    // needed because the parameter hides the function `toPath`.
    const auto place = [&](const QString &path) {
        const fs::path absolute = fs::absolute(::toPath(path), error);
        return (fs::weakly_canonical(absolute.parent_path(), error) / absolute.filename() / "").native();
    };
    // Equal or nested paths are refused: clearing `/a` for a copy of `/a/b` would delete the
    // source. The deletion stands last, so it happens after the other checks have passed.
    if (!checkFilePathExist(source) || place(source).starts_with(place(toPath)) ||
        place(toPath).starts_with(place(source)) || deleteFile(toPath))
        return false;

    createParentFolder(toPath);
    fs::copy(::toPath(source), ::toPath(toPath), fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    return !error;
}

void QNFileControl::createParentFolder(const QString &path)
{
    // The error is dropped here; in `copyItemForce` the copy that follows fails if the folder is
    // missing.
    std::error_code ignored;
    fs::create_directories(toPath(path).parent_path(), ignored);
}

std::optional<QString> QNFileControl::updateDesFilePathWhenExist(const QString &path)
{
    return freeNameOnDisk(path, Numbering::BeforeExtension);
}

std::optional<QString> QNFileControl::updateDesFolderPathWhenExist(const QString &path)
{
    return freeNameOnDisk(path, Numbering::AtEnd);
}

bool QNFileControl::moveItem(const QString &source, const QString &toPath)
{
    // Success can mean a numbered name, which the caller does not learn from the result.
    return moveToFreeName(::toPath(source), ::toPath(toPath), Numbering::BeforeExtension).has_value();
}

std::optional<QString> QNFileControl::finalyzeProcessContentsOfDir(const QString &folder, const QString &toDir)
{
    std::optional<QString> lastMoved;
    for (const fs::path &item : itemsIn(toPath(folder))) {
        // A failure stops the loop midway: what was moved stays in `toDir`, and the rest stays in
        // `folder`.
        const auto moved = moveToFreeName(item, toPath(toDir) / item.filename(), Numbering::BeforeExtension);
        if (!moved)
            return std::nullopt;
        lastMoved = fromPath(*moved);
    }

    std::error_code error;
    // Not recursive on purpose of the result: a folder that still holds something is kept and
    // reported as a failure.
    fs::remove(toPath(folder), error);
    // An empty folder is removed as well, but its result looks the same as a failure.
    if (!error)
        return lastMoved;
    qCWarning(archiveLog, "ERROR: failed to remove temp file%s, %s", qUtf8Printable(folder), error.message().c_str());
    return std::nullopt;
}

bool QNFileControl::checkNameTypeForArchive(const QString &path)
{
    return sharedInstance().supportArchiveTypeArray.contains(pathExtension(path));
}

bool QNFileControl::checkNameTypeForEXE(const QString &path)
{
    return pathExtension(path).toLower() == "exe";
}

bool QNFileControl::checkNameTypeForDMS(const QString &path)
{
    return pathExtension(path).toLower() == "dms";
}

QStringList QNFileControl::volumesOf(const QString &path)
{
    QStringList volumes;
    for (const fs::path &volume : engine::volumesOf(toPath(path)))
        volumes << fromPath(volume);
    return volumes;
}

bool QNFileControl::isPartOfVolumeSet(const QString &path)
{
    return engine::isVolumeOfASet(toPath(path));
}

QString QNFileControl::humanReadableFileTypeForFileExtension(const QString &extension)
{
    // The base name is a filler, so `zip` is looked up as `file.zip`.
    return humanReadableFileTypeForFileName("file." + extension);
}

QString QNFileControl::humanReadableFileTypeForFileName(const QString &name)
{
    return kindText(mimeTypeForName(name));
}

QString QNFileControl::humanReadableFileTypeForFilePath(const QString &path)
{
    // Qt's default matching may read the file's content, so this can take longer on slow storage.
    return kindText(QMimeDatabase().mimeTypeForFile(path));
}

QString QNFileControl::typeDescriptionFor(const QString &mimeType)
{
    return kindText(QMimeDatabase().mimeTypeForName(mimeType));
}

QIcon QNFileControl::iconForFilePath(const QString &path)
{
    return iconForMimeType(mimeTypeForName(path));
}

QIcon QNFileControl::folderIcon()
{
    return iconForFolder();
}
