#include "platform/AtomicFile.h"

#include <QDebug>
#include <QDir>
#include <QSaveFile>

bool replaceFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (file.open(QFile::WriteOnly)) {
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // In Qt 6.4 the commit overlooks a failure of its own flush, and would put a truncated file in place.
        if (file.write(content) == content.size() && file.flush() && file.commit())
            return true;
    }
    qWarning() << "Cannot write" << path << file.errorString();
    return false;
}
