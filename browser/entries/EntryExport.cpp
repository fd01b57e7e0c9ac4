/*
 * Builds each copy as a draft in a hidden folder inside the destination and moves it to a free
 * name once it is finished. An entry's whole subtree is checked, copied in the order of the
 * listing, and given its times and modes at the end. Errors travel up as std::error_code, with
 * operation_canceled standing for a stop by the observer. The buffer and the byte count carry over
 * from item to item, so the observer sees a running total for the whole export.
 */
#include "browser/entries/EntryExport.h"

#include "Common/basics/FileUrls.h"
#include "browser/entries/Logging.h"
#include "platform/FileTree.h"

#include <QFile>

#include <fcntl.h>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t bufferSize = 512 * 1024;

/// As far as the destination can hold them: some file systems have neither.
void copyTimesAndMode(const fs::path &source, const fs::path &target)
{
    struct stat status = {};
    if (lstat(source.c_str(), &status) != 0)
        return;
    const timespec times[] = {status.st_atim, status.st_mtim};
    utimensat(AT_FDCWD, target.c_str(), times, AT_SYMLINK_NOFOLLOW);
    // Links are left out, as their targets would be meant. The mask drops the set-user-ID,
    // set-group-ID and sticky bits: 04755 becomes 0755.
    if (!S_ISLNK(status.st_mode))
        changeModeWithoutFollowing(target, status.st_mode & ACCESSPERMS);
}

bool openWithoutFollowing(QFile &file, const fs::path &path, int flags, QFile::OpenMode mode)
{
    // A file created here is open to its owner alone until copyTimesAndMode() gives it the final
    // mode. O_NOFOLLOW refuses a link only as the last part of the path.
    const int descriptor = open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0600);
    return descriptor >= 0 && file.open(descriptor, mode | QFile::Unbuffered, QFile::AutoCloseHandle);
}

std::error_code moveToUniqueName(const fs::path &item, const fs::path &wanted, QString &target)
{
    std::error_code error;
    // Another process can take the name between the choice and the move, and then a new one is
    // looked for. The second condition ends the loop when the move reports file_exists although
    // nothing is there, which would otherwise repeat forever.
    do {
        target = uniqueFileURL(QUrl::fromLocalFile(fromPath(wanted))).toLocalFile();
        error = moveWithoutReplacing(item, toPath(target));
    } while (error == std::errc::file_exists && itemExists(toPath(target)));
    return error;
}

} // namespace

EntryExport::EntryExport(EntryCache cache, const QString &folder, Observer mayGoOn)
    : m_cache(std::move(cache)), m_folder(toPath(folder)), m_workFolder(m_folder), m_mayGoOn(std::move(mayGoOn)),
      m_buffer(bufferSize)
{}

std::optional<QString> EntryExport::exportItem(const QNLAArchiveFileItem &item)
{
    qCDebug(browserLog) << "try copy temp file ==>" << item.fullPath();
    // Every item uses this same name, so the draft must be gone before the next one: success moves
    // it away, failure removes it.
    const fs::path draft = m_workFolder.path() / "copy";
    std::error_code error;
    QString target;
    // From the second item on the folder is already there, which create_directory() does not treat
    // as an error.
    fs::create_directory(m_workFolder.path(), error);
    if (!error)
        error = copyExtractedItems(item, draft);
    if (!error)
        error = moveToUniqueName(draft, m_folder / item.relativePathBytes(), target);
    if (!error) {
        qCDebug(browserLog) << "copy" << m_cache.pathOf(item).c_str() << "to" << target;
        return target;
    }
    if (error != std::errc::operation_canceled)
        qCWarning(browserLog) << "Could not copy" << item.fullPath() << "out of the cache:" << error.message().c_str();
    removeTree(draft);
    return std::nullopt;
}

std::error_code EntryExport::copyExtractedItems(const QNLAArchiveFileItem &item, const fs::path &target)
{
    if (!m_cache.isComplete(item))
        return std::make_error_code(std::errc::no_such_file_or_directory);

    // The listing leads, not the cache, so an entry that vanishes meanwhile is missed.
    std::error_code error;
    // Filled with parents before their content, so that walking it backwards reaches a folder
    // after everything in it.
    std::vector<std::pair<fs::path, fs::path>> copies;
    forEachItem({&item}, [&](const QNLAArchiveFileItem &entry) {
        // After the first error, the remaining entries are visited but passed over.
        if (error)
            return;
        const fs::path from = m_cache.pathOf(entry);
        // For the item docs/a, the entry docs/a/b.txt leaves /b.txt, which makes copy/b.txt; the
        // item itself leaves nothing and becomes copy. The rest is appended with concat() because
        // the / operator would take /b.txt for an absolute path and drop the target.
        const fs::path to = fs::path(target).concat(entry.fullPathBytes().substr(item.fullPathBytes().size()));
        // Asked before every entry, so that folders, links and empty files, which add no bytes,
        // can be interrupted too.
        if (!m_mayGoOn(m_copiedBytes))
            error = std::make_error_code(std::errc::operation_canceled);
        else if (entry.isDirectory())
            fs::create_directory(to, error);
        else if (fs::is_symlink(from, error))
            fs::copy_symlink(from, to, error);
        else
            error = copyFile(from, to);
        copies.emplace_back(from, to);
    });

    // Folders last, since filling one changes its time.
    for (auto copy = copies.rbegin(); !error && copy != copies.rend(); ++copy)
        copyTimesAndMode(copy->first, copy->second);
    return error;
}

std::error_code EntryExport::copyFile(const fs::path &source, const fs::path &target)
{
    // A short write may leave errno at 0, which would read as success, so EIO takes its place.
    const auto lastError = [] { return std::error_code(errno != 0 ? errno : EIO, std::generic_category()); };
    QFile input;
    QFile output;
    // O_NONBLOCK keeps the open from hanging if a pipe stands at the source, and O_EXCL makes it
    // fail if the target exists.
    if (!openWithoutFollowing(input, source, O_RDONLY | O_NONBLOCK, QFile::ReadOnly) ||
        !openWithoutFollowing(output, target, O_WRONLY | O_CREAT | O_EXCL, QFile::WriteOnly))
        return lastError();

    // The loop ends on 0, the end of the file; an error is -1 and so enters the body, where it is
    // caught. A file of 1300 KiB is read as 512, 512 and 276 KiB.
    while (const qint64 count = input.read(m_buffer.data(), std::ssize(m_buffer))) {
        if (count < 0 || output.write(m_buffer.data(), count) != count)
            return lastError();
        m_copiedBytes += count;
        if (!m_mayGoOn(m_copiedBytes))
            return std::make_error_code(std::errc::operation_canceled);
    }
    // Closed explicitly, since the destructor could not report an error from closing.
    output.close();
    return output.error() == QFile::NoError ? std::error_code() : lastError();
}
