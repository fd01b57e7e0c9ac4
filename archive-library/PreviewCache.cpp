/*
 * Manages one archive's preview folder, whose name derives from the archive path, and a `.source`
 * file beside it that records the fingerprint of the volumes the content came from. Callers go
 * through `prepare` before they fill the folder. A separate set, shared by the whole process,
 * remembers the copies that must stay.
 */
#include "archive-library/PreviewCache.h"

#include "archive-library/QNFileControl.h"
#include "archive-library/QNLAPreviewWrapper.h"
#include "platform/AtomicFile.h"
#include "platform/FileTree.h"

#include <QDir>

#include <mutex>
#include <set>

namespace {

/// Two wrappers may share a cache; one must not drop what the other has just prepared.
std::recursive_mutex mutex;

std::mutex keptCopiesMutex;
std::set<std::string> keptCopies;

} // namespace

PreviewCache::PreviewCache(const QString &archivePath)
    : m_folder(QNFileControl::sharedInstance().tempFilePath + '/' +
               QNLAPreviewWrapper::dataMD5String(archivePath.toUtf8()))
{}

QByteArray PreviewCache::fingerprintOf(const std::vector<std::filesystem::path> &volumes)
{
    QByteArray fingerprint;
    for (const std::filesystem::path &volume : volumes)
        fingerprint += fileVersion(volume);
    return fingerprint;
}

void PreviewCache::dropIfStale(const QByteArray &fingerprint) const
{
    const std::lock_guard lock(mutex);
    QFile recorded(fingerprintPath());
    if (!recorded.open(QFile::ReadOnly) || recorded.readAll() != fingerprint)
        drop();
}

bool PreviewCache::prepare(const QByteArray &fingerprint) const
{
    // The mutex has to be recursive: `dropIfStale` and, through it, `drop` lock it again on this
    // thread.
    const std::lock_guard lock(mutex);
    dropIfStale(fingerprint);
    if (QFile::exists(fingerprintPath()))
        return QDir().mkpath(m_folder);

    // What could not be dropped must not be recorded as fresh.
    return !QFile::exists(m_folder) && QDir().mkpath(m_folder) && replaceFile(fingerprintPath(), fingerprint);
}

void PreviewCache::drop() const
{
    const std::lock_guard lock(mutex);
    // The record goes first. If the folder then resists removal, `prepare` finds no record and
    // refuses the leftovers.
    QNFileControl::deleteFile(fingerprintPath());
    QNFileControl::deleteFile(m_folder);
}

void PreviewCache::keepUntilNextStart(const std::filesystem::path &copy)
{
    const std::lock_guard lock(keptCopiesMutex);
    keptCopies.insert(copy);
}

bool PreviewCache::isKept(const std::filesystem::path &copy)
{
    const std::lock_guard lock(keptCopiesMutex);
    return keptCopies.contains(copy);
}

bool PreviewCache::holdsKeptCopy(const std::filesystem::path &folder)
{
    // With the slash, `/a/b` does not match a copy in `/a/bc`. Paths below the folder sort
    // together from the prefix on, so looking at one is enough.
    const std::string prefix = folder.native() + '/';
    const std::lock_guard lock(keptCopiesMutex);
    const auto next = keptCopies.lower_bound(prefix);
    return next != keptCopies.end() && next->starts_with(prefix);
}

QString PreviewCache::fingerprintPath() const
{
    return m_folder + ".source";
}
