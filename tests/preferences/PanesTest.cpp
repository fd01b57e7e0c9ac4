/*
 * Drives the preferences panes as a user would, with clicks, keys and folder panels, and checks
 * the outcome in the stored settings, the granted folders and the files written. A window is
 * opened on one tab, a control is found by the key of its setting, and the stored value is
 * compared with what the control shows. Reopening the window or building a second one shows
 * whether a pane reads the settings again. Settings outlive a window, so within a test the order
 * of cases and of windows can matter.
 */
#include "Common/grants/QNBookMarkCacher.h"
#include "Common/notifications/NotificationCenter.h"
#include "Common/settings/QNDefaults.h"
#include "Common/shared/SharedSuite.h"
#include "tests/preferences/PreferencesWindow.h"
#include "tests/support/Desktop.h"
#include "tests/support/Files.h"
#include "tests/support/Input.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QJsonObject>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;
using Tab = PreferencesWindow::Tab;

namespace {

bool isGranted(const QString &folder)
{
    return QNBookMarkCacher::shared().accessBookMark(QUrl::fromLocalFile(folder));
}

// The widget that bears the setting's key is a container; the combo box is a child of it, as is
// the button that reveals the folder.
QComboBox &folderPopup(PreferencesWindow &window, Setting<QString> setting)
{
    return *window.control<QWidget>(setting).findChild<QComboBox *>();
}

void chooseNewFolder(QComboBox &popup, const QString &folder)
{
    // The last entry opens the folder panel. It is found by count because a remembered folder
    // pushes it down: after one choice it stands at index 2.
    pickItem(popup, popup.count() - 1);
    chooseInFolderPanel(folder);
}

} // namespace

TEST(PreferencesWindow, TakesTheTitleAndHeightOfEachTabAndKeepsItsCorner)
{
    PreferencesWindow window(Tab::General);
    const QRect tall = window.geometry();

    clickButton(window, "PreferenceTabViewController.compressionItem"_key);
    EXPECT_EQ(window.windowTitle(), "Compression");
    // The new height is polled for, as it need not be reached when the click returns.
    EXPECT_TRUE(waitUntil([&] { return window.height() < tall.height(); }));
    EXPECT_EQ(window.geometry().topLeft(), tall.topLeft());

    clickButton(window, "PreferenceTabViewController.generalItem"_key);
    EXPECT_TRUE(waitUntil([&] { return window.size() == tall.size(); }));
}

TEST(PreferencePanes, EachSwitchStoresTheSettingThatItsTextNames)
{
    // The words are a fragment of the label, so a box that is tied to the wrong setting fails even
    // if it stores its value properly.
    const std::tuple<Tab, const char *, Setting<bool>> switches[] = {
        {Tab::General, "Notify", Settings::sendNotification},
        {Tab::General, "task bar", Settings::enableHideDockerIcon},
        {Tab::General, "Watch", Settings::monitorDownloadFolder},
        {Tab::Extraction, "file manager", Settings::openTargetExtractFolder},
        {Tab::Extraction, "Trash", Settings::deleteArchiveFile},
        {Tab::Extraction, "Minimize", Settings::autoExitOnTaskCompletion},
        {Tab::Extraction, ".DS_Store", Settings::ignoreTempFile},
        {Tab::Extraction, "Delete all dot-files", Settings::ignoreAllHiddenFile},
        {Tab::Extraction, "suspicious", Settings::checkSuspiciousFile},
        {Tab::Compression, "file manager", Settings::openTargetCompressFolder},
        {Tab::Password, "by default", Settings::enablePassword},
    };
    for (const auto &[tab, words, setting] : switches) {
        SCOPED_TRACE(setting.key);
        PreferencesWindow window(tab);
        auto &box = window.control<QCheckBox>(setting);
        EXPECT_TRUE(box.text().contains(words));
        EXPECT_EQ(box.isChecked(), setting.defaultValue);
        // A click inverts the default, so one expectation serves switches that start on and
        // switches that start off.
        box.click();
        EXPECT_EQ(QNDefaults::stored(setting), !setting.defaultValue);

        // With the stored value gone, the reopened window must return to the default and not keep
        // the clicked state. The reference to the box stays valid, since the same window is closed
        // and shown again.
        QNDefaults::remove(setting);
        window.reopen();
        EXPECT_EQ(box.isChecked(), setting.defaultValue);
    }
}

TEST(PreferencePanes, ANumberFieldNeverHoldsOrStoresAnInvalidNumber)
{
    struct Case
    {
        Tab tab;
        Setting<int> setting;
        const char *typed;
        int expected;
    };
    // Input is judged key by key: for "12" the 1 is accepted and the 2 refused, as 12 tasks are
    // too many, while "10" passes. "20000" stops at 2000, because a fifth digit would exceed the
    // 10240 limit. Stored values carry over from row to row, so the rows that expect the untouched
    // 3 and 512 must precede those that store another number for the same setting.
    const Case cases[] = {
        {Tab::General, Settings::maximumTasks, "abc", 3},
        {Tab::General, Settings::maximumTasks, "12", 1},
        {Tab::General, Settings::maximumTasks, "10", 10},
        {Tab::Compression, Settings::eachVolumeSize, "0", 512},
        {Tab::Compression, Settings::eachVolumeSize, "\b", 512},
        {Tab::Compression, Settings::eachVolumeSize, "20000", 2000},
        {Tab::Compression, Settings::eachVolumeSize, "+12 ", 12},
        {Tab::Compression, Settings::eachVolumeSize, "007", 7},
    };
    for (const auto &[tab, setting, typed, expected] : cases) {
        SCOPED_TRACE(typed);
        PreferencesWindow window(tab);
        auto &input = window.control<QSpinBox>(setting);
        // Typing must replace the old number; otherwise the digits would join those already in the
        // field.
        input.selectAll();
        QTest::keyClicks(&input, typed);
        EXPECT_EQ(input.text(), QString::number(expected));
        EXPECT_EQ(QNDefaults::value(setting), expected);
    }
}

TEST(PreferencePanes, SteppersAndTheLevelSliderStopAtTheirLimits)
{
    // One below the limit, and set before the window opens so that the field starts there. The
    // first press of Up reaches 10240 and the other nine must change nothing.
    QNDefaults::set(Settings::eachVolumeSize, 10239);
    PreferencesWindow window(Tab::Compression);
    for (int press = 0; press < 10; ++press) {
        QTest::keyClick(&window.control<QSpinBox>(Settings::eachVolumeSize), Qt::Key_Up);
        QTest::keyClick(&window.control<QSlider>(Settings::compressionLevel), Qt::Key_Left);
    }
    EXPECT_EQ(QNDefaults::value(Settings::eachVolumeSize), 10240);
    EXPECT_EQ(QNDefaults::value(Settings::compressionLevel), 1);
}

TEST(PreferencePanes, AFolderPopUpChoosesRemembersAndNoticesAVanishedFolder)
{
    const std::pair<Tab, Setting<QString>> popups[] = {
        {Tab::General, Settings::downloadFolder},
        {Tab::Extraction, Settings::filesExtractFolder},
        {Tab::Compression, Settings::filesCompressFolder},
    };
    for (const auto &[tab, setting] : popups) {
        SCOPED_TRACE(setting.key);
        PreferencesWindow window(tab);
        QComboBox &popup = folderPopup(window, setting);
        auto &reveal = *window.control<QWidget>(setting).findChild<QToolButton *>();
        EXPECT_FALSE(reveal.isVisible());

        // The number of the tab keeps the folder names of the three rounds apart.
        const QString name = "Out " + QString::number(tab);
        const QString folder = makeFolder(name);
        chooseNewFolder(popup, folder);
        EXPECT_EQ(QNDefaults::value(setting), folder);
        EXPECT_TRUE(isGranted(folder));
        EXPECT_EQ(popup.currentText(), "~/" + name);
        const OpenedUrls opened;
        clickButton(window, "FolderPopup.Reveal"_key);
        EXPECT_THAT(opened.urls, ElementsAre(QUrl::fromLocalFile(folder)));

        pickItem(popup, 0);
        EXPECT_EQ(QNDefaults::stored(setting), "");
        // Picking another entry must not drop the chosen folder from the list; it can be picked
        // again at index 1.
        pickItem(popup, 1);
        EXPECT_EQ(QNDefaults::value(setting), folder);

        // The folder is still empty, which rmdir() requires. The pane has to discover the loss
        // when it is shown again, and the stored path stays as it was.
        QDir().rmdir(folder);
        window.reopen();
        EXPECT_EQ(popup.currentText(), "Folder not found");
        EXPECT_FALSE(reveal.isVisible());

        // Cancelling the panel must bring back the entry shown before, not leave the pop-up on the
        // one that opens the panel.
        pickItem(popup, 2);
        waitForWindow<QFileDialog>().reject();
        EXPECT_EQ(popup.currentText(), "Folder not found");
        EXPECT_EQ(QNDefaults::value(setting), folder);

        // A second window has no memory of the first one's pop-up, so it must work out the missing
        // folder from the stored path alone.
        PreferencesWindow atNextStart(tab);
        EXPECT_EQ(folderPopup(atNextStart, setting).currentText(), "Folder not found");
    }
}

TEST(GeneralPane, ChoosingAFolderReallySwitchesWatchingOn)
{
    PreferencesWindow window(Tab::General);
    // A spy records only signals emitted after its construction, so it has to exist before the
    // folder is chosen. A single choice must lead to a single request.
    const QSignalSpy requests(&NotificationCenter::shared(), &NotificationCenter::downloadMonitorRequested);
    chooseNewFolder(folderPopup(window, Settings::downloadFolder), makeFolder("Downloads"));
    EXPECT_TRUE(window.control<QCheckBox>(Settings::monitorDownloadFolder).isChecked());
    EXPECT_TRUE(QNDefaults::value(Settings::monitorDownloadFolder));
    EXPECT_EQ(requests.size(), 1);
}

TEST(GeneralPane, StartAtLoginWritesAndRemovesTheAutostartEntry)
{
    PreferencesWindow window(Tab::General);
    window.control<QCheckBox>(Settings::enableAutoLaunch).click();
    EXPECT_THAT(namesIn(".config/autostart"), ElementsAre("com.dorvane.mac.utility.ParceloHelper.desktop"));
    // The helper lies among the programs that only others start, and the entry follows it there.
    const QString entry =
        QString::fromUtf8(readFile(".config/autostart/com.dorvane.mac.utility.ParceloHelper.desktop"));
    // The first section() keeps what follows "TryExec=", the second cuts that at the end of the
    // line: "TryExec=/a/b\nName=x" yields "/a/b".
    const QString helper = entry.section("TryExec=", 1).section('\n', 0, 0);
    EXPECT_TRUE(QFileInfo(helper).isExecutable()) << helper.toStdString();
    EXPECT_TRUE(helper.endsWith("/lib/velmo-crateon/ParceloHelper")) << helper.toStdString();
    window.control<QCheckBox>(Settings::enableAutoLaunch).click();
    EXPECT_THAT(namesIn(".config/autostart"), IsEmpty());
}

TEST(GeneralPane, ALanguageIsStoredOnlyOnceTheQuitIsConfirmed)
{
    PreferencesWindow window(Tab::General);
    auto &popup = window.control<QComboBox>(Settings::language);
    pickItem(popup, 0);
    EXPECT_FALSE(visibleWindow<QMessageBox>());

    pickItem(popup, 1);
    // Closing the alert is not a confirmation: the pop-up must show "English" and nothing may be
    // stored.
    waitForWindow<QMessageBox>().close();
    EXPECT_EQ(popup.currentText(), "English");
    EXPECT_FALSE(QNDefaults::stored(Settings::language));

    pickItem(popup, 2);
    QMessageBox &alert = waitForWindow<QMessageBox>();
    // The click is queued so that it happens inside exec() below. Clicked earlier, the request to
    // quit would find no running event loop and have no effect.
    QTimer::singleShot(0, &alert, [&] { clickButton(alert, "Error.OK"_key); });
    // Ends the wait after a minute with code 1, so that a quit that does not come fails the test
    // instead of hanging it. The timer belongs to the window and goes with it, so it cannot strike
    // a later test.
    QTimer::singleShot(60'000, &window, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(QNDefaults::stored(Settings::language), "zh-Hant");
}

TEST(CompressPane, WarnsEachTimeSplittingIsSwitchedOn)
{
    PreferencesWindow window(Tab::Compression);
    for (const bool isOn : {true, false, true}) {
        window.control<QCheckBox>(Settings::splitToVolumes).click();
        if (isOn)
            pressIn(waitForWindow<QMessageBox>(), Qt::Key_Return);
        // Covers both directions: the alert has gone after switching on, and none has come up
        // after switching off.
        EXPECT_FALSE(visibleWindow<QMessageBox>());
        EXPECT_EQ(QNDefaults::value(Settings::splitToVolumes), isOn);
    }
}

TEST(PermissionPane, GrantsTheHomeFolderAndNoOther)
{
    PreferencesWindow window(Tab::Permission);
    // The order carries the test: the list must still be empty when the second round begins, which
    // proves that Documents was refused. The home folder comes last because it is granted.
    for (const QString &folder : {makeFolder("Documents"), homePath()}) {
        EXPECT_THAT(QNBookMarkCacher::shared().currentBookMarks(), IsEmpty());
        clickButton(window, "PreferencePermissionVC.enableHomeFolderBtn"_key);
        chooseInFolderPanel(folder);
    }
    EXPECT_TRUE(isGranted(homePath()));
    clickButton(window, "PreferencePermissionVC.disableHomeFolderBtn"_key);
    EXPECT_FALSE(isGranted(homePath()));
}

TEST(PermissionPane, ListsAndRemovesVolumesAndIgnoresOtherFolders)
{
    PreferencesWindow window(Tab::Permission);
    for (const char *folder : {"/usr", "/mnt"}) {
        clickButton(window, "PreferencePermissionVC.enableExternalVolumeBtn"_key);
        chooseInFolderPanel(folder);
    }
    // Both folders went through the same button, but only /mnt counts as a volume; /usr must leave
    // no trace.
    EXPECT_THAT(QNBookMarkCacher::shared().currentBookMarks().keys(), ElementsAre("/mnt"));

    auto &list = *window.findChild<QListWidget *>();
    ASSERT_EQ(list.count(), 1);
    // Rows are taken as 60 pixels high. Row 0 is clicked at y = 8 and row 1 at y = 68, which lies
    // below the only entry, so that click must clear the selection.
    const auto clickRow = [&](int row) { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, {20, 8 + 60 * row}); };
    clickRow(0);
    clickRow(1);
    EXPECT_THAT(list.selectedItems(), IsEmpty()) << "or no further drive could be added";
    // The removal acts on the selection, which the click beside the entry has just cleared.
    clickRow(0);
    clickButton(window, "PreferencePermissionVC.disableExternalVolumeBtn"_key);
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(isGranted("/mnt"));
}

TEST(PermissionPane, ShowsInvisibleCharactersOfAVolumeAsEscapesAndRemovesTheVolumeItself)
{
    const QString volume = u"/media/me/Disk\u0001\u202Eone"_qs;
    // The volume is put straight into the settings, so no such drive has to be mounted. This and
    // forgetGrants() must precede the window, whose list is expected to be filled as soon as it is
    // built.
    QNDefaults::set(Settings::bookMarks, QJsonObject{{volume, ""}});
    forgetGrants();
    PreferencesWindow window(Tab::Permission);
    auto &list = *window.findChild<QListWidget *>();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0)->text(), "/media/me/Disk<U+0001><U+202E>one");

    list.item(0)->setSelected(true);
    // The text of the row differs from the path, so a removal that went by the text would look for
    // a key that does not exist and leave the volume in place.
    clickButton(window, "PreferencePermissionVC.disableExternalVolumeBtn"_key);
    EXPECT_THAT(QNBookMarkCacher::shared().currentBookMarks().keys(), IsEmpty());
}

TEST(PermissionPane, AnUncheckedMenuEntryIsStoredAsHidden)
{
    PreferencesWindow window(Tab::Permission);
    clickButton(window, "PreferencePermissionVC.permissionSettingsForEnableContexualMenuShowCompressionLabel"_key);
    // The box says what to show, but the setting says what to hide, so the value is stored
    // inverted: unchecked gives true. The entry for extraction must not change with it.
    EXPECT_TRUE(sharedSuite().value(SharedSuite::hideActionCompress));
    EXPECT_FALSE(sharedSuite().value(SharedSuite::hideActionExtract));
}
