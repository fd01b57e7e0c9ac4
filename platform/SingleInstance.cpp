#include "platform/SingleInstance.h"

#include "platform/RunningApplications.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

namespace {

// A window comes to the front only with the token of the click that asked for it. Qt looks for a Wayland token in the
// environment; the X11 one goes there too, for the window that comes to the front next.
constexpr const char *tokenVariable = "XDG_ACTIVATION_TOKEN";
constexpr const char *startupIdVariable = "DESKTOP_STARTUP_ID";
constexpr const char *tokenKey = "activation-token";
// GLib sends this one alone on Debian 12, where it serves as a Wayland token too.
constexpr const char *startupIdKey = "desktop-startup-id";

void adoptActivationToken(const QVariantMap &platformData)
{
    const QByteArray token = platformData.value(tokenKey).toString().toUtf8();
    const QByteArray startupId = platformData.value(startupIdKey).toString().toUtf8();
    if (!token.isEmpty() || !startupId.isEmpty())
        qputenv(tokenVariable, token.isEmpty() ? startupId : token);
    if (!startupId.isEmpty())
        qputenv(startupIdVariable, startupId);
}

} // namespace

SingleInstance::SingleInstance(QString identifier) : m_identifier(std::move(identifier)) {}

SingleInstance::Role SingleInstance::start(const QList<QUrl> &urls, const QByteArray &startupId)
{
    // Before the name, so that no request finds the name without the object.
    QDBusConnection::sessionBus().registerObject(objectPath(), this, QDBusConnection::ExportScriptableSlots);
    if (RunningApplications::claim(m_identifier))
        return Role::first;
    if (handOver(urls, startupId))
        return Role::handedOver;
    // The other one may have been on its way out.
    return RunningApplications::claim(m_identifier) ? Role::first : Role::unanswered;
}

void SingleInstance::Activate(const QVariantMap &platformData)
{
    adoptActivationToken(platformData);
    emit activationRequested();
}

void SingleInstance::Open(const QStringList &uris, const QVariantMap &platformData)
{
    adoptActivationToken(platformData);
    emit openRequested(QUrl::fromStringList(uris));
}

void SingleInstance::ActivateAction(const QString &actionName, const QVariantList &, const QVariantMap &)
{
    sendErrorReply(QDBusError::InvalidArgs, "No action " + actionName);
}

QString SingleInstance::objectPath() const
{
    return '/' + QString(m_identifier).replace('.', '/');
}

bool SingleInstance::handOver(const QList<QUrl> &urls, const QByteArray &startupId) const
{
    auto call = QDBusMessage::createMethodCall(m_identifier, objectPath(), "org.freedesktop.Application",
                                               urls.isEmpty() ? "Activate" : "Open");
    if (!urls.isEmpty())
        call << QUrl::toStringList(urls, QUrl::FullyEncoded);
    QVariantMap platformData;
    if (const QString token = qEnvironmentVariable(tokenVariable); !token.isEmpty())
        platformData.insert(tokenKey, token);
    if (!startupId.isEmpty())
        platformData.insert(startupIdKey, QString::fromUtf8(startupId));
    call << platformData;
    // Far less than the bus's own timeout: whoever started it waits in front of nothing meanwhile.
    constexpr int answerTime = 5000;
    return QDBusConnection::sessionBus().call(call, QDBus::Block, answerTime).type() == QDBusMessage::ReplyMessage;
}
