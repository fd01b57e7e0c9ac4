#pragma once

#include <QString>

#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include <sys/stat.h>

// Operations on trees that came out of archives: they never follow a symbolic link, whatever it points to, and work
// at any depth, with names that need not be UTF-8.

/// A name's bytes that are not UTF-8 travel in the QString as the lone surrogates U+DC80 to U+DCFF, which no valid
/// UTF-8 holds, so that such a name comes back unchanged. Qt's own conversion would replace them.
std::filesystem::path toPath(const QString &path);
QString fromPath(const std::filesystem::path &path);

/// Whether anything has this name, a dangling link included.
bool itemExists(const std::filesystem::path &path);

/// Differs whenever the file was replaced or edited; empty when there is none. It alone follows a link.
QByteArray fileVersion(const std::filesystem::path &path);

enum class Walk { Continue, SkipFolder, Stop };
using TreeVisitor = std::function<Walk(const std::filesystem::path &path, const struct stat &status)>;

/// Visits what lies below `folder`, each folder before its content, siblings by name. A link has nothing below it.
/// What cannot be read is passed over, and the first such error returned.
std::error_code walkTree(const std::filesystem::path &folder, const TreeVisitor &visit);

/// What lies directly inside `folder`, by name.
std::vector<std::filesystem::path> itemsIn(const std::filesystem::path &folder);

/// Removes the item with all it holds, read-only folders included. A missing item is no error.
std::error_code removeTree(const std::filesystem::path &path);

/// Changes the mode of the item itself; a link is never followed and keeps its own.
bool changeModeWithoutFollowing(const std::filesystem::path &path, mode_t mode);

/// Renames within one file system; fails with `file_exists` rather than replace anything.
std::error_code moveWithoutReplacing(const std::filesystem::path &from, const std::filesystem::path &to);
