/*
 * Starts gvfsd, has gio mount the share, then starts the FUSE bridge and waits until gio reports a
 * local path for the share. The destructor takes it down in reverse: the FUSE mount, the bridge,
 * the daemon.
 */
#include "tests/support/FileManagerMount.h"

#include "tests/support/Support.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool hasLocalPath(const QString &uri)
{
    QProcess info;
    info.start("gio", {"info", uri});
    return info.waitForFinished() && info.readAllStandardOutput().contains("local path:");
}

} // namespace

FileManagerMount::FileManagerMount() : m_bridge(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/gvfs")
{
    QDir().mkpath(m_bridge);
    for (QProcess *process : {&m_daemon, &m_fuse})
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_daemon.start("/usr/libexec/gvfsd", {"--no-fuse"});
    // The daemon takes its name on the bus in its own time, and the bridge must find it there.
    isMounted = waitUntil([] { return QProcess::execute("gio", {"mount", "localtest:///"}) == 0; });
    m_fuse.start("/usr/libexec/gvfsd-fuse", {m_bridge, "-f"});
    // If the first mount failed, this skips the second wait and isMounted stays false.
    isMounted = isMounted && waitUntil([] { return hasLocalPath("localtest:///"); });
}

FileManagerMount::~FileManagerMount()
{
    // The lazy unmount detaches the folder even while something still has it open.
    QProcess::execute("fusermount3", {"-u", "-z", m_bridge});
    for (QProcess *process : {&m_fuse, &m_daemon}) {
        process->terminate();
        process->waitForFinished();
    }
}

bool FileManagerMount::isPossible()
{
    return QFileInfo("/dev/fuse").isWritable();
}
