#include "platform/SingleInstance.h"

#include "platform/RunningApplications.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {

// Under Wayland a window comes to the front only with the token of the click that asked for it. Qt looks for that in
// the environment.
constexpr const char *tokenVariable = "XDG_ACTIVATION_TOKEN";
constexpr const char *tokenKey = "activation-token";

void adoptActivationToken(const QVariantMap &platformData)
{
    if (const QString token = platformData.value(tokenKey).toString(); !token.isEmpty())
        qputenv(tokenVariable, token.toUtf8());
}

} // namespace

SingleInstance::SingleInstance(QString identifier) : m_identifier(std::move(identifier)) {}

SingleInstance::Role SingleInstance::start(const QList<QUrl> &urls)
{
    // Before the name, so that no request finds the name without the object.
    QDBusConnection::sessionBus().registerObject(objectPath(), this, QDBusConnection::ExportScriptableSlots);
    if (RunningApplications::claim(m_identifier))
        return Role::first;
    if (handOver(urls))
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

QString SingleInstance::objectPath() const
{
    return '/' + QString(m_identifier).replace('.', '/');
}

bool SingleInstance::handOver(const QList<QUrl> &urls) const
{
    auto call = QDBusMessage::createMethodCall(m_identifier, objectPath(), "org.freedesktop.Application",
                                               urls.isEmpty() ? "Activate" : "Open");
    if (!urls.isEmpty())
        call << QUrl::toStringList(urls, QUrl::FullyEncoded);
    call << QVariantMap{{tokenKey, qEnvironmentVariable(tokenVariable)}};
    return QDBusConnection::sessionBus().call(call).type() == QDBusMessage::ReplyMessage;
}
