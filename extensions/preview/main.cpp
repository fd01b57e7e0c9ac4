#include "Common/settings/QNDefaults.h"
#include "archive-library/Dispatch.h"
#include "browser/pane/ArchiveEntriesView.h"
#include "extensions/preview/PreviewViewController.h"
#include "extensions/preview/ProcessFolder.h"
#include "platform/Log.h"
#include "platform/StandardFolders.h"
#include "platform/Termination.h"
#include "platform/widgets/Look.h"

#include <QApplication>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>

namespace {

QString pathOf(const QString &fileOrUrl)
{
    return QFileInfo(fileOrUrl.startsWith("file://") ? QUrl(fileOrUrl).toLocalFile() : fileOrUrl).absoluteFilePath();
}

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
    const QApplication application(argc, argv);
    QApplication::setApplicationName("QNPreviewExtension");
    if (QApplication::arguments().size() != 2) {
        std::fputs("Usage: QNPreviewExtension ARCHIVE\n", stderr);
        return 2;
    }
    Log::start();
    quitOnTerminationSignals();
    QNDefaults::applyLanguage();
    installLook();
    QApplication::setWindowIcon(QIcon(":/images/archive.svg"));

    ProcessFolder folder(StandardFolders::temporary());
    StandardFolders::setTemporary(folder.path());
    const int status = showUntilClosed(pathOf(QApplication::arguments().last()), folder);
    shutDownArchiveLibrary();
    return status;
}
