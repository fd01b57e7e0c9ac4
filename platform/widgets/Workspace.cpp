/*
 * Asks the desktop to show or open local files, over D-Bus for selecting an item and through Qt
 * for the rest.
 */
#include "platform/widgets/Workspace.h"

#include "platform/BusCall.h"
#include "platform/widgets/Attention.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

void Workspace::reveal(const QString &path)
{
    // Cleaning drops a trailing slash; without that, the parent of "/a/b/" would come out as
    // "/a/b" and not "/a".
    const QFileInfo item(QDir::cleanPath(path));
    noteFileManagerComing();
    auto call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                               "org.freedesktop.FileManager1", "ShowItems");
    const QString startupId;
    call << QStringList{QUrl::fromLocalFile(item.absoluteFilePath()).toEncoded()} << startupId;
    // The reply comes after this function has returned, so the folder is captured by value.
    callOnBus(call, qApp, [folder = item.absolutePath()](const QDBusMessage &reply) {
        if (reply.type() != QDBusMessage::ReplyMessage)
            open(folder);
    });
}

bool Workspace::open(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
