#pragma once

#include "controls/Popover.h"

#include <QMenu>
#include <QSystemTrayIcon>

class PopoverContent;

/// The icon in the status area with its menu and its popover, and the download monitor that speaks through them.
/// The monitor and the popover also work on a desktop without a status area.
class StatusItem : public QSystemTrayIcon
{
    Q_OBJECT

public:
    explicit StatusItem(QWidget &mainWindow);
    ~StatusItem() override;

    /// Does nothing unless watching is on and a folder is set.
    void startDownloadMonitor();
    void stopDownloadMonitor();

signals:
    void openMainWindow();

private:
    void buildMenu();
    void handleClick(ActivationReason reason);
    void togglePopover();
    void showPopover(PopoverContent *content);

    void enableDownloadMonitor(bool isOn);
    void handleNewArchiveFile(const QStringList &paths);

    QWidget &m_mainWindow;
    QMenu m_menu;
    Popover m_popover{nullptr, Popover::Behavior::ApplicationDefined};
    QMetaObject::Connection m_newArchiveObserver;
};
