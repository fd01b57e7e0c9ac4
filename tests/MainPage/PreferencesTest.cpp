/*
 * Changes settings through the preferences window and checks that the next extraction,
 * compression, download or launch obeys them. The usual path is to open a tab from the toolbar,
 * operate its controls, run a job from the main page and compare the files on disk. Controls are
 * found by the key of the setting they edit, so a renamed key affects these lookups too. Tests
 * about launching set stored values first and then call launch, which the fixture leaves to them.
 */
#include "tests/MainPage/MainPage.h"

#include "Common/monitor/QNMonitorDownloads.h"
#include "Common/passwords/QNPasswordManager.h"
#include "View Controllers/Dialogs/ConfirmCompressionViewController.h"
#include "View Controllers/MainPage/QNFooterViewController.h"
#include "View Controllers/MainPage/welcome/QNPageController.h"
#include "browser/ArchivePreviewWindowController.h"
#include "controls/MouseHoverSensitive.h"
#include "controls/Popover.h"
#include "platform/StandardFolders.h"
#include "preferences/PreferenceWindowController.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

namespace {

// A plain function, so that it can be handed to waitUntil as the condition.
bool isWatching()
{
    return QNMonitorDownloads::shared().isWatching();
}

/// The preferences and what they steer, in the whole application.
class Preferences : public MainPage
{
protected:
    // Not part of the fixture's constructor, so that a test can store settings or damage files
    // before the launch reads them.
    void launch() { application.applicationDidFinishLaunching(); }

    // Returns the whole preferences window, not the tab, so the result also serves to find
    // controls by their key.
    QWidget &openTab(TextKey label)
    {
        window.settingsButton->click();
        auto &preferences = waitForWindow<PreferenceWindowController>();
        clickButton(preferences, label);
        return preferences;
    }

    static void chooseFolder(const QWidget &preferences, Setting<QString> setting, const QString &folder)
    {
        auto &popup = *preferences.findChild<QWidget *>(setting.key)->findChild<QComboBox *>();
        // The last entry of the popup opens the folder panel. The folder is created before it is
        // chosen there.
        pickItem(popup, popup.count() - 1);
        chooseInFolderPanel(makeFolder(folder));
    }
};

} // namespace

TEST_F(Preferences, TheToolbarOpensOneWindowOnThePasswordsOrWhereItWasLeft)
{
    window.passwordButton->click();
    auto &preferences = waitForWindow<PreferenceWindowController>();
    EXPECT_EQ(preferences.windowTitle(), "Passwords");
    preferences.close();

    // The reference from above is still valid, as closing merely hides the window. The settings
    // button shows that same window on the tab it was left on.
    window.settingsButton->click();
    EXPECT_TRUE(preferences.isVisible());
    EXPECT_EQ(preferences.windowTitle(), "Passwords");
}

TEST_F(Preferences, AnArchiveThatArrivesInTheChosenFolderIsOfferedAndExtracted)
{
    launch();
    chooseFolder(openTab("PreferenceTabViewController.generalItem"_key), Settings::downloadFolder, "Downloads");
    // The archive must not be moved before watching has begun, or its arrival could be missed.
    ASSERT_TRUE(waitUntil(isWatching));

    shell("mv work/docs.zip Downloads");
    clickButton(waitForWindow<Popover>(), "QNAutoExtractViewController.Input.Extract"_key);
    ASSERT_TRUE(waitUntil([this] { return statuses() == QList{Status::extractingDone}; }));
    // Compares the extracted folder with the original, file by file.
    shell("diff -r docs Downloads/docs");
}

TEST_F(Preferences, WatchingStartsAtLaunchAndPausesForACompression)
{
    QNDefaults::set(Settings::monitorDownloadFolder, true);
    QNDefaults::set(Settings::downloadFolder, homePath("work"));
    launch();
    ASSERT_TRUE(waitUntil(isWatching));

    bool hasPaused = false;
    // Records the state at the moment the compression starts. Afterwards it would be too late, as
    // watching resumes when the job is over.
    QObject::connect(&page, &QNViewController::compressionStarted, [&] { hasPaused = !isWatching(); });
    select({"work/docs.zip"});
    page.footerViewController->compressButton->click();
    pressIn(compressionSheet(), Qt::Key_Return);
    waitForJobs();
    EXPECT_TRUE(hasPaused);
    // Watching may resume a little after the job has ended, so this waits instead of checking
    // once.
    EXPECT_TRUE(waitUntil(isWatching));
}

TEST_F(Preferences, TheNextExtractionFollowsTheExtractionPane)
{
    // A hidden file joins the archive. It comes out only if the click on the hidden files option
    // below has turned off leaving such files out, and the comparison with "docs" would show its
    // absence.
    writeFile("docs/.profile", "kept");
    shell("zip -qr work/docs.zip docs");
    QWidget &preferences = openTab("PreferenceTabViewController.extractionItem"_key);
    chooseFolder(preferences, Settings::filesExtractFolder, "Out");
    clickButton(preferences, "PreferenceExtractVC.extractionIgnoreSettingsHiddenLabel"_key);
    clickButton(preferences, "PreferenceExtractVC.onExtractionFinishSettingsUnlinkOriginalLabel"_key);

    extract({"work/docs.zip"});
    waitForJobs();
    shell("diff -r docs Out/docs");
    // The second option sends the original archive to the trash after the extraction.
    EXPECT_THAT(namesIn(".local/share/Trash/files"), ElementsAre("docs.zip"));
}

TEST_F(Preferences, TheNextCompressionFollowsTheCompressionPane)
{
    // Random data hardly shrinks, so 2,500,000 bytes are sure to fill more than one volume of
    // 1,000,000.
    writeFile("work/report/data.bin", randomBytes(2'500'000));
    QWidget &preferences = openTab("PreferenceTabViewController.compressionItem"_key);
    chooseFolder(preferences, Settings::filesCompressFolder, "Archives");
    // Home moves the slider to its lowest value, and the sheet must later start at the same level
    // 1.
    QTest::keyClick(preferences.findChild<QSlider *>(Settings::compressionLevel.key), Qt::Key_Home);
    clickButton(preferences, "PreferenceCompressVC.compressionTypesSettingsSplitVolumeLabel"_key);
    // Turning on split volumes brings up a message box, which has to be answered before the pane
    // can be used further.
    pressIn(waitForWindow<QMessageBox>(), Qt::Key_Return);
    auto &volumeSize = *preferences.findChild<QSpinBox *>(Settings::eachVolumeSize.key);
    // Selects the old number, so that the typed digit replaces it instead of being added to it.
    volumeSize.selectAll();
    QTest::keyClicks(&volumeSize, "1");
    // Turns off showing the result in the file manager, which is why nothing may have been
    // revealed at the end.
    clickButton(preferences, "PreferenceCompressVC.onCompressionFinishedRevealInFinderLabel"_key);

    select({"work/report"});
    page.footerViewController->compressButton->click();
    auto &sheet = compressionSheet();
    EXPECT_EQ(sheet.compressLevelSlider->value(), 1);
    pressIn(sheet, Qt::Key_Return);
    waitForJobs();

    EXPECT_EQ(readFile("Archives/report.z01").size(), 1'000'000);
    // A split size of 0 joins the volumes into one archive, which unzip can then read. The
    // comparison proves that no byte was lost at the seams.
    shell("cd Archives; zip -qs 0 report.zip --out whole.zip; unzip -q whole.zip; cmp report/data.bin "
          "../work/report/data.bin");
    EXPECT_THAT(revealed(), IsEmpty());
}

TEST_F(Preferences, AnAddedArchiveIsBrowsedOnceTheGeneralPaneSaysSo)
{
    QWidget &preferences = openTab("PreferenceTabViewController.generalItem"_key);
    // The second entry makes an added archive open in the browser. No restart is needed, as the
    // next add already obeys it.
    pickItem(*preferences.findChild<QComboBox *>(Settings::addFileBehavior.key), 1);
    page.addFiles(urlsOf({"work/docs.zip"}));
    EXPECT_EQ(waitForWindow<ArchivePreviewWindowController>().windowTitle(), "docs.zip");
}

TEST_F(Preferences, TheFirstLaunchShowsTheWelcomeWindowAndTipsBringsItBack)
{
    launch();
    auto &welcome = waitForWindow<QNPageController>();
    // The tutorial counts as shown while its window is still open, not when the user has finished
    // it.
    EXPECT_TRUE(QNDefaults::value(Settings::alreadyShowTutorial));
    welcome.close();
    window.tipsButton->click();
    EXPECT_TRUE(welcome.isVisible());
}

TEST_F(Preferences, ADamagedPasswordStoreIsKeptUntilTheUserSetsItAsideAndNamedOnceAsTheReason)
{
    const QString store = StandardFolders::applicationSupport() + "/PasswordItems.sqlite";
    // Random bytes are no database, so opening the store has to fail.
    const QByteArray damaged = randomBytes(8192);
    writeFile(store, damaged);
    // Keeps the welcome window out of this launch.
    QNDefaults::set(Settings::alreadyShowTutorial, true);
    launch();
    auto &alert = waitForWindow<QMessageBox>();
    EXPECT_EQ(alert.text(), localized("PasswordStore.Damaged"_key));
    clickButton(alert, "PasswordStore.NotNow"_key);

    // Uses the manager after the user has put off the decision. This must neither bring a second
    // alert nor write to the damaged file.
    QNPasswordManager::shared().addPasswordNote("for now");
    const QWidget &passwords = openTab("PreferenceTabViewController.passwordItem"_key);
    EXPECT_TRUE(waitUntil([&] {
        // Looks for a label that is visible, since one on a hidden page would tell the user
        // nothing.
        return std::ranges::any_of(passwords.findChildren<QLabel *>(), [](const QLabel *label) {
            return label->isVisible() && label->text() == localized("PreferencePasswordVC.StoreDamaged"_key);
        });
    }));
    EXPECT_FALSE(visibleWindow<QMessageBox>());
    // The bytes must be exactly those written above, so that the user can still try to rescue
    // them.
    EXPECT_EQ(readFile(store), damaged);
}

TEST_F(Preferences, LaterLaunchesShowNoWelcomeWindow)
{
    QNDefaults::set(Settings::alreadyShowTutorial, true);
    launch();
    // Gives a welcome window the chance to appear. Without this the check could pass just because
    // it came too early.
    QApplication::processEvents();
    EXPECT_FALSE(visibleWindow<QNPageController>());
}
