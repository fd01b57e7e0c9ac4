#pragma once

#include "browser/ArchivePreviewViewController.h"
#include "browser/ArchivePreviewWindowController.h"
#include "controls/QNMessageHUD.h"
#include "controls/ToolbarButtons.h"
#include "tests/browser/Entries.h"
#include "tests/support/Desktop.h"
#include "tests/support/Input.h"
#include "tests/support/Rows.h"

#include <QMessageBox>

/// Returns once no work of the library is left, running or waiting to report.
void settle();

/// An open browser window.
class Browser : public Entries
{
public:
    enum Wait { untilListed, notAtAll };

    explicit Browser(const QString &archive, Wait wait = untilListed);
    ~Browser() { close(); }

    void close();
    void extractSelected(const QString &folder = "out") const;
    void extractAll(const QString &folder = "out") const;

    /// Waits for the message banner.
    QString message() const;

    const QPointer<ArchivePreviewWindowController> window;
};

/// Waits for an alert, closes it and returns its text.
QString dismissAlert();

class BrowserTest : public testing::Test
{
protected:
    BrowserTest() { writeSampleFiles(); }
    ~BrowserTest() override { settle(); }

    OpenedUrls opened;
};
