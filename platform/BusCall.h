#pragma once

#include <QDBusMessage>

#include <functional>

// Calls on the session bus. Without a bus the reply is an error message.

/// Returns at once. `handleReply` runs on the owner's thread, unless the owner has gone.
void callOnBus(const QDBusMessage &call, QObject *owner, std::function<void(const QDBusMessage &reply)> handleReply);

/// Calls a method of the bus itself, which answers without delay, and waits for the reply.
QDBusMessage askBusDaemon(const QString &method, const QVariantList &arguments = {});
