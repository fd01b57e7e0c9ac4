/*
 * Records a path with its device and inode as compact JSON, and later turns the record back into a
 * path.
 */
#include "platform/BookMark.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<QByteArray> BookMark::make(const QString &path)
{
    struct stat status = {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    // The identity is text, since a JSON number may lose digits of a large inode.
    const QJsonObject record{{"path", path}, {"identity", QString("%1:%2").arg(status.st_dev).arg(status.st_ino)}};
    return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

std::optional<QString> BookMark::resolve(const QByteArray &bookMark)
{
    const QString path = QJsonDocument::fromJson(bookMark)["path"].toString();
    return QFileInfo::exists(path) ? std::optional(path) : std::nullopt;
}

bool BookMark::startAccessing(const QString &path)
{
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    const int descriptor = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    return descriptor >= 0 && close(descriptor) == 0;
}
