#include "View Controllers/MainPage/AddFilesPanel.h"

#include "platform/Localization.h"

#include <QLineEdit>

AddFilesPanel::AddFilesPanel()
{
    setOption(DontUseNativeDialog);
    setFileMode(ExistingFiles);
    setWindowTitle(localized("MainWindowController.Toolbar.AddFile"_key));
    // Later panels start where the last one was.
    if (directory() == QDir::current())
        setDirectory(QDir::home());
}

void AddFilesPanel::accept()
{
    const QStringList chosen = selectedFiles();
    const auto isFolder = [](const QString &path) { return QFileInfo(path).isDir(); };
    const bool isTypedFolder = chosen.size() == 1 && qobject_cast<QLineEdit *>(focusWidget());
    // QFileDialog enters a folder in place of choosing it, which is right only for one whose name was typed.
    if (std::ranges::any_of(chosen, isFolder) && !isTypedFolder)
        QDialog::accept(); // NOLINT(bugprone-parent-virtual-call)
    else
        QFileDialog::accept();
}
