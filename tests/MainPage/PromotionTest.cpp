/*
 * Covers the rating prompt, the remote configuration, the referral to the phone application and
 * the banner in the preview panel. The rating tests store counters and then build a fresh main
 * window for each simulated run, so what carries over from run to run is the stored settings. The
 * remote tests put a MakerServer in place of the real one, let the application fetch from it and
 * check the settings and buttons that follow. The referral and banner tests operate the widgets of
 * the fixture's window.
 */
#include "tests/MainPage/MainPage.h"

#include "Common/remote/ServerConfigHelper.h"
#include "View Controllers/MainPage/QNFooterViewController.h"
#include "View Controllers/MainPage/list/FileTable.h"
#include "controls/MouseHoverSensitive.h"
#include "controls/Popover.h"
#include "platform/Maker.h"
#include "platform/StandardFolders.h"
#include "platform/Usage.h"
#include "platform/preview/PreviewPanel.h"
#include "promotion/MoreToolsViewController.h"
#include "promotion/RatingViewController.h"
#include "promotion/VideoPromoteBanner.h"
#include "tests/support/MakerServer.h"

#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include <climits>

namespace {

using Promotion = MainPage;

/// The main window of a new run.
struct Launch : MainWindowController
{
    Launch() { show(); }

    // Returns null both when the prompt does not exist and when it exists but is hidden.
    RatingViewController *prompt() const
    {
        auto *rating = findChild<RatingViewController *>();
        return rating && rating->isVisible() ? rating : nullptr;
    }
};

} // namespace

TEST(RatingPrompt, ComesOncePerLaunchUntilTheThresholdPassesTheCount)
{
    const struct
    {
        // The rows agree with a threshold of interval * (askedBefore + 1), where an interval of
        // zero or less counts as 3. With 10 extractions and interval 3 the thresholds 3, 6 and 9
        // are reached and 12 is not, which makes three prompts. With 19 and 10 the second
        // threshold is 20, so one is left. The INT_MAX rows would overflow an int and must give no
        // prompt.
        int extractions, interval, askedBefore, prompts;
    } cases[] = {
        {2, 0, 0, 0},   {3, 0, 0, 1},  {5, 0, 1, 0},         {10, 3, 0, 3},        {12, 3, 3, 1},
        {19, 10, 0, 1}, {5, -4, 0, 1}, {100, INT_MAX, 1, 0}, {100, 3, INT_MAX, 0},
    };
    for (const auto &[extractions, interval, askedBefore, prompts] : cases) {
        QNDefaults::set(Settings::unarchiveCounter, extractions);
        QNDefaults::set(Settings::ratingInterval, interval);
        QNDefaults::set(Settings::alreadyAsked, askedBefore);
        // Goes one run past the expected number, so the last launch must show nothing. The
        // temporary window is gone after each check, and the count of prompts stays in the
        // settings.
        for (int run = 0; run <= prompts; ++run)
            EXPECT_EQ(Launch().prompt() != nullptr, run < prompts) << extractions << ' ' << interval << ' ' << run;
        EXPECT_EQ(QNDefaults::value(Settings::alreadyAsked), askedBefore + prompts);
    }
}

TEST(RatingPrompt, AnAnswerEndsThePromptsAndClosingDoesNot)
{
    // High enough to stay above the threshold in all the cases, although the count of prompts
    // asked grows from one to the next.
    QNDefaults::set(Settings::unarchiveCounter, 100);
    const std::pair<TextKey, QList<QUrl>> cases[] = {
        {"Promote.Button.Close"_key, {}},
        {"RatingViewController.btnRating"_key, {Maker::address(Maker::reviewPage)}},
        {"RatingViewController.btnFeedback"_key, {Maker::address(Maker::supportPage)}},
    };
    for (const auto &[button, pages] : cases) {
        // An answer in the previous case would otherwise suppress the prompt in this one.
        QNDefaults::remove(Settings::alreadyRated);
        const OpenedUrls opened;
        Launch window;
        window.resize(1000, 700);
        ASSERT_TRUE(window.prompt());
        // The prompt is to be centred over the file list, not over the window. The layout may need
        // some events before it is.
        EXPECT_TRUE(waitUntil([&] {
            return window.prompt()->geometry().center() ==
                   window.qnViewController->fileListViewController->geometry().center();
        }));
        clickButton(*window.prompt(), button);
        EXPECT_FALSE(window.prompt());
        EXPECT_EQ(opened.urls, pages);
        // Close opens no page, so the next launch asks again. The other two buttons open one each
        // and end the prompts.
        EXPECT_EQ(Launch().prompt() != nullptr, pages.isEmpty());
    }
}

// Not a test of the fixture, because the damaged store has to be on disk before the application is
// created.
TEST(RatingPrompt, WaitsUntilTheAlertOfTheStartHasBeenAnswered)
{
    const QString store = StandardFolders::applicationSupport() + "/PasswordItems.sqlite";
    const QByteArray damaged = randomBytes(8192);
    writeFile(store, damaged);
    QNDefaults::set(Settings::unarchiveCounter, 3);
    QNDefaults::set(Settings::alreadyShowTutorial, true);
    // Declared before the application, as in the fixture, so that the bus and the desktop outlive
    // it.
    const SessionBus bus;
    const Desktop desktop;
    AppDelegate application;
    application.applicationDidFinishLaunching();
    const auto *prompt = application.mainWindowController().findChild<RatingViewController *>();
    // The prompt already exists behind the alert. What has to wait is its appearance.
    ASSERT_TRUE(prompt);

    auto &alert = waitForWindow<QMessageBox>();
    EXPECT_EQ(alert.text(), localized("PasswordStore.Damaged"_key));
    EXPECT_FALSE(prompt->isVisible());
    clickButton(alert, "PasswordStore.NotNow"_key);
    EXPECT_TRUE(waitUntil([&] { return prompt->isVisible(); }));
    EXPECT_EQ(readFile(store), damaged);
    // Called by hand here, as there is no fixture whose destructor would do it.
    application.applicationWillTerminate();
}

TEST_F(Promotion, TheLaunchAsksForThreeFilesAndTheConfigurationReachesTheToolbarsSheet)
{
    MakerServer server;
    server.serve("/zip/native_config.json", R"({"rating_interval": 7, "web_ad_list": ["one", "two"]})");
    // One request stays open for good. The configuration must take effect all the same, without
    // waiting for the others.
    server.neverAnswer("/promotion/promotion-en.json");
    QNDefaults::set(Settings::alreadyShowTutorial, true);
    application.applicationDidFinishLaunching();
    // Waits for both conditions, as the last request may go out before the configuration has been
    // applied.
    ASSERT_TRUE(waitUntil([&] { return server.requests.size() == 3 && QNDefaults::webAdList(); }));
    EXPECT_THAT(server.requests, testing::UnorderedElementsAre("/zip/native_config.json", "/new-for-apps.json",
                                                               "/promotion/promotion-en.json"));
    EXPECT_EQ(QNDefaults::value(Settings::ratingInterval), 7);
    EXPECT_TRUE(QNDefaults::value(Settings::alreadyInstalliPhone));

    QTest::mouseClick(window.moreToolsButton, Qt::LeftButton);
    EXPECT_EQ(waitForWindow<MoreToolsViewController>().parentWidget(), &window);
    EXPECT_EQ(QNDefaults::value(Settings::lastWebDisplayIndex), 1);
}

TEST_F(Promotion, TheReferralFollowsTheRemoteSwitchUnlessThePhoneApplicationIsInstalled)
{
    MakerServer server;
    const QPushButton *button = page.footerViewController->referIOSButton;
    // Without any configuration the button is shown.
    ASSERT_FALSE(button->isHidden());
    // Serves a new configuration, has it fetched and returns after the fetches are over, so that
    // the button can be checked at once.
    const auto configure = [&](const char *configuration) {
        server.serve("/zip/native_config.json", configuration);
        ServerConfigHelper::shared().requestServerConfig();
        waitForFetches();
    };
    configure(R"({"enable_iphone_zip_ad": false})");
    EXPECT_TRUE(button->isHidden());
    configure(R"({"enable_iphone_zip_ad": true})");
    EXPECT_FALSE(button->isHidden());

    // The stored fact that the phone application is installed outweighs a configuration that asks
    // for the button.
    QNDefaults::set(Settings::alreadyInstalliPhone, true);
    configure(R"({"enable_iphone_zip_ad": true})");
    EXPECT_TRUE(button->isHidden());
}

TEST_F(Promotion, TheReferralScansAndGoesForGoodOnceTheUserHasThePhoneApplication)
{
    QPushButton *button = page.footerViewController->referIOSButton;
    QTest::mouseClick(button, Qt::LeftButton);
    auto &popover = waitForWindow<Popover>();
    // The popover has to lie wholly above the button. Both values are in global coordinates, with
    // y growing downwards.
    EXPECT_LT(popover.geometry().bottom(), button->mapToGlobal(QPoint()).y());
    EXPECT_TRUE(popover.screen()->geometry().contains(popover.geometry()));
    // Saves a picture of the popover and reads the code from it with an outside tool, which shows
    // that the code can be scanned as drawn.
    popover.grab().save("referral.png");
    EXPECT_EQ(shell("zbarimg --quiet --nodbus --raw referral.png").trimmed(),
              Maker::address(Maker::phoneApplicationPage).toEncoded());

    pressIn(popover, Qt::Key_Escape);
    EXPECT_FALSE(popover.isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    // Closing with Escape is no answer: the popover opens a second time and no installation has
    // been recorded.
    EXPECT_EQ(Usage::recordedEvents().count("openreferiOSVC"), 2);
    EXPECT_EQ(Usage::recordedEvents().count("alreadyInstalliPhone"), 0);
    clickButton(popover, "ReferIOS.AlreadyInstalled"_key);
    EXPECT_FALSE(popover.isVisible());
    EXPECT_TRUE(waitUntil([&] { return button->isHidden(); }));
    EXPECT_EQ(Usage::recordedEvents().count("alreadyInstalliPhone"), 1);
    // A new window hides the button too, so the answer is stored and not just applied to the
    // current window.
    EXPECT_TRUE(Launch().qnViewController->footerViewController->referIOSButton->isHidden());
}

TEST_F(Promotion, ABannerLeavesThePreviewPanelWhenItCloses)
{
    select({"docs/a.txt"});
    QTest::keyClick(&list.tableView(), Qt::Key_Space);
    auto &panel = waitForWindow<PreviewPanel>();
    // The pointer turns null when the banner is destroyed. Waiting for that allows for a deletion
    // that is put off until events are processed.
    const QPointer banner = new VideoPromoteBanner(&panel);
    panel.close();
    EXPECT_TRUE(waitUntil([&] { return banner.isNull(); }));
}
