#pragma once

#include <QProcess>
#include <QString>

/// GIO's daemon and its bridge to FUSE, as a desktop session runs them, with a mount that the file manager makes
/// itself: a share of the local disk under the scheme "localtest". Needs a session bus.
class FileManagerMount
{
public:
    FileManagerMount();
    ~FileManagerMount();

    /// Where the bridge shows a path of the share.
    QString localPathOf(const QString &path) const { return m_bridge + "/localtest:" + path; }

    /// Whether this machine lets a test use FUSE at all.
    static bool isPossible();

    bool isMounted = false;

private:
    QString m_bridge;
    QProcess m_daemon, m_fuse;
};
