#include "platform/DistributedNotification.h"

#include "platform/BusCall.h"

#include <QDBusConnection>

namespace {

constexpr const char *busPath = "/com/dorvane/Notifications";
constexpr const char *busInterface = "com.dorvane.Notifications";
constexpr const char *busSignal = "Posted";

/// Qt sends from a thread of its own. The bus answers in order, so a reply shows that it has all that went before.
bool flushBus()
{
    return askBusDaemon("GetId").type() == QDBusMessage::ReplyMessage;
}

} // namespace

bool DistributedNotification::post(const QString &name, const QString &object)
{
    return QDBusConnection::sessionBus().send(QDBusMessage::createSignal(busPath, busInterface, busSignal)
                                              << name << object) &&
           flushBus();
}

DistributedNotification::DistributedNotification(const QString &name, const QString &object, QObject *parent)
    : QObject(parent)
{
    if (QDBusConnection::sessionBus().connect({}, busPath, busInterface, busSignal, {name, object}, "ss", this,
                                              SIGNAL(received())))
        flushBus();
}
