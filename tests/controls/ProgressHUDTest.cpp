/*
 * Checks the progress overlay from its bare layout arithmetic to its life cycle, and the spinner
 * it can contain. The fixture records the four signals and the completion handler in one list, so
 * that a test can compare their order as well as their number. Since fading takes time, tests wait
 * for an event to be the latest in that list before they look at the state. Shapes such as the
 * ring and the spinner are checked through a few pixels at known angles.
 */
#include "controls/ProgressHUD.h"
#include "controls/SpinningProgressIndicatorLayer.h"
#include "tests/controls/Pixels.h"
#include "tests/support/Support.h"

#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace std::chrono_literals;
using testing::ElementsAre;

namespace {

class ProgressOverlay : public testing::Test
{
protected:
    ProgressOverlay()
    {
        host.resize(400, 300);
        host.show();
        hud.containerView = &host;
        hud.metrics.position = ProgressHUDPosition::center;
        hud.completionHandler = [this] { events << "completion"; };
        // The name is copied into the lambda, which outlives the loop and its pair.
        for (const auto &[signal, name] : {std::pair(&ProgressHUD::willAppear, "willAppear"),
                                           {&ProgressHUD::didAppear, "didAppear"},
                                           {&ProgressHUD::willDisappear, "willDisappear"},
                                           {&ProgressHUD::didDisappear, "didDisappear"}})
            QObject::connect(&hud, signal, [this, name = name] { events << name; });
    }

    bool waitFor(const QString &event)
    {
        // Looks at the last entry only, so an event that was already followed by another does not
        // count.
        return waitUntil([&] { return events.endsWith(event); });
    }

    /// A button, so that it shows whether a press got through.
    QPushButton host;
    // Declared after the host and so destroyed before it. While shown, the HUD is a child of the
    // host, which would otherwise try to delete a member of this fixture.
    ProgressHUD hud;
    QStringList events;
};

} // namespace

TEST(ProgressLayout, PlacesTheBoxAndItsContent)
{
    const QSizeF host(1000, 800);
    // The text of 60 gets a box 106 wide, at x = (1000 - 106) / 2 = 447. By default the box sits
    // 211 above the lower edge, so its top is at 800 - 211 - 58 = 531.
    EXPECT_EQ(ProgressHUDLayout({}, host, {0, 0}, {60, 22}).box, QRectF(447, 800 - 211 - 58, 106, 58));
    EXPECT_EQ(ProgressHUDLayout({.position = ProgressHUDPosition::top}, host, {0, 0}, {60, 22}).box.top(), 211);
    EXPECT_EQ(ProgressHUDLayout({}, host, {0, 0}, {5000, 22}).label.width(), 1000 - 4 * 18);

    const ProgressHUDLayout both({}, host, {60, 60}, {100, 22});
    // The height is made up of 18 above the indicator, 60 for it, 12 between, 22 for the label and
    // 14 below, 126 in all. The width is again the wider part plus 46.
    EXPECT_EQ(both.box.size(), QSizeF(146, 126));
    EXPECT_EQ(both.indicator, QRectF(470, both.box.top() + 18, 60, 60));
    EXPECT_EQ(both.label.bottom(), both.box.bottom() - 14);
}

TEST_F(ProgressOverlay, AppearsAndDisappearsInOrder)
{
    // Hiding a HUD that was never shown announces itself but completes nothing: neither the
    // handler nor didDisappear may follow.
    hud.hide(false);
    // Taking the list out and leaving an empty one lets the next round start without old entries.
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("willDisappear"));

    for (const bool animated : {true, false}) {
        hud.show("Working", ProgressHUDMode::indeterminate);
        const QPointer spinner = hud.indicator();
        ASSERT_TRUE(waitFor("didAppear"));
        EXPECT_EQ(hud.geometry(), host.rect());
        EXPECT_TRUE(spinner->isVisible());

        hud.hide(animated);
        // An animated hide leaves the HUD visible while it fades; without animation it is gone
        // when the call returns.
        EXPECT_EQ(hud.isVisible(), animated);
        ASSERT_TRUE(waitFor("didDisappear"));
        EXPECT_THAT(std::exchange(events, {}),
                    ElementsAre("willAppear", "didAppear", "willDisappear", "completion", "didDisappear"));
        // Once hidden, the HUD no longer belongs to the host, and its spinner is deleted soon
        // after.
        EXPECT_EQ(hud.parent(), nullptr);
        EXPECT_TRUE(waitUntil([&] { return spinner.isNull(); }));
    }
}

TEST_F(ProgressOverlay, ShowingDuringTheFadeOutKeepsItUp)
{
    hud.show("One", ProgressHUDMode::text);
    hud.hide(true);
    // Showing again cancels the fade that has just begun, so its completion must not be reported
    // later.
    hud.show("Two", ProgressHUDMode::success);
    ASSERT_TRUE(waitFor("didAppear"));
    EXPECT_TRUE(hud.isVisible());
    EXPECT_FALSE(events.contains("completion"));

    hud.hideDelayed(1h);
    // The second delay replaces the first. If both stayed in force the HUD would still vanish, but
    // an hour would remain pending.
    hud.hideDelayed(1ms, false);
    ASSERT_TRUE(waitFor("didDisappear"));
    EXPECT_EQ(events.count("completion"), 1);
}

TEST_F(ProgressOverlay, AMaskStopsClicksAndAClickDismisses)
{
    int presses = 0;
    QObject::connect(&host, &QPushButton::pressed, [&] { ++presses; });
    hud.show("Working", ProgressHUDMode::text);
    // Without a mask the press passes through the HUD to the button beneath. With one, even a
    // clear one, the count has to stay at 1.
    QTest::mouseClick(&hud, Qt::LeftButton);
    EXPECT_EQ(presses, 1);

    hud.maskType = ProgressHUDMaskType::clear();
    // Set while the HUD is already up, so the setting has to be read at the click and not at show.
    hud.dismissible = true;
    QTest::mouseClick(&hud, Qt::LeftButton);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(waitFor("didDisappear"));
}

TEST_F(ProgressOverlay, TheRingGrowsClockwiseOverTheMask)
{
    hud.maskType = ProgressHUDMaskType::black();
    hud.setProgress(0.25);
    hud.show({}, ProgressHUDMode::determinate);
    ASSERT_TRUE(waitFor("didAppear"));

    const QImage image = picture(hud);
    const QPoint centre(200, 154);
    // The mask alone, far from the box: black at 153 / 255 = 0.6 opacity.
    EXPECT_EQ(image.pixel(2, 2), qRgba(0, 0, 0, 153));
    // The three points lie on the diagonals, about 30 from the centre, each in the middle of a
    // quarter. At 0.25 only the upper right quarter is filled, and dark; the upper left and the
    // lower right stay light.
    EXPECT_LT(qGray(image.pixel(centre + QPoint(21, -22))), 30);
    EXPECT_GT(qGray(image.pixel(centre + QPoint(-22, -22))), 150);
    EXPECT_GT(qGray(image.pixel(centre + QPoint(21, 21))), 150);
}

TEST(SharedProgressHUD, CoversTheScreenOrOutlivesItsContainer)
{
    {
        // The container dies at the end of this block while it still holds the shared HUD, which
        // must not be deleted with it.
        QWidget container;
        ProgressHUD::shared().containerView = &container;
        ProgressHUD::shared().show("Working", ProgressHUDMode::indeterminate);
    }
    ProgressHUD &hud = ProgressHUD::shared();
    // With its container gone, the HUD has to bring a window of its own, as large as the primary
    // screen, and hide that window together with itself.
    hud.show("Working", ProgressHUDMode::indeterminate);
    const QWidget *window = hud.window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(hud.size(), QApplication::primaryScreen()->size());
    hud.hide(false);
    EXPECT_FALSE(window->isVisible());
}

TEST(Spinner, TheLightRunsClockwiseAndTheSliceGrowsFromTheTop)
{
    SpinningProgressIndicatorLayer spinner(Qt::black, 100);
    spinner.startAnimation();
    // Three steps bring the light to the fin on the right. The one at the top, which it has
    // passed, is a little fainter, and the one on the left is dark. A light running the other way
    // would reverse that trail.
    for (int step = 0; step < 3; ++step)
        spinner.advancePosition();
    const QImage fins = picture(spinner);
    EXPECT_EQ(qAlpha(fins.pixel(85, 50)), 255);
    EXPECT_NEAR(qAlpha(fins.pixel(50, 15)), 200, 3);
    EXPECT_EQ(qAlpha(fins.pixel(15, 50)), 0);

    // In a frame that is not square the circle is centred on (50, 30). A quarter covers (60, 20)
    // at the upper right, but not (40, 20) or (60, 40).
    spinner.resize(100, 60);
    spinner.setDeterminate(true);
    EXPECT_EQ(qAlpha(picture(spinner).pixel(60, 20)), 0);
    spinner.setProgress(25, 100);
    const QImage slice = picture(spinner);
    EXPECT_EQ(qAlpha(slice.pixel(60, 20)), 255);
    EXPECT_EQ(qAlpha(slice.pixel(40, 20)) + qAlpha(slice.pixel(60, 40)), 0);
    // This point is 28 to the left of the centre, on the outline, which is drawn whatever the
    // progress.
    EXPECT_GT(qAlpha(slice.pixel(22, 30)), 200);
}
