/*
 * Checks how far an unpacking job is shown to have come, and what cancelling does. A sheet only
 * reports each cancellation through its callback and leaves its end to the owner, whereas the
 * window controller emits a signal and closes itself.
 */
#include "View Controllers/Dialogs/UnarchiveProgressViewController.h"
#include "tests/support/Input.h"
#include "tests/support/Support.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>

namespace {

constexpr TextKey cancel = "UnarchiveProgressViewController.Unarchive.Progress.Cancel"_key;

} // namespace

TEST(ProgressSheet, ShowsWholePercentages)
{
    UnarchiveProgressViewController sheet(nullptr);
    EXPECT_EQ(sheet.lblInfo->text(), "Extracting… 0 %");
    // Halves round up: 0.125 is 12.5 percent and shows as 13, 0.005 shows as 1, but 0.004 stays at
    // 0.
    for (const auto &[fraction, percentage] : {std::pair{0.004, 0}, {0.005, 1}, {0.125, 13}, {1.0, 100}}) {
        sheet.updateProgress(fraction);
        EXPECT_EQ(sheet.lblInfo->text(), QString("Extracting… %1.0 %").arg(percentage));
        EXPECT_EQ(sheet.progressBar->value(), percentage);
    }
}

TEST(ProgressSheet, CancelTellsTheOwnerWhoAloneEndsIt)
{
    QWidget window;
    int cancellations = 0;
    // The QPointer turns null when the sheet is deleted, so the wait at the end can tell deletion
    // from mere hiding.
    const QPointer sheet = new UnarchiveProgressViewController(&window, [&] { ++cancellations; });
    sheet->present();
    // Once the window that it comes for is on screen.
    ASSERT_TRUE(waitUntil([&] { return sheet->isVisible(); }));
    pressIn(*sheet, Qt::Key_Return);
    EXPECT_EQ(cancellations, 0);

    clickButton(*sheet, cancel);
    pressIn(*sheet, Qt::Key_Escape);
    EXPECT_TRUE(sheet->isVisible());
    // Closing hides the sheet and is the third cancellation, after the button and Escape.
    // Presenting it again must not bring it back.
    EXPECT_TRUE(sheet->close());
    sheet->present();
    EXPECT_FALSE(sheet->isVisible());

    sheet->dismiss();
    EXPECT_TRUE(waitUntil([&] { return sheet.isNull(); }));
    EXPECT_EQ(cancellations, 3);
}

TEST(ProgressSheet, InAWindowOfItsOwnCancelClosesIt)
{
    UnarchiveProgressWindowController window;
    int cancellations = 0;
    QObject::connect(&window, &UnarchiveProgressWindowController::progressDidCancel, [&] { ++cancellations; });
    window.show();
    clickButton(window, cancel);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(cancellations, 1);
}
