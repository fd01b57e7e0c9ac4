/*
 * Keeps the granted paths and their bookmarks in a map, read from the settings at first use and
 * written back whole by `store` and `removeBookMark`. One mutex guards the map. Questions about
 * grants work on a copy taken under the lock, so opening a bookmark there does not hold up other
 * threads. The private helpers `removeFirstWithin` and `save` take no lock themselves: their
 * callers hold it, and std::mutex must not be locked twice by one thread.
 */
#include "Common/grants/QNBookMarkCacher.h"

#include "Common/settings/QNDefaults.h"
#include "platform/BookMark.h"
#include "platform/Log.h"

#include <QDir>
#include <QJsonObject>

#include <algorithm>

namespace {

// Debug messages of this category are off unless a Qt logging rule turns them on.
Q_LOGGING_CATEGORY(lcGrants, "velmo.grants", QtInfoMsg)

constexpr const char *volumeFolders[] = {"/media", "/run/media", "/mnt"};

// Cleaning removes a trailing slash, so /a/b/ and /a/b share one key. A URL that is not a local
// file gives an empty path.
QString pathOf(const QUrl &url)
{
    return QDir::cleanPath(url.toLocalFile());
}

// By whole components: a grant for /media/Disk gives nothing on /media/Disk2, nor on a path that merely holds it.
bool isWithin(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder.endsWith('/') ? folder : folder + '/');
}

/// Nothing when the bookmark does not resolve.
std::optional<bool> startAccessing(const QByteArray &data)
{
    const std::optional<QString> path = BookMark::resolve(data);
    if (!path) {
        qCDebug(lcGrants) << "Generate book mark url failed";
        return {};
    }
    const bool isAccessed = BookMark::startAccessing(*path);
    qCDebug(lcGrants) << "Accessed status:" << isAccessed << *path;
    return isAccessed;
}

// All or nothing: a single entry that is not a string discards the whole set. The bookmarks are
// bytes, which JSON cannot hold, hence the Base64.
QNBookMarkCacher::BookMarks storedBookMarks()
{
    QNBookMarkCacher::BookMarks bookMarks;
    const QJsonObject stored = QNDefaults::value(Settings::bookMarks);
    for (auto entry = stored.begin(); entry != stored.end(); ++entry) {
        if (!entry->isString())
            return {};
        bookMarks[entry.key()] = QByteArray::fromBase64(entry->toString().toLatin1());
    }
    return bookMarks;
}

} // namespace

QNBookMarkCacher &QNBookMarkCacher::shared()
{
    static QNBookMarkCacher cacher;
    return cacher;
}

QNBookMarkCacher::QNBookMarkCacher() : m_bookMarks(storedBookMarks()) {}

void forgetGrants()
{
    QNBookMarkCacher &cacher = QNBookMarkCacher::shared();
    const std::lock_guard lock(cacher.m_mutex);
    cacher.m_bookMarks = storedBookMarks();
}

QNBookMarkCacher::BookMarks QNBookMarkCacher::currentBookMarks() const
{
    const std::lock_guard lock(m_mutex);
    return m_bookMarks;
}

void QNBookMarkCacher::loadBookMarks()
{
    const std::lock_guard lock(m_mutex);
    // `keys` returns a separate list, so removing from the map inside the loop does not disturb
    // the iteration.
    for (const QString &path : m_bookMarks.keys()) {
        if (!QFileInfo::exists(path)) {
            qCDebug(lcGrants).noquote() << "The Bookmark target path" << path << "is't exist";
        } else if (!startAccessing(m_bookMarks[path]).value_or(true)) {
            // Reached only when access was refused outright. A bookmark that does not resolve
            // counts as true in the condition above and is kept.
            qCInfo(appLog).noquote() << "Invalid Bookmark:" + path;
            m_bookMarks.remove(path);
        }
    }
    qCInfo(appLog).nospace() << "QNBookMarkCacher loadBookMarks count:" << m_bookMarks.size();
}

bool QNBookMarkCacher::isOnExternalVolume(const QString &path)
{
    return std::ranges::any_of(volumeFolders, [&](const char *folder) { return isWithin(path, folder); });
}

QStringList QNBookMarkCacher::externalVolumeBookMarkPaths() const
{
    QStringList paths = currentBookMarks().keys();
    paths.removeIf([](const QString &path) { return !isOnExternalVolume(path); });
    return paths;
}

// Goes through the grants in path order and stops at the first that covers the path and opens.
// Grants that do not cover it are never started. Here, unlike in `loadBookMarks`, a bookmark that
// does not resolve counts as a failure.
bool QNBookMarkCacher::accessBookMark(const QUrl &url) const
{
    const QString path = pathOf(url);
    const BookMarks bookMarks = currentBookMarks();
    return std::any_of(bookMarks.keyBegin(), bookMarks.keyEnd(), [&](const QString &granted) {
        return isWithin(path, granted) && startAccessing(bookMarks[granted]).value_or(false);
    });
}

void QNBookMarkCacher::store(const QList<QUrl> &urls)
{
    const std::lock_guard lock(m_mutex);
    for (const QUrl &url : urls) {
        const QString path = pathOf(url);
        if (path.isEmpty())
            continue;
        // Comes before the new entry is added, since the search also matches the path itself and
        // would otherwise remove what was just stored.
        removeFirstWithin(path);
        if (const std::optional<QByteArray> data = BookMark::make(path)) {
            qCInfo(appLog).noquote() << "QNBookMarkCacher store bookmark success:" + path;
            m_bookMarks[path] = *data;
            save();
        } else {
            qCInfo(appLog).noquote() << "QNBookMarkCacher store bookmark failed:" + path;
        }
    }
}

void QNBookMarkCacher::removeBookMark(const QString &path)
{
    const std::lock_guard lock(m_mutex);
    m_bookMarks.remove(path);
    save();
}

// Removes at most one grant, the first in path order that is the folder or lies below it. With
// /a/b and /a/c granted, a call for /a removes /a/b. The caller must hold the mutex.
void QNBookMarkCacher::removeFirstWithin(const QString &folder)
{
    const QStringList paths = m_bookMarks.keys();
    const auto first = std::ranges::find_if(paths, [&](const QString &path) { return isWithin(path, folder); });
    if (first != paths.end())
        m_bookMarks.remove(*first);
}

// Replaces the whole setting with the current map, in the form that `storedBookMarks` reads. The
// caller must hold the mutex.
void QNBookMarkCacher::save() const
{
    QJsonObject stored;
    for (const auto [path, data] : m_bookMarks.asKeyValueRange())
        stored[path] = QString::fromLatin1(data.toBase64());
    QNDefaults::set(Settings::bookMarks, stored);
}
