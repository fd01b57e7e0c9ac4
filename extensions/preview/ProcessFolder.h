#pragma once

#include <QLockFile>

/// A temporary folder that only this process uses, among those of the other previews that are open. It goes with this
/// object, and making one clears away what earlier processes have left.
class ProcessFolder
{
public:
    explicit ProcessFolder(const QString &parent);
    ~ProcessFolder();

    const QString &path() const { return m_path; }

    /// Leaves the folder for at least an hour after the end, since a file manager may still be copying from it.
    void keep() { m_isKept = true; }

private:
    const QString m_path;
    QLockFile m_lock;
    bool m_isKept = false;
};
