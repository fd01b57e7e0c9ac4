#pragma once

#include <QDBusContext>
#include <QObject>
#include <QUrl>
#include <QVariantMap>

/// Keeps a program to one process in a session, which serves `org.freedesktop.Application` under the program's name.
class SingleInstance : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    enum class Role {
        first,      ///< This process is the one; so is any process without a bus.
        handedOver, ///< The one that runs has taken the request.
        unanswered, ///< Another one runs, but does not answer within 5 s.
    };

    explicit SingleInstance(QString identifier);

    /// Claims the name, or else asks its owner to open the URLs; without any, to come to the front. The startup id is
    /// the one that the desktop gave this process, which Qt takes out of the environment.
    Role start(const QList<QUrl> &urls, const QByteArray &startupId = {});

signals:
    void activationRequested();
    void openRequested(const QList<QUrl> &urls);

public slots:
    Q_SCRIPTABLE void Activate(const QVariantMap &platformData);
    Q_SCRIPTABLE void Open(const QStringList &uris, const QVariantMap &platformData);
    /// The desktop entry declares no actions, so every name is refused.
    Q_SCRIPTABLE void ActivateAction(const QString &actionName, const QVariantList &parameter,
                                     const QVariantMap &platformData);

private:
    QString objectPath() const;
    bool handOver(const QList<QUrl> &urls, const QByteArray &startupId) const;

    QString m_identifier;
};
