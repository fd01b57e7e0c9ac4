// Times one step of the archive browser, in the real window but off the screen, and writes the seconds to a file.

#include "archive-library/Dispatch.h"
#include "browser/ArchivePreviewViewController.h"
#include "browser/ArchivePreviewWindowController.h"
#include "browser/pane/EntryOutline.h"
#include "platform/widgets/Look.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <fstream>
#include <iostream>

namespace {

// Sleeps between events instead of spinning. The condition must become true through an event
// handled on this thread; if it holds already, no event is handled.
void runUntil(const std::function<bool()> &condition)
{
    while (!condition())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void list(const FileObject &archive)
{
    // Empty until the answer comes, which tells waiting from failure. The block may refer to this
    // local because the function does not go on before the block has run.
    std::optional<bool> success;
    std::make_shared<QNLAPreviewWrapper>()->loadPreviewArchiveItems(archive.path,
                                                                    [&](const auto &listing, bool result, auto &) {
                                                                        // Freeing it is no part of the listing.
                                                                        static const auto kept = listing;
                                                                        success = result;
                                                                    });
    runUntil([&] { return success.has_value(); });
    // Aborts the process, so a failed run leaves no time behind that could pass for a result.
    if (!*success)
        qFatal("The archive could not be listed");
}

// `repaint` paints before it returns, whereas `update` would leave the painting to the event loop
// and out of the measured time.
void paint(EntryOutline &outline)
{
    if (!outline.indexAt({}).isValid())
        qFatal("The outline is empty");
    outline.viewport()->repaint();
}

// Serves as the measured step for "open" and as unmeasured preparation for "search".
ArchivePreviewViewController &open(const FileObject &archive)
{
    auto &pane = *ArchivePreviewWindowController::open({.fileObject = archive}).archiverPreviewViewController;
    runUntil([&] { return !pane.archiveContentListView().isLoading(); });
    paint(pane.archiveContentListView());
    return pane;
}

void search(ArchivePreviewViewController &pane, const QString &text)
{
    pane.searchField().setText(text);
    // Setting the text does not emit this signal, so it is sent by hand, as Enter would. The
    // result is painted straight away, and the text has to leave at least one row or the run
    // aborts.
    emit pane.searchField().returnPressed();
    paint(pane.archiveContentListView());
}

/// The browser always opens beside the main window, when fonts and icons have been loaded.
void warmUp()
{
    QLineEdit window("Velmo Crateon");
    window.addAction(QIcon(":/images/archive.svg"), QLineEdit::LeadingPosition);
    window.grab();
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the application object, which picks its platform when it is made.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const QString verb = arguments.value(1);
    const std::optional<FileObject> archive = FileObject::read(arguments.value(2));
    // The count includes the program's name: "list", the archive and the seconds file make 4, and
    // a search text makes 5.
    if (!archive || !QStringList{"list", "open", "search"}.contains(verb) || argc != (verb == "search" ? 5 : 4)) {
        std::cerr << "Usage: browser-driver list|open|search ARCHIVE SECONDS-FILE [SEARCH-TEXT]\n";
        return 2;
    }
    installLook();
    warmUp();

    // Opened before the clock starts, so that a search is timed without the loading.
    ArchivePreviewViewController *pane = verb == "search" ? &open(*archive) : nullptr;
    QElapsedTimer clock;
    clock.start();
    if (pane)
        search(*pane, arguments[4]);
    else if (verb == "open")
        open(*archive);
    else
        list(*archive);
    std::ofstream(argv[3]) << double(clock.nsecsElapsed()) / 1e9 << '\n';

    QApplication::closeAllWindows();
    // No event loop runs here to carry out deferred deletions, so they are forced before the
    // library shuts down.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shutDownArchiveLibrary();
}
