#include "extensions/preview/ProcessFolder.h"

#include "archive-library/Dispatch.h"
#include "platform/FileTree.h"

#include <QDir>
#include <QUuid>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

QString lockPathOf(const QString &folder)
{
    return folder + "/in-use.lock";
}

bool isAbandoned(const fs::path &folder)
{
    // The wait also covers a folder whose process has not locked it yet.
    std::error_code error;
    if (fs::last_write_time(folder, error) + 1h > fs::file_time_type::clock::now() || error)
        return false;
    QLockFile lock(lockPathOf(fromPath(folder)));
    lock.setStaleLockTime(0);
    return lock.tryLock();
}

} // namespace

ProcessFolder::ProcessFolder(const QString &parent)
    : m_path(parent + '/' + QUuid::createUuid().toString(QUuid::Id128)), m_lock(lockPathOf(m_path))
{
    QDir().mkpath(m_path);
    m_lock.tryLock();
    dispatchInBackground([folders = itemsIn(toPath(parent))] {
        for (const fs::path &folder : folders) {
            if (isAbandoned(folder))
                removeTree(folder);
        }
    });
}

ProcessFolder::~ProcessFolder()
{
    // Removing the lock dates the folder, which starts its hour.
    m_lock.unlock();
    if (!m_isKept)
        removeTree(toPath(m_path));
}
