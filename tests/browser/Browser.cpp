/*
 * Opens a preview window, works it with mouse clicks and the folder panel, and waits for what
 * follows. Browser finds its window through the view that its base class Entries has looked up.
 * settle() is the barrier a test needs before it can claim that nothing more will happen.
 */
#include "tests/browser/Browser.h"

#include "archive-library/Dispatch.h"

#include <QThreadPool>

void settle()
{
    // One step of a request starts the next from the main thread.
    int quietTurns = 0;
    // Six idle turns in a row are needed, and a single busy one starts the count again.
    EXPECT_TRUE(waitUntil([&] {
        const bool isBusy = isArchiveLibraryBusy() || QThreadPool::globalInstance()->activeThreadCount() > 0;
        quietTurns = isBusy ? 0 : quietTurns + 1;
        return quietTurns > 5;
    }));
}

Browser::Browser(const QString &archive, Wait wait)
    : Entries(ArchivePreviewWindowController::open(rowFor(archive))),
      window(qobject_cast<ArchivePreviewWindowController *>(view.window()))
{
    if (wait == untilListed)
        waitForListing();
}

void Browser::close()
{
    // The QPointer turns null once the window is destroyed, so a second call, as from the
    // destructor, returns at once.
    if (window)
        window->close();
    EXPECT_TRUE(waitUntil([this] { return !window; }));
}

void Browser::extractSelected(const QString &folder) const
{
    QTest::mouseClick(window->extractSelectedButton, Qt::LeftButton);
    chooseInFolderPanel(makeFolder(folder));
}

void Browser::extractAll(const QString &folder) const
{
    QTest::mouseClick(window->extractAllButton, Qt::LeftButton);
    chooseInFolderPanel(makeFolder(folder));
}

QString Browser::message() const
{
    return waitUntil([this] { return window->findChild<QNMessageHUD *>(); }) ? window->findChild<QNMessageHUD *>()->text
                                                                             : QString();
}

QString dismissAlert()
{
    auto &alert = waitForWindow<QMessageBox>();
    const QString text = alert.text();
    clickButton(alert, "Error.OK"_key);
    return text;
}
