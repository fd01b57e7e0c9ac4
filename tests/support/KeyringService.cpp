/*
 * Runs gnome-keyring-daemon and drives it over D-Bus. The constructor returns only once the
 * service has its name, so calls can follow at once. freeze has to come before
 * waitForCallWhileFrozen; both gather the monitor's output in m_seenWhileFrozen. Once frozen, the
 * daemon answers neither lock nor unlock.
 */
#include "tests/support/KeyringService.h"

#include "tests/support/Support.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <csignal>

namespace {

constexpr auto serviceName = "org.freedesktop.secrets";
constexpr auto serviceInterface = "org.freedesktop.Secret.Service";
constexpr auto loginPassword = "login password";

QDBusObjectPath loginKeyring()
{
    return QDBusObjectPath("/org/freedesktop/secrets/collection/login");
}

// Blocks until the reply, and turns an error or a timeout into an exception.
QVariantList call(const QString &interface, const QString &method, const QVariantList &arguments)
{
    auto message = QDBusMessage::createMethodCall(serviceName, "/org/freedesktop/secrets", interface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(message);
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw std::runtime_error(reply.errorMessage().toStdString());
    return reply.arguments();
}

} // namespace

KeyringService::KeyringService()
{
    m_daemon.start("gnome-keyring-daemon", {"--foreground", "--components=secrets", "--unlock"});
    m_daemon.write(loginPassword);
    // The daemon reads the password up to the end of its input, so the channel has to close.
    m_daemon.closeWriteChannel();
    const QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    if (!bus || !waitUntil([bus] { return bus->isServiceRegistered(serviceName).value(); }))
        throw std::runtime_error("gnome-keyring-daemon did not start");
}

KeyringService::~KeyringService()
{
    m_monitor.kill();
    m_monitor.waitForFinished();
    // SIGKILL also ends a daemon that freeze has stopped; SIGTERM would stay pending.
    m_daemon.kill();
    m_daemon.waitForFinished();
}

void KeyringService::lock()
{
    call(serviceInterface, "Lock", {QVariant::fromValue(QList{loginKeyring()})});
}

void KeyringService::unlock()
{
    // The reply holds the algorithm's output first and the session's path second.
    const QVariant session = call(serviceInterface, "OpenSession", {"plain", QVariant::fromValue(QDBusVariant(""))})[1];
    QDBusArgument secret;
    secret.beginStructure();
    // The order is fixed by the Secret Service: session, parameters, value, content type. A plain
    // session needs no parameters.
    secret << session.value<QDBusObjectPath>() << QByteArray() << QByteArray(loginPassword) << QString("text/plain");
    secret.endStructure();
    call("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface", "UnlockWithMasterPassword",
         {QVariant::fromValue(loginKeyring()), QVariant::fromValue(secret)});
}

void KeyringService::freeze()
{
    m_monitor.start("dbus-monitor", {"--session", QString("type='method_call',destination='%1'").arg(serviceName)});
    // It listens once it has given up its name to become a monitor.
    if (!waitUntil([this] { return m_seenWhileFrozen.append(m_monitor.readAll()).contains("member=NameLost"); }))
        throw std::runtime_error("dbus-monitor did not start");
    // Drops the text read while waiting for the monitor, so that it cannot pass for a later call.
    m_seenWhileFrozen.clear();
    ::kill(pid_t(m_daemon.processId()), SIGSTOP);
}

bool KeyringService::waitForCallWhileFrozen()
{
    return waitUntil([this] { return m_seenWhileFrozen.append(m_monitor.readAll()).contains("method call"); });
}
