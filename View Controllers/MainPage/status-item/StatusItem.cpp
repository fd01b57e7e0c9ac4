/*
 * Runs the status icon, its menu and its popover, and starts and stops the shared download
 * monitor. The settings are the common state: the menu writes them, and the monitor and the
 * popover read them afresh before they act. A new archive or a missing folder grant leads to a
 * prompt in the popover, whose signals close it or open the main window. A folder chosen in the
 * setup prompt comes back through the notification centre and starts the monitor.
 */
#include "View Controllers/MainPage/status-item/StatusItem.h"

#include "Common/grants/QNBookMarkCacher.h"
#include "Common/monitor/QNMonitorDownloads.h"
#include "Common/notifications/NotificationCenter.h"
#include "Common/settings/QNDefaults.h"
#include "Common/utilities/LoginHelper.h"
#include "View Controllers/MainPage/status-item/QNAutoExtractViewController.h"
#include "View Controllers/MainPage/status-item/QNMonitorSetupViewController.h"

#include <QGuiApplication>

namespace {

bool isMonitoringOn()
{
    return QNDefaults::value(Settings::monitorDownloadFolder);
}

// A stored path alone is not enough; the grant for it must also still work. Without either,
// togglePopover offers the setup prompt.
bool hasDownloadFolderAccess()
{
    const QString folder = QNDefaults::value(Settings::downloadFolder);
    return !folder.isEmpty() && QNBookMarkCacher::shared().accessBookMark(QUrl::fromLocalFile(folder));
}

void AddAutoLogin(bool isOn)
{
    QNDefaults::set(Settings::enableAutoLaunch, isOn);
    setLoginHelperEnabled(isOn);
}

/// A menu item that shows the setting as it is whenever the menu opens.
QAction *addSwitch(QMenu &menu, TextKey title, Setting<bool> setting)
{
    QAction *item = menu.addAction(localized(title));
    item->setCheckable(true);
    const auto showSetting = [item, setting] { item->setChecked(QNDefaults::value(setting)); };
    showSetting();
    // Refreshing the check mark cannot set off the item's action: setChecked emits toggled, while
    // buildMenu connects to triggered, which only the user's choice emits.
    QObject::connect(&menu, &QMenu::aboutToShow, item, showSetting);
    return item;
}

} // namespace

StatusItem::StatusItem(QWidget &mainWindow) : m_mainWindow(mainWindow)
{
    setIcon(QIcon(":/images/statusBarIcon.svg"));
    setToolTip(Localization::applicationName());
    buildMenu();
    setContextMenu(&m_menu);

    connect(this, &QSystemTrayIcon::activated, this, &StatusItem::handleClick);
    connect(&NotificationCenter::shared(), &NotificationCenter::downloadMonitorRequested, this,
            &StatusItem::startDownloadMonitor);
}

StatusItem::~StatusItem()
{
    // The monitor is shared and does not belong to this object, so it would otherwise keep running
    // after the icon has gone.
    stopDownloadMonitor();
}

void StatusItem::buildMenu()
{
    connect(addSwitch(m_menu, "AppDelegate.Status.Menu.MonitorDownload"_key, Settings::monitorDownloadFolder),
            &QAction::triggered, this, &StatusItem::enableDownloadMonitor);
    connect(addSwitch(m_menu, "AppDelegate.Status.Menu.AddAutoLogin"_key, Settings::enableAutoLaunch),
            &QAction::triggered, this, AddAutoLogin);
    m_menu.addSeparator();
    m_menu.addAction(localized("AppDelegate.Status.Menu.Open"_key), this, &StatusItem::openMainWindow);
    m_menu.addAction(localized("AppDelegate.Status.Menu.Quit"_key), this, [] { QCoreApplication::exit(); });
}

// A plain click opens the menu, and the popover has its turn once the menu has closed. While the
// menu is open, further clicks are ignored, so no second connection piles up and toggles the
// popover twice.
void StatusItem::handleClick(ActivationReason reason)
{
    // For a right click the desktop shows the menu itself.
    if (reason == Context)
        m_popover.close();
    // Double and middle clicks end here, as does a right click once it has closed the popover.
    if (reason != Trigger)
        return;

    // Wayland lets a program open a menu only from one of its windows.
    if (QGuiApplication::platformName().startsWith("wayland")) {
        emit openMainWindow();
        togglePopover();
    } else if (!m_menu.isVisible()) {
        // Queued, since the menu hides before the chosen item acts.
        connect(&m_menu, &QMenu::aboutToHide, this, &StatusItem::togglePopover,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        m_menu.popup(QCursor::pos());
    }
}

// Closes an open popover. Otherwise only the setup prompt can appear, and only while watching is
// on without access to a folder; in other cases nothing happens.
void StatusItem::togglePopover()
{
    if (m_popover.isVisible())
        m_popover.close();
    else if (isMonitoringOn() && !hasDownloadFolderAccess())
        showPopover(new QNMonitorSetupViewController(m_mainWindow));
}

void StatusItem::showPopover(PopoverContent *content)
{
    connect(content, &PopoverContent::closePopover, &m_popover, &QWidget::close);
    connect(content, &PopoverContent::openMainWindow, this, &StatusItem::openMainWindow);
    m_popover.setContent(content);
    // Without a status area there is no icon to point at, so the popover gets an empty rectangle.
    m_popover.showAt(isSystemTrayAvailable() ? geometry() : QRect());
    // Not a button, which a key meant for another program could press.
    content->setFocus();
    m_popover.activateWindow();
}

void StatusItem::enableDownloadMonitor(bool isOn)
{
    // Stored first, because startDownloadMonitor reads the setting and would return at once.
    // Switching off only stores and announces the change here; handleNewArchiveFile tests the
    // setting again and then shows no prompt.
    QNDefaults::set(Settings::monitorDownloadFolder, isOn);
    if (isOn && hasDownloadFolderAccess())
        startDownloadMonitor();
    emit NotificationCenter::shared().QNMonitorStatusChanged();
}

void StatusItem::startDownloadMonitor()
{
    if (!isMonitoringOn() || QNDefaults::value(Settings::downloadFolder).isEmpty())
        return;
    QNMonitorDownloads::shared().startMonitoring();
    // This method can run repeatedly, from the menu and from the notification centre. Dropping the
    // earlier connection keeps it to one prompt for each report.
    disconnect(m_newArchiveObserver);
    m_newArchiveObserver = connect(&NotificationCenter::shared(), &NotificationCenter::QNMonitorDownloadsNewArchiveFile,
                                   this, &StatusItem::handleNewArchiveFile);
}

void StatusItem::stopDownloadMonitor()
{
    QNMonitorDownloads::shared().stopMonitoring();
    // Does no harm when nothing is connected, so stopping twice or before any start is fine.
    disconnect(m_newArchiveObserver);
}

void StatusItem::handleNewArchiveFile(const QStringList &paths)
{
    // One prompt stands for the whole report: of three paths, only the first is offered.
    if (!paths.isEmpty() && isMonitoringOn())
        showPopover(new QNAutoExtractViewController(paths.first()));
}
