#pragma once

#include "Common/basics/QNError.h"
#include "Common/settings/QNDefaults.h"
#include "View Controllers/Dialogs/ConfirmCompressionViewController.h"
#include "View Controllers/MainPage/AppDelegate.h"
#include "View Controllers/MainPage/MainWindowController.h"
#include "View Controllers/MainPage/QNViewController.h"
#include "View Controllers/MainPage/list/QNFileListViewController.h"
#include "tests/support/Desktop.h"
#include "tests/support/Files.h"
#include "tests/support/Input.h"
#include "tests/support/SessionBus.h"
#include "tests/support/Support.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;
using Status = QNFileActionStatus;

void PrintTo(Status status, std::ostream *stream);

QList<QUrl> urlsOf(const QStringList &paths);

/// The application with its main window open, on a desktop of its own. The folder "work" is granted, and holds
/// "docs.zip" and "locked.zip" (password "secret"), each with docs/a.txt and docs/b.txt.
class MainPage : public testing::Test
{
protected:
    MainPage();
    ~MainPage() override;

    /// Lists the files and selects only them.
    void select(const QStringList &paths);
    /// Goes through the window, which finds the widget under the pointer.
    bool drop(const QList<QUrl> &urls);
    void extract(const QStringList &paths);
    /// Of the selected rows.
    void clickExtract();
    void clickActionButton(int row);
    void chooseInContextMenu(int row, TextKey title);

    void waitForJobs();
    /// The compression sheet, once it has its passwords and so can be confirmed at once.
    static ConfirmCompressionViewController &compressionSheet();
    QList<Status> statuses() const;
    /// The topmost banner's text, once all that were asked for are shown.
    QString message() const;
    /// All that the file manager has been asked to show so far.
    QStringList revealed();

    SessionBus bus;
    Desktop desktop;
    AppDelegate application;
    MainWindowController &window = application.mainWindowController();
    QNViewController &page = *window.qnViewController;
    QNFileListViewController &list = *page.fileListViewController;
};
