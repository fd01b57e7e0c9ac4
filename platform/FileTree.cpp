#include "platform/FileTree.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

/// A descriptor opened as a path takes no `fchmod`; the process's own link to it leads to that item alone.
bool changeMode(int descriptor, mode_t mode)
{
    if (fchmod(descriptor, mode) == 0)
        return true;
    return errno == EBADF && chmod(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), mode) == 0;
}

/// Stands in one folder of a tree. Holding a single descriptor, it is bound neither by PATH_MAX nor by the number of
/// files a process may open.
class FolderCursor
{
public:
    bool isAtTop() const { return m_levels.empty(); }
    int descriptor() const { return m_folder ? dirfd(m_folder.get()) : AT_FDCWD; }

    /// The names of this folder that are still to be handled, the next one last.
    std::vector<std::string> &remaining() { return m_levels.back().remaining; }

    /// To empty a folder, its owner needs every right to it, which it then gets.
    std::error_code enter(const std::string &name, bool toEmpty = false)
    {
        struct stat status = {};
        Folder folder = toEmpty ? openToEmpty(name.c_str(), status) : open(name.c_str(), status);
        // Without the right to search the folder there would be no way back up.
        if (!folder || faccessat(dirfd(folder.get()), ".", X_OK, AT_EACCESS) != 0)
            return lastError();

        Level level{status.st_dev, status.st_ino, {}};
        // Only errno tells a failure from the end of the folder.
        for (errno = 0; const dirent *entry = readdir(folder.get()); errno = 0) {
            if (const std::string_view child = entry->d_name; child != "." && child != "..")
                level.remaining.emplace_back(child);
        }
        if (errno != 0)
            return lastError();
        std::sort(level.remaining.rbegin(), level.remaining.rend());
        m_levels.push_back(std::move(level));
        m_folder = std::move(folder);
        return {};
    }

    std::error_code leave()
    {
        m_levels.pop_back();
        if (isAtTop()) {
            m_folder.reset();
            return {};
        }
        struct stat status = {};
        Folder parent = open("..", status);
        if (!parent)
            return lastError();
        // Had the folder been moved meanwhile, ".." would lead out of the tree.
        if (status.st_dev != m_levels.back().device || status.st_ino != m_levels.back().inode)
            return std::make_error_code(std::errc::no_such_file_or_directory);
        m_folder = std::move(parent);
        return {};
    }

private:
    using Folder = std::unique_ptr<DIR, int (*)(DIR *)>;
    struct Level
    {
        dev_t device;
        ino_t inode;
        std::vector<std::string> remaining;
    };

    Folder open(const char *name, struct stat &status) const
    {
        const int opened = openat(descriptor(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        return adopt(opened >= 0 && fstat(opened, &status) == 0 ? opened : -1, opened);
    }

    /// The mode is changed on a descriptor, so that a link put in the folder's place is never followed.
    Folder openToEmpty(const char *name, struct stat &status) const
    {
        const int path = openat(descriptor(), name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (path < 0)
            return {nullptr, closedir};
        int opened = -1;
        if (fstat(path, &status) == 0 &&
            ((status.st_mode & S_IRWXU) == S_IRWXU || changeMode(path, (status.st_mode & ALLPERMS) | S_IRWXU)))
            opened = openat(path, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int error = errno;
        close(path);
        errno = error;
        return adopt(opened, opened);
    }

    /// Takes `usable` as the folder, or else closes `opened`.
    static Folder adopt(int usable, int opened)
    {
        DIR *folder = usable >= 0 ? fdopendir(usable) : nullptr;
        if (!folder && opened >= 0)
            close(opened);
        return {folder, closedir};
    }

    Folder m_folder{nullptr, closedir};
    std::vector<Level> m_levels;
};

/// "link/" would name what the link points to.
std::string withoutTrailingSlash(const fs::path &path)
{
    return path.has_filename() ? path : path.parent_path();
}

/// Removes a file or link, or steps into a folder; `entered` tells which.
std::error_code removeOrEnter(FolderCursor &cursor, const std::string &name, bool &entered)
{
    entered = false;
    struct stat status = {};
    if (fstatat(cursor.descriptor(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? std::error_code() : lastError();
    if (!S_ISDIR(status.st_mode))
        return unlinkat(cursor.descriptor(), name.c_str(), 0) == 0 ? std::error_code() : lastError();

    const std::error_code error = cursor.enter(name, true);
    entered = !error;
    return error;
}

std::error_code renameExclusively(const fs::path &from, const fs::path &to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS)
        return lastError();

    // Network and FUSE file systems lack the flag: claim the name with an empty item, and replace only that.
    std::error_code ignored;
    const bool isFolder = fs::is_directory(fs::symlink_status(from, ignored));
    const int claim = isFolder ? mkdir(to.c_str(), 0700) : open(to.c_str(), O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (claim < 0)
        return lastError();
    if (!isFolder)
        close(claim);
    if (rename(from.c_str(), to.c_str()) == 0)
        return {};
    const std::error_code error = lastError();
    fs::remove(to, ignored);
    return error;
}

} // namespace

namespace {

/// A byte that is not part of valid UTF-8 travels as this lone surrogate plus its value.
constexpr char16_t escapeBase = 0xdc00;

bool isEscapedByte(const QString &text, qsizetype position)
{
    const QChar character = text[position];
    return character.unicode() >= escapeBase + 0x80 && character.unicode() <= escapeBase + 0xff &&
           (position == 0 || !text[position - 1].isHighSurrogate());
}

/// The length of the UTF-8 sequence at the start of `bytes`, or 0 when it is not valid there.
size_t sequenceLength(std::string_view bytes)
{
    const auto at = [&](size_t index) { return index < bytes.size() ? uint8_t(bytes[index]) : 0; };
    const uint8_t lead = at(0);
    if (lead < 0x80)
        return 1;
    // Overlong forms, surrogates and code points past U+10FFFF are refused through the second byte's range.
    size_t length = 0;
    uint8_t lowest = 0x80;
    uint8_t highest = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        lowest = lead == 0xe0 ? 0xa0 : lowest;
        highest = lead == 0xed ? 0x9f : highest;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        lowest = lead == 0xf0 ? 0x90 : lowest;
        highest = lead == 0xf4 ? 0x8f : highest;
    } else {
        return 0;
    }
    if (at(1) < lowest || at(1) > highest)
        return 0;
    for (size_t index = 2; index < length; ++index) {
        if (at(index) < 0x80 || at(index) > 0xbf)
            return 0;
    }
    return length;
}

} // namespace

fs::path toPath(const QString &path)
{
    std::string bytes;
    bytes.reserve(path.size());
    qsizetype runStart = 0;
    for (qsizetype position = 0; position < path.size(); ++position) {
        if (!isEscapedByte(path, position))
            continue;
        bytes += QStringView(path).sliced(runStart, position - runStart).toUtf8().toStdString();
        bytes += char(path[position].unicode() - escapeBase);
        runStart = position + 1;
    }
    bytes += QStringView(path).sliced(runStart).toUtf8().toStdString();
    return bytes;
}

QString fromPath(const fs::path &path)
{
    const std::string_view bytes = path.native();
    if (QByteArrayView(bytes).isValidUtf8())
        return QString::fromUtf8(bytes);
    QString text;
    size_t runStart = 0;
    for (size_t position = 0; position < bytes.size();) {
        if (const size_t length = sequenceLength(bytes.substr(position))) {
            position += length;
            continue;
        }
        text += QString::fromUtf8(bytes.substr(runStart, position - runStart));
        text += QChar(char16_t(escapeBase + uint8_t(bytes[position])));
        runStart = ++position;
    }
    return text + QString::fromUtf8(bytes.substr(runStart));
}

bool itemExists(const fs::path &path)
{
    struct stat status = {};
    return lstat(path.c_str(), &status) == 0;
}

QByteArray fileVersion(const fs::path &path)
{
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0)
        return {};
    // The change time, unlike the modification time, cannot be put back.
    const qint64 marks[] = {qint64(status.st_ino), status.st_size, status.st_ctim.tv_sec, status.st_ctim.tv_nsec};
    return {reinterpret_cast<const char *>(marks), sizeof marks};
}

std::error_code walkTree(const fs::path &folder, const TreeVisitor &visit)
{
    std::string path = withoutTrailingSlash(folder);
    FolderCursor cursor;
    std::error_code firstError = cursor.enter(path);
    if (firstError == std::errc::not_a_directory || firstError == std::errc::too_many_symbolic_link_levels)
        return {};

    while (!cursor.isAtTop()) {
        if (cursor.remaining().empty()) {
            if (const std::error_code error = cursor.leave())
                return error;
            path.resize(std::min(path.size(), path.rfind('/')));
            continue;
        }
        const std::string name = std::move(cursor.remaining().back());
        cursor.remaining().pop_back();

        struct stat status = {};
        if (fstatat(cursor.descriptor(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT && !firstError)
                firstError = lastError();
            continue;
        }
        const Walk next = visit(std::string(path).append("/").append(name), status);
        if (next == Walk::Stop)
            break;
        if (next == Walk::SkipFolder || !S_ISDIR(status.st_mode))
            continue;
        if (const std::error_code error = cursor.enter(name); !error)
            path += '/' + name;
        else if (!firstError)
            firstError = error;
    }
    return firstError;
}

std::vector<fs::path> itemsIn(const fs::path &folder)
{
    std::vector<fs::path> items;
    walkTree(folder, [&](const fs::path &item, const struct stat &) {
        items.push_back(item);
        return Walk::SkipFolder;
    });
    return items;
}

std::error_code removeTree(const fs::path &path)
{
    FolderCursor cursor;
    std::vector<std::string> enteredNames;
    std::error_code firstError;
    const auto remove = [&](std::string name) {
        bool entered = false;
        if (const std::error_code error = removeOrEnter(cursor, name, entered); !firstError)
            firstError = error;
        if (entered)
            enteredNames.push_back(std::move(name));
    };

    remove(withoutTrailingSlash(path));
    while (!cursor.isAtTop()) {
        if (!cursor.remaining().empty()) {
            std::string name = std::move(cursor.remaining().back());
            cursor.remaining().pop_back();
            remove(std::move(name));
            continue;
        }
        if (const std::error_code error = cursor.leave())
            return error;
        if (unlinkat(cursor.descriptor(), enteredNames.back().c_str(), AT_REMOVEDIR) != 0 && !firstError)
            firstError = lastError();
        enteredNames.pop_back();
    }
    return firstError;
}

bool changeModeWithoutFollowing(const fs::path &path, mode_t mode)
{
    const int item = open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat status = {};
    const bool changed = item >= 0 && fstat(item, &status) == 0 && !S_ISLNK(status.st_mode) && changeMode(item, mode);
    if (item >= 0)
        close(item);
    return changed;
}

std::error_code moveWithoutReplacing(const fs::path &from, const fs::path &to)
{
    std::error_code error = renameExclusively(from, to);

    // A folder changes its parent only while it is writable, since its ".." is rewritten.
    if (error != std::errc::permission_denied)
        return error;
    const int folder = open(from.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status = {};
    if (folder >= 0 && fstat(folder, &status) == 0 && !(status.st_mode & S_IWUSR) &&
        changeMode(folder, (status.st_mode & ALLPERMS) | S_IWUSR)) {
        error = renameExclusively(from, to);
        changeMode(folder, status.st_mode & ALLPERMS);
    }
    if (folder >= 0)
        close(folder);
    return error;
}
