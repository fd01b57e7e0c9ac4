/*
 * Checks questions that a worker thread asks in a sheet on the main thread. The worker blocks
 * until it has an answer, while the test keeps the main thread's events running through its wait
 * functions. Each answer is the dialog's result code, or a fallback when nobody can answer any
 * more.
 */
#include "platform/MainThread.h"
#include "platform/widgets/Sheet.h"
#include "tests/support/Support.h"

#include <QDialog>

#include <future>

namespace {

// Differs from the codes 7 and 8 that the tests use as answers.
constexpr int unanswered = -1;

std::future<int> askInSheet(QWidget *window)
{
    // Runs on a thread of its own, as asking blocks. Were it run on the test's thread, nobody
    // would be left to show the sheet.
    return std::async(std::launch::async, [window] {
        return askOnMainThread(unanswered, [&](auto answer) {
            auto *sheet = new QDialog;
            QObject::connect(sheet, &QDialog::finished, answer);
            presentSheet(sheet, window);
        });
    });
}

} // namespace

TEST(Question, SheetsOfOneWindowComeOneAfterAnother)
{
    QWidget window;
    auto first = askInSheet(&window);
    QDialog &firstSheet = waitForWindow<QDialog>();
    auto second = askInSheet(&window);
    ASSERT_TRUE(waitUntil([&] { return window.findChildren<QDialog *>().size() == 2; }));
    // The second sheet already belongs to the window but stays hidden until the first is done.
    EXPECT_FALSE(window.findChildren<QDialog *>().last()->isVisible());

    firstSheet.done(7);
    waitForWindow<QDialog>().done(8);
    EXPECT_EQ(first.get(), 7);
    EXPECT_EQ(second.get(), 8);
}

TEST(Question, ASheetBringsItsMinimisedWindowBack)
{
    QWidget window;
    window.showMinimized();
    auto answer = askInSheet(&window);
    waitForWindow<QDialog>().done(7);
    EXPECT_FALSE(window.isMinimized());
}

TEST(Question, TheWorkerGoesOnWhenTheWindowIsGoneOrTheProgramQuits)
{
    auto window = std::make_unique<QWidget>();
    auto orphaned = askInSheet(window.get());
    waitForWindow<QDialog>();
    // The old window is destroyed here, together with its sheet. That alone must release the
    // worker, because get() blocks this thread and no further events are handled.
    window = std::make_unique<QWidget>();
    EXPECT_EQ(orphaned.get(), unanswered);

    auto open = askInSheet(window.get());
    QDialog &sheet = waitForWindow<QDialog>();
    abandonQuestions();
    EXPECT_EQ(open.get(), unanswered);
    // After abandonQuestions() a new question gets the fallback too, without waiting for the main
    // thread, which is blocked in get().
    EXPECT_EQ(askInSheet(window.get()).get(), unanswered);
    // The sheet outlives its question, so its late answer must do no harm.
    sheet.done(7);
    QCoreApplication::processEvents();
    EXPECT_EQ(visibleWindow<QDialog>(), nullptr);
}
