#pragma once

#include "platform/UserNotifications.h"

#include <QDateTime>

#include <memory>

struct QNNotificationContent
{
    QString title;
    QString body;
    /// Invalid: deliver now.
    QDateTime fireDate;
    QString soundName = "dialog-information";
};

enum class QNUserNotificationActionOption { ignore, bringToForground, close };

/// A kind of notification and its buttons; the three lists run side by side.
struct QNUserNotificationCategory
{
    QString categoryIdentifier;
    QStringList actionIdentifiers;
    QStringList actionTitles;
    QList<QNUserNotificationActionOption> actionOptions;
};

/// Tells the user that a job has ended, when that setting is on, with a button that reveals the result.
/// For the main thread.
class NotificationsManager : public QObject
{
    Q_OBJECT

public:
    static NotificationsManager &shared();

    static void showArchiveSuccessNotification(const QString &path);
    static void showArchiveFailedNotification(const QString &path);
    static void showExtractSuccessNotification(const QString &path);
    static void showExtractFailedNotification(const QString &path);

    static void postNotification(const QString &category, const QNNotificationContent &content, const QString &path);

    /// Drops the category's notifications that still wait for their date. Those delivered stay.
    static void removeNotifications(const QString &id);

    /// Null for an unknown one. The titles keep the language of the first call.
    static const QNUserNotificationCategory *categoryNamed(const QString &identifier);

signals:
    /// The user asked to see a result.
    void openMainWindow();

private:
    NotificationsManager() = default;

    void deliver(const UserNotification &notification);
    QList<UserNotification::Button> buttonsFor(const QNUserNotificationCategory &category, const QString &path);

    /// Made for the first notification, so that start-up does not wait for the bus.
    std::unique_ptr<UserNotifications> m_service;
};
