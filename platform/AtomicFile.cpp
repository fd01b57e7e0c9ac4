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
        if (file.write(content) == content.size() && file.commit())
            return true;
    }
    qWarning() << "Cannot write" << path << file.errorString();
    return false;
}
