#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QUrl>

/// Plays the file manager and the notification service on the test's `SessionBus`, and records what it is asked.
class Desktop : public QDBusVirtualObject
{
public:
    struct Notification
    {
        QString title;
        QString body;
        /// Key and title of each button, in turn.
        QStringList actions;
    };

    /// Leave the notifications to a real service that the test starts.
    enum class Roles { fileManagerAndNotifications, fileManagerOnly };

    explicit Desktop(Roles roles = Roles::fileManagerAndNotifications);
    ~Desktop() override;

    QStringList revealed;
    QList<Notification> notifications;

    /// Reports a click with this action key on the notification at this index.
    void invoke(int notification, const QString &actionKey);

private:
    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &call, const QDBusConnection &) override;
    QVariantList answer(const QDBusMessage &call);

    QDBusConnection m_bus;
};

/// Catches the files and web addresses that this process would open in other programs.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    OpenedUrls();
    ~OpenedUrls() override;

    QList<QUrl> urls;

private slots:
    void record(const QUrl &url) { urls << url; }
};
