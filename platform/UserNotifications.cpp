/*
 * Sends notifications over the session bus and runs the action of the button that the user
 * presses. Delivery takes two asynchronous calls: GetCapabilities tells whether the body needs
 * escaping, then Notify returns the id under which the buttons are kept. The service's signals
 * carry that id back, and either a press or a closing drops the entry.
 */
#include "platform/UserNotifications.h"

#include "platform/BusCall.h"
#include "platform/Localization.h"

#include <QDBusConnection>
#include <QDBusReply>

namespace {

constexpr const char *service = "org.freedesktop.Notifications";
constexpr const char *servicePath = "/org/freedesktop/Notifications";

QDBusMessage serviceCall(const QString &method)
{
    return QDBusMessage::createMethodCall(service, servicePath, service, method);
}

} // namespace

UserNotifications::UserNotifications()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(service, servicePath, service, "ActionInvoked", this, SLOT(runAction(uint, QString)));
    bus.connect(service, servicePath, service, "NotificationClosed", this, SLOT(forget(uint)));
}

void UserNotifications::deliver(const UserNotification &notification)
{
    // An error reply, as when no service runs, ends the delivery without a notification.
    callOnBus(serviceCall("GetCapabilities"), this, [this, notification](const QDBusReply<QStringList> &capabilities) {
        if (capabilities.isValid())
            send(notification, capabilities.value().contains("body-markup"));
    });
}

void UserNotifications::send(const UserNotification &notification, bool readsMarkup)
{
    // A button's key is its index.
    QStringList actions;
    // Keys and titles alternate: buttons "Open" and "Later" become 0, Open, 1, Later.
    for (qsizetype index = 0; index < notification.buttons.size(); ++index)
        actions << QString::number(index) << notification.buttons[index].title;
    const QVariantMap hints = {{"desktop-entry", notification.application}, {"sound-name", notification.soundName}};
    constexpr uint replacesNone = 0;
    constexpr int defaultTimeout = -1;

    QDBusMessage call = serviceCall("Notify");
    call << Localization::applicationName() << replacesNone << notification.application << notification.title
         << (readsMarkup ? notification.body.toHtmlEscaped() : notification.body) << actions << hints << defaultTimeout;
    callOnBus(call, this, [this, buttons = notification.buttons](const QDBusReply<uint> &id) {
        if (id.isValid())
            m_buttonsOnScreen.insert(id, buttons);
    });
}

void UserNotifications::runAction(uint id, const QString &actionKey)
{
    bool isButton = false;
    const int index = actionKey.toInt(&isButton);
    // The service may broadcast this signal for other programs' notifications too, and keys such
    // as "default" are not numbers.
    if (!isButton || !m_buttonsOnScreen.contains(id))
        return;
    // take() removes the entry first, so a second press does nothing; an index out of range yields
    // a button with no action.
    const auto action = m_buttonsOnScreen.take(id).value(index).action;
    // Not every service takes a notification down when a button is pressed.
    QDBusConnection::sessionBus().send(serviceCall("CloseNotification") << id);
    if (action)
        action();
}

void UserNotifications::forget(uint id)
{
    m_buttonsOnScreen.remove(id);
}
