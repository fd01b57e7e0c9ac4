/*
 * Checks desktop notifications from posting to the press of a button. Two suites talk over a
 * private session bus: one to a Desktop object that records notifications and revealed files and
 * can send button presses back, the other to a real dunst server with a file manager that only
 * records. In both, pressing the view button should emit openMainWindow and have the file manager
 * reveal the result. Nothing is posted until the sendNotification setting is on.
 */
#include "Common/notifications/NotificationsManager.h"
#include "Common/settings/QNDefaults.h"
#include "tests/support/Desktop.h"
#include "tests/support/Files.h"
#include "tests/support/SessionBus.h"
#include "tests/support/Support.h"
#include "tests/support/XServer.h"

#include <QDBusConnectionInterface>
#include <QSignalSpy>

namespace {

class Notifications : public testing::Test
{
protected:
    bool waitForCount(int count)
    {
        // The count has to match exactly, so one notification too many makes the wait fail as
        // well.
        return waitUntil([&] { return desktop.notifications.size() == count; });
    }

    // Members are built in this order and destroyed in reverse, so the bus is there before the
    // desktop joins it and outlives it.
    SessionBus bus;
    Desktop desktop;
};

} // namespace

TEST_F(Notifications, OnlyTheViewButtonOpensTheWindowAndRevealsItsOwnResult)
{
    const QSignalSpy openings(&NotificationsManager::shared(), &NotificationsManager::openMainWindow);
    NotificationsManager::showArchiveFailedNotification("/while the setting is off");
    QNDefaults::set(Settings::sendNotification, true);
    NotificationsManager::showExtractSuccessNotification("/closed");
    NotificationsManager::showExtractFailedNotification("");
    // The percent sign, the hash and the umlaut all need escaping in a file address, so the path
    // proves that it survives the way there and back.
    NotificationsManager::showArchiveSuccessNotification("/out/100% #ü.zip");
    ASSERT_TRUE(waitForCount(3));
    EXPECT_EQ(desktop.notifications[0].title, "Extraction finished");
    // The list alternates between keys and labels: index 0 is the key of Close and index 2 the key
    // of the view button.
    const QStringList actions = desktop.notifications[0].actions;
    ASSERT_THAT(actions, testing::ElementsAre(testing::_, "Close", testing::_, "Show in Folder"));

    desktop.invoke(0, "default");
    desktop.invoke(0, actions[0]);
    desktop.invoke(1, actions[2]);
    // No notification here goes by 7, so this press must do nothing. The presses on the first
    // notification must do nothing either, since neither is the view button.
    desktop.invoke(7, actions[2]);
    desktop.invoke(2, actions[2]);
    ASSERT_TRUE(waitUntil([&] { return !desktop.revealed.isEmpty(); }));
    EXPECT_EQ(desktop.revealed, QStringList{"/out/100% #ü.zip"});
    // The two openings come from the second and third notifications. The second has an empty path,
    // so it opens the window but reveals nothing.
    EXPECT_EQ(openings.size(), 2);
}

TEST_F(Notifications, RemovingDropsOnlyTheScheduledOnesOfItsCategory)
{
    const QDateTime now = QDateTime::currentDateTime();
    NotificationsManager::postNotification("kArchiveCategory", {.title = "removed", .fireDate = now}, "");
    NotificationsManager::postNotification("kExtractCategory", {.title = "kept", .fireDate = now.addMSecs(20)}, "");
    // The first notification is due at once but has not gone out yet, so it can still be
    // withdrawn. It would have come before the one due 20 ms later, so seeing only "kept" shows
    // that it was dropped.
    NotificationsManager::removeNotifications("kArchiveCategory");
    ASSERT_TRUE(waitForCount(1));
    EXPECT_EQ(desktop.notifications[0].title, "kept");
}

TEST(NotificationServer, ShowsTheResultAndItsButtonRevealsIt)
{
    const SessionBus bus;
    const XServer screen;
    // The notification service must be left to dunst, as a bus name has one owner at a time.
    Desktop fileManager(Desktop::Roles::fileManagerOnly);
    // The server offers a notification's buttons through a menu program; this one keeps the whole menu, then picks
    // the button.
    writeFile("pick", "#!/bin/sh\ncat >menu && grep -m1 'Show in Folder' menu\n");
    shell("chmod +x pick");
    writeFile("dunstrc", "[global]\n    dmenu = " + homePath("pick").toUtf8() + "\n");
    QProcess server;
    server.start("dunst", {"-conf", homePath("dunstrc")});
    // A notification sent before the server has taken its name would find nobody to show it.
    ASSERT_TRUE(waitUntil([] {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered("org.freedesktop.Notifications");
    }));

    const QSignalSpy openings(&NotificationsManager::shared(), &NotificationsManager::openMainWindow);
    QNDefaults::set(Settings::sendNotification, true);
    NotificationsManager::showExtractSuccessNotification("/out/the result");
    const auto displayed = [] { return shell("dunstctl count displayed").trimmed(); };
    ASSERT_TRUE(waitUntil([&] { return displayed() == "1"; }));

    // This makes dunst run the menu program, and the line that the script prints is the button
    // dunst reports as pressed.
    shell("dunstctl action 0");
    ASSERT_TRUE(waitUntil([&] { return !fileManager.revealed.isEmpty(); }));
    EXPECT_EQ(fileManager.revealed, QStringList{"/out/the result"});
    EXPECT_EQ(openings.size(), 1);
    EXPECT_THAT(readFile("menu").toStdString(), testing::HasSubstr("#Close (Extraction finished)"));
    // Using the button also takes the notification off the screen.
    EXPECT_TRUE(waitUntil([&] { return displayed() == "0"; }));

    // The server is stopped while its bus and its screen still exist.
    server.terminate();
    server.waitForFinished();
}
