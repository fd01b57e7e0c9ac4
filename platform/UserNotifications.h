#pragma once

#include <QHash>
#include <QObject>

#include <functional>

struct UserNotification
{
    struct Button
    {
        QString title;
        /// May be empty: every button dismisses the notification.
        std::function<void()> action;
    };

    /// The application's desktop-entry id, which is also the name of its icon.
    QString application;
    QString title;
    /// Plain text.
    QString body;
    /// A name from the desktop's sound theme.
    QString soundName;
    QList<Button> buttons;
};

/// Shows notifications through the desktop's notification service, if there is one. Nothing here waits for it.
class UserNotifications : public QObject
{
    Q_OBJECT

public:
    UserNotifications();

    void deliver(const UserNotification &notification);

private slots:
    void runAction(uint id, const QString &actionKey);
    void forget(uint id);

private:
    void send(const UserNotification &notification, bool readsMarkup);

    QHash<uint, QList<UserNotification::Button>> m_buttonsOnScreen;
};
