/*
 * Tests the password pane against a keyring service run for the test and against the file that
 * holds the password notes. The default password is typed into a field and saved when the window
 * goes, while notes are added through a dialog and appear in a list. Keyring and list answer late,
 * so the helpers poll for a state instead of reading it once. Other cases lock the keyring or
 * damage the file and check what the pane warns of and what it keeps.
 */
#include "Common/notifications/NotificationCenter.h"
#include "Common/passwords/QNPasswordManager.h"
#include "platform/Keyring.h"
#include "platform/StandardFolders.h"
#include "tests/preferences/PreferencesWindow.h"
#include "tests/support/Files.h"
#include "tests/support/Input.h"
#include "tests/support/KeyringService.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

struct PasswordTab : PreferencesWindow
{
    PasswordTab() : PreferencesWindow(Tab::Password) {}

    /// Once the keyring has answered.
    QLineEdit &field()
    {
        // The field is disabled until then, and a disabled widget ignores key presses, so typing
        // without this wait would be lost.
        QLineEdit &field = *findChild<QLineEdit *>("defaultPassword");
        EXPECT_TRUE(waitUntil([&] { return field.isEnabled(); }));
        return field;
    }

    void addNote(const QString &password)
    {
        clickButton(*this, "PreferencePasswordVC.Add"_key);
        auto &alert = waitForWindow<QDialog>();
        typeInto(alert, password);
        pressIn(alert, Qt::Key_Return);
    }

    bool comesToList(const QStringList &expected)
    {
        // The whole list is compared, order included, so an extra or repeated note fails as surely
        // as a missing one.
        return waitUntil([&] {
            QStringList shown;
            for (int row = 0; row < list.count(); ++row)
                shown << list.item(row)->text();
            return shown == expected;
        });
    }

    bool warns(TextKey warning = "RememberPassword.ThisRunOnly"_key) const
    {
        // A label that is present but hidden does not count as a warning.
        return std::ranges::any_of(findChildren<QLabel *>(), [warning](const QLabel *label) {
            return label->isVisible() && label->text() == localized(warning);
        });
    }

    bool offersToSetAside() const
    {
        return std::ranges::any_of(findChildren<QPushButton *>(), [](const QPushButton *button) {
            return button->isVisible() && button->text() == localized("PasswordStore.SetAside"_key);
        });
    }

    // Members are initialised after the base class, which has built the window by then, so the
    // list can be found.
    QListWidget &list = *findChild<QListWidget *>();
};

} // namespace

TEST(PasswordPane, TheDefaultPasswordSurvivesTheMaskSwitchAndGoesIntoTheKeyringOnClosing)
{
    const KeyringService service;
    {
        PasswordTab tab;
        QTest::keyClicks(&tab.field(), "hush");
        EXPECT_NE(tab.field().displayText(), "hush");
        tab.field().parent()->findChild<QToolButton *>()->click();
        EXPECT_EQ(tab.field().displayText(), "hush");
        tab.close();
    }
    // No file in .config may hold the password in plain text. grep fails when it finds nothing,
    // which is the good outcome here, hence "|| true".
    EXPECT_EQ(shell("grep -rl hush .config || true"), "");

    {
        // Not closed before it is destroyed, yet the "!" must be saved: "hush" becomes "hush!".
        PasswordTab openAtQuit;
        QTest::keyClicks(&openAtQuit.field(), "!");
    }
    // Closed before the keyring's answer has reached the field.
    PasswordTab().close();

    // The window closed early must not have replaced the stored password with its still unfilled
    // field.
    PasswordTab tab;
    EXPECT_EQ(tab.field().text(), "hush!");
    EXPECT_FALSE(tab.warns());
}

TEST(PasswordPane, AddsNotesAsTypedButNoBlanksOrRepeatsAndDeletesTheSelectedOnes)
{
    const KeyringService service;
    PasswordTab tab;
    // Of five entries three remain: the blank one and the second "one" are dropped, but " one" is
    // a note of its own, as spaces are kept.
    for (const char *typed : {"one", "  ", "one", " one", "two"})
        tab.addNote(typed);
    ASSERT_TRUE(tab.comesToList({"one", " one", "two"}));

    // An invisible character shows as an escape, and the note keeps it.
    QNPasswordManager::shared().addPasswordNote("from an\textraction");
    emit NotificationCenter::shared().SavedNewPasswordToNoteNotification();
    ASSERT_TRUE(tab.comesToList({"one", " one", "two", "from an<U+0009>extraction"}));

    tab.list.item(0)->setSelected(true);
    tab.list.item(2)->setSelected(true);
    clickButton(tab, "PreferencePasswordVC.Delete"_key);
    ASSERT_TRUE(tab.comesToList({" one", "from an<U+0009>extraction"}));
    EXPECT_THAT(QNPasswordManager::shared().retrievePasswordNotes(), ElementsAre(" one", "from an\textraction"));
}

TEST(PasswordPane, LeavesALockedKeyringAloneUntilAPasswordIsEnteredAndThenSaysThatItCannotBeKept)
{
    KeyringService service;
    service.lock();
    // Opening and closing the tab without typing must not count as a failed attempt to use the
    // keyring.
    PasswordTab().close();
    EXPECT_FALSE(Keyring::shared().isUnavailable());

    PasswordTab tab;
    tab.addNote("for now");
    EXPECT_TRUE(tab.comesToList({"for now"}));
    EXPECT_TRUE(tab.warns());
}

TEST(PasswordPane, NamesADamagedFileAsTheReasonAndSetsItAsideOnRequest)
{
    const KeyringService service;
    const QString store = StandardFolders::applicationSupport() + "/PasswordItems.sqlite";
    const QByteArray damaged = randomBytes(8192);
    writeFile(store, damaged);
    PasswordTab tab;
    tab.addNote("for now");
    ASSERT_TRUE(tab.comesToList({"for now"}));
    EXPECT_TRUE(waitUntil([&] { return tab.warns("PreferencePasswordVC.StoreDamaged"_key); }));
    // The general warning must give way to the one that names the cause.
    EXPECT_FALSE(tab.warns());
    ASSERT_TRUE(tab.offersToSetAside());

    clickButton(tab, "PasswordStore.SetAside"_key);
    EXPECT_TRUE(waitUntil([&] { return !tab.warns("PreferencePasswordVC.StoreDamaged"_key); }));
    EXPECT_FALSE(tab.offersToSetAside());
    EXPECT_TRUE(tab.comesToList({"for now"}));
    EXPECT_EQ(readFile(StandardFolders::applicationSupport() + "/PasswordItems damaged.sqlite"), damaged);
    // A separate stack reads the file afresh, which shows that the note entered during the damage
    // has reached the new file.
    Keyring keyring;
    EXPECT_THAT(QNCoreDataStack(store, keyring).allPasswordNotes(), testing::SizeIs(1));
}
