/*
 * Sends messages over the session bus, either without waiting and with a callback, or blocking for
 * a limited time.
 */
#include "platform/BusCall.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>

void callOnBus(const QDBusMessage &call, QObject *owner, std::function<void(const QDBusMessage &)> handleReply)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // A call on a bus that is not connected would never finish.
    const QDBusPendingCall pending =
        bus.isConnected() ? bus.asyncCall(call)
                          : QDBusPendingCall::fromError(QDBusError(QDBusError::Disconnected, "No session bus"));
    // The owner is the parent, so if it is destroyed first the watcher goes too and the callback
    // is never run.
    auto *watcher = new QDBusPendingCallWatcher(pending, owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner,
                     [watcher, handleReply = std::move(handleReply)] {
                         // Deleted later because the watcher is still emitting this signal, and
                         // its reply is read next.
                         watcher->deleteLater();
                         handleReply(watcher->reply());
                     });
}

QDBusMessage askBusDaemon(const QString &method, const QVariantList &arguments)
{
    constexpr int limitMs = 5000;
    auto call =
        QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method);
    call.setArguments(arguments);
    // Blocks the calling thread for up to five seconds; a timeout comes back as an error message.
    return QDBusConnection::sessionBus().call(call, QDBus::Block, limitMs);
}
