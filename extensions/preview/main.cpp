/*
 * Runs the preview program for a single archive. It reads the arguments, prepares logging,
 * language and look, redirects temporary files to a folder of this process and shows the window
 * until it closes. The order at the end matters: window, archive library, then folder.
 */
#include "Common/settings/QNDefaults.h"
#include "archive-library/Dispatch.h"
#include "browser/pane/ArchiveEntriesView.h"
#include "extensions/preview/PreviewViewController.h"
#include "extensions/preview/ProcessFolder.h"
#include "platform/Log.h"
#include "platform/OpenedLocations.h"
#include "platform/StandardFolders.h"
#include "platform/Termination.h"
#include "platform/widgets/Look.h"

#include <QApplication>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>

namespace {

QList<QUrl> archivesInArguments(const QCoreApplication &program)
{
    return commandLineLocations(program, "Shows what an archive holds, without extracting it.", "archive", "ARCHIVE",
                                {},
                                /*maximum=*/1);
}

// The window lives only in this function, so it is destroyed before the archive library is shut
// down. A drag out of it marks the folder to be kept.
int showUntilClosed(const QString &archivePath, ProcessFolder &folder)
{
    PreviewViewController window(archivePath);
    QObject::connect(&window.entries(), &ArchiveEntriesView::draggedOut, [&folder] { folder.keep(); });
    window.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    // An entry dragged out past a limit of file size fails, and the window stays.
    failWritesInsteadOfSignalling();
    QApplication::setApplicationName("QNPreviewExtension");
    QApplication::setApplicationVersion(QNDefaults::appVersion());
    // A QApplication aborts without a display, so such arguments are dealt with under a
    // QCoreApplication. The block ends that object before the next is made, as only one may exist
    // at a time.
    if (answersWithoutADisplay(argc, argv)) {
        const QCoreApplication answering(argc, argv);
        archivesInArguments(answering);
    }
    const QApplication application(argc, argv);
    const QList<QUrl> archives = archivesInArguments(application);
    if (archives.isEmpty()) {
        std::fputs("Usage: QNPreviewExtension ARCHIVE, or --help\n", stderr);
        return 2;
    }
    Log::start();
    quitOnTerminationSignals();
    QNDefaults::applyLanguage();
    installLook();
    QApplication::setWindowIcon(QIcon(":/images/archive.svg"));

    ProcessFolder folder(StandardFolders::temporary());
    // The folder was made inside the shared temporary folder, so the redirection can only follow
    // it.
    StandardFolders::setTemporary(folder.path());
    const int status = showUntilClosed(QFileInfo(archives.first().toLocalFile()).absoluteFilePath(), folder);
    // The folder still exists here; it is removed, unless kept, when main returns.
    shutDownArchiveLibrary();
    return status;
}
