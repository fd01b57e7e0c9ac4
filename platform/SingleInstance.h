#pragma once

#include <QObject>
#include <QUrl>
#include <QVariantMap>

/// Keeps a program to one process in a session, which serves `org.freedesktop.Application` under the program's name.
class SingleInstance : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    enum class Role {
        first,      ///< This process is the one; so is any process without a bus.
        handedOver, ///< The one that runs has taken the request.
        unanswered, ///< Another one runs, but does not answer.
    };

    explicit SingleInstance(QString identifier);

    /// Claims the name, or else asks its owner to open the URLs; without any, to come to the front.
    Role start(const QList<QUrl> &urls);

signals:
    void activationRequested();
    void openRequested(const QList<QUrl> &urls);

public slots:
    Q_SCRIPTABLE void Activate(const QVariantMap &platformData);
    Q_SCRIPTABLE void Open(const QStringList &uris, const QVariantMap &platformData);

private:
    QString objectPath() const;
    bool handOver(const QList<QUrl> &urls) const;

    QString m_identifier;
};
