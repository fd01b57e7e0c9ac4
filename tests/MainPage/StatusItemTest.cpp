/*
 * Drives the tray item as a user would: a click signal opens its menu, a key chooses an entry, and
 * the popovers that follow are found as windows and answered through their buttons. Archives that
 * the download monitor would report are announced by emitting the notification directly. The
 * effects are read from the settings, the monitor, the recorded usage events and the spied
 * signals. The watch and login entries are switches, so what a choice does depends on the choices
 * and settings before it.
 */
#include "View Controllers/MainPage/status-item/StatusItem.h"

#include "Common/grants/QNBookMarkCacher.h"
#include "Common/monitor/QNMonitorDownloads.h"
#include "Common/notifications/NotificationCenter.h"
#include "Common/settings/QNDefaults.h"
#include "platform/Usage.h"
#include "tests/support/Files.h"
#include "tests/support/Input.h"
#include "tests/support/Support.h"

#include <QFileDialog>
#include <QScreen>
#include <QSignalSpy>

namespace {

class StatusItemTest : public testing::Test
{
protected:
    /// A left click, and then the menu's item with this title, or none.
    void clickAndChoose(const char *title = nullptr)
    {
        // The signal is emitted by hand, so the test needs no real icon in a status area.
        emit m_item.activated(QSystemTrayIcon::Trigger);
        auto &menu = waitForWindow<QMenu>();
        for (QAction *action : menu.actions()) {
            if (title && action->text() == title)
                menu.setActiveAction(action);
        }
        // Return triggers the entry made active above, and Escape closes the menu without a
        // choice.
        pressIn(menu, title ? Qt::Key_Return : Qt::Key_Escape);
        // Whatever the choice has queued must run before the caller looks for a window.
        QCoreApplication::processEvents();
    }

    void startWatching()
    {
        // The folder, its stored grant and the setting must be in place before the click.
        // Otherwise the choice would lead to the grant view, as in the first test, and not
        // straight to watching.
        const QString folder = makeFolder("Downloads");
        QNBookMarkCacher::shared().store({QUrl::fromLocalFile(folder)});
        QNDefaults::set(Settings::downloadFolder, folder);
        clickAndChoose("Watch the Download Folder");
        // A failed assertion here leaves this helper but not the test that called it.
        ASSERT_TRUE(waitUntil([] { return QNMonitorDownloads::shared().isWatching(); }));
    }

    static void announce(const QStringList &paths)
    {
        // The paths need not exist, because the prompt works with the announced strings.
        emit NotificationCenter::shared().QNMonitorDownloadsNewArchiveFile(paths);
    }

    // Declared before the item, which is built with a reference to it and so must also be
    // destroyed first.
    QWidget m_mainWindow;
    StatusItem m_item{m_mainWindow};
};

} // namespace

TEST_F(StatusItemTest, WatchingWithoutAFolderLeadsThroughTheGrantViewToAWatchedFolder)
{
    // As long as watching is off, a plain click brings the menu and no popover.
    clickAndChoose();
    EXPECT_FALSE(visibleWindow<Popover>());

    // The spies start before the choice, so the counts below cover the whole way: one change of
    // status and one change of folder.
    const QSignalSpy statusChanges(&NotificationCenter::shared(), &NotificationCenter::QNMonitorStatusChanged);
    const QSignalSpy folderChanges(&NotificationCenter::shared(), &NotificationCenter::QNMonitorFolderChanged);
    clickAndChoose("Watch the Download Folder");
    Popover &grant = waitForWindow<Popover>();
    // Without a status area there is no icon to point at.
    const QRect screen = grant.screen()->availableGeometry();
    EXPECT_EQ(grant.geometry().top(), screen.top());
    EXPECT_NEAR(grant.geometry().right(), screen.right(), 4);
    clickButton(grant, "QNMonitorSetupViewController.okButton"_key);
    EXPECT_FALSE(visibleWindow<Popover>());

    chooseInFolderPanel(makeFolder("Incoming"));
    EXPECT_EQ(QNDefaults::value(Settings::downloadFolder), homePath("Incoming"));
    EXPECT_TRUE(waitUntil([] { return QNMonitorDownloads::shared().isWatching(); }));
    EXPECT_EQ(statusChanges.size(), 1);
    EXPECT_EQ(folderChanges.size(), 1);
}

TEST_F(StatusItemTest, TheGrantViewOnlyClosesWhenAPanelIsOpenOrWatchingHasBeenSwitchedOff)
{
    clickAndChoose("Watch the Download Folder");
    // An open file dialog of the main window, which the button of the grant view has to respect by
    // not opening a second one.
    QFileDialog addPanel(&m_mainWindow);
    addPanel.show();
    clickButton(waitForWindow<Popover>(), "QNMonitorSetupViewController.okButton"_key);
    addPanel.close();

    clickAndChoose();
    // The setting changes while the view is up, so its button must look at the setting as it is
    // when pressed.
    QNDefaults::set(Settings::monitorDownloadFolder, false);
    clickButton(waitForWindow<Popover>(), "QNMonitorSetupViewController.okButton"_key);
    EXPECT_FALSE(visibleWindow<Popover>());
    // The one dialog found is addPanel itself, closed but still a child, so neither press has
    // created a folder panel.
    EXPECT_EQ(m_mainWindow.findChildren<QFileDialog *>().size(), 1);
}

TEST_F(StatusItemTest, ThePromptHandsOnTheFirstPathOfTheLatestAnnouncementHoweverOftenTheMonitorStarted)
{
    startWatching();
    // The monitor already runs. Were this second start to connect the announcement again, two
    // announcements would be recorded as more than two prompts.
    m_item.startDownloadMonitor();
    announce({"/a.zip"});
    announce({"/b.zip", "/c.zip"});
    EXPECT_EQ(Usage::recordedEvents().count("QNAutoExtractViewController popup"), 2);

    const QSignalSpy requests(&NotificationCenter::shared(), &NotificationCenter::kNotificationGlobalOpenAndExtract);
    const QSignalSpy openings(&m_item, &StatusItem::openMainWindow);
    clickButton(waitForWindow<Popover>(), "QNAutoExtractViewController.Input.Extract"_key);
    ASSERT_EQ(requests.size(), 1);
    // The later announcement replaces the earlier one, so "/a.zip" is gone, and of "/b.zip" and
    // "/c.zip" the first is handed on.
    EXPECT_EQ(requests[0][0].toStringList(), QStringList{"/b.zip"});
    EXPECT_EQ(openings.size(), 1);
    EXPECT_FALSE(visibleWindow<Popover>());
    EXPECT_EQ(Usage::recordedEvents().count("Auto Extract Monitorred Folder"), 1);
}

TEST_F(StatusItemTest, EitherClickClosesThePromptAndNoneComesWhilePausedOrSwitchedOff)
{
    startWatching();
    announce({"/a.zip"});
    // Context is the right click, Trigger in the helper the left one.
    emit m_item.activated(QSystemTrayIcon::Context);
    EXPECT_FALSE(visibleWindow<Popover>());
    announce({"/a.zip"});
    clickAndChoose();
    EXPECT_FALSE(visibleWindow<Popover>());

    m_item.stopDownloadMonitor();
    announce({"/paused.zip"});
    EXPECT_FALSE(visibleWindow<Popover>());

    m_item.startDownloadMonitor();
    // Watching is on at this point, so choosing the entry again switches it off, although the
    // monitor was started just before.
    clickAndChoose("Watch the Download Folder");
    announce({"/off.zip"});
    EXPECT_FALSE(visibleWindow<Popover>());
}

TEST_F(StatusItemTest, TheLoginSwitchStartsFromTheSettingAsItIsNow)
{
    clickAndChoose("Start at Login");
    EXPECT_EQ(namesIn(".config/autostart").size(), 1);

    // The setting is changed behind the item's back. Going by the setting, the next choice
    // switches it on again, while an item that remembered its own last state would switch it off.
    QNDefaults::set(Settings::enableAutoLaunch, false);
    clickAndChoose("Start at Login");
    EXPECT_TRUE(QNDefaults::value(Settings::enableAutoLaunch));
    clickAndChoose("Start at Login");
    // Switching off removes the autostart entry itself.
    EXPECT_EQ(namesIn(".config/autostart").size(), 0);
}
