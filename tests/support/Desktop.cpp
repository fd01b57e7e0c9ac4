/*
 * Answers D-Bus calls below /org/freedesktop in place of the desktop's services, and takes over
 * the opening of file and web addresses. A call enters at handleMessage, moves to the object's own
 * thread, and there answer records it and gives the arguments of the reply. OpenedUrls works
 * through QDesktopServices instead and shares nothing with the bus half.
 */
#include "tests/support/Desktop.h"

#include <QDBusMessage>
#include <QDesktopServices>

namespace {

constexpr const char *notificationService = "org.freedesktop.Notifications";
constexpr const char *schemes[] = {"file", "http", "https"};

} // namespace

Desktop::Desktop(Roles roles) : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "desktop"))
{
    // The object is there before the names, so whoever sees a name also finds something behind it.
    m_bus.registerVirtualObject("/org/freedesktop", this, QDBusConnection::SubPath);
    if (roles == Roles::fileManagerAndNotifications)
        m_bus.registerService(notificationService);
    m_bus.registerService("org.freedesktop.FileManager1");
}

Desktop::~Desktop()
{
    m_bus.unregisterObject("/org/freedesktop", QDBusConnection::UnregisterTree);
    QDBusConnection::disconnectFromBus(m_bus.name());
}

void Desktop::invoke(int notification, const QString &actionKey)
{
    // Ids are the index plus one, as answer gives them out: the first notification, at index 0,
    // has id 1.
    m_bus.send(QDBusMessage::createSignal("/org/freedesktop/Notifications", notificationService, "ActionInvoked")
               << uint(notification + 1) << actionKey);
}

bool Desktop::handleMessage(const QDBusMessage &call, const QDBusConnection &)
{
    // Qt may call this on its own thread.
    return QMetaObject::invokeMethod(this, [this, call] { m_bus.send(call.createReply(answer(call))); });
}

QVariantList Desktop::answer(const QDBusMessage &call)
{
    const QVariantList arguments = call.arguments();
    if (call.member() == "GetCapabilities")
        return {QStringList{"actions", "body", "body-markup"}};
    if (call.member() == "Notify" && call.signature() == "susssasa{sv}i") {
        notifications.append({arguments[3].toString(), arguments[4].toString(), arguments[5].toStringList()});
        return {uint(notifications.size())};
    }
    if (call.member() == "ShowItems" && call.signature() == "ass") {
        for (const QString &uri : arguments[0].toStringList())
            revealed << QUrl(uri, QUrl::StrictMode).toLocalFile();
    }
    // ShowItems and unknown methods get an empty reply, not an error.
    return {};
}

OpenedUrls::OpenedUrls()
{
    for (const char *scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, this, "record");
}

OpenedUrls::~OpenedUrls()
{
    for (const char *scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}
