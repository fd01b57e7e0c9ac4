#pragma once

#include <QObject>
#include <QStringList>

/// What the parts of the application tell each other without knowing each other. Post from any thread with
/// `emit NotificationCenter::shared().ServerConfigLoaded()`; an observer is called on its own thread.
class NotificationCenter : public QObject
{
    Q_OBJECT

public:
    static NotificationCenter &shared();

signals:
    /// Files to open are waiting in `QNDefaults::openedFileURLs`.
    void kNotificationGlobalOpen();
    void kNotificationGlobalOpenAndExtract(const QStringList &files);
    void SavedNewPasswordToNoteNotification();
    void QNMonitorDownloadsNewArchiveFile(const QStringList &paths);
    void QNMonitorStatusChanged();
    void QNMonitorFolderChanged();
    /// The download monitor is to start afresh, if the settings allow.
    void downloadMonitorRequested();
    /// `Settings::enableHideDockerIcon` has been changed.
    void hideAppIconChanged();
    void ServerConfigLoaded();
    void refreshiPhoneInstalledStatus();

private:
    NotificationCenter() = default;
};
