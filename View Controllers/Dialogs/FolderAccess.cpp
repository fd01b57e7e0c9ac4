/*
 * Lets the user pick a folder in a sheet and hands the result to a callback, so the caller goes on
 * before there is an answer. `requestFolderAccess` sets up the panel, and `chosenFolder` reads it
 * once it has finished.
 */
#include "View Controllers/Dialogs/FolderAccess.h"

#include "platform/widgets/OpenPanel.h"
#include "platform/widgets/Sheet.h"

#include <QFileDialog>

namespace {

std::optional<QUrl> chosenFolder(const QFileDialog &panel)
{
    // With no selection this is an empty URL, which fails the folder test below and so counts as
    // no choice.
    const QUrl url = panel.selectedUrls().value(0);
    if (panel.result() != QDialog::Accepted || !QFileInfo(url.toLocalFile()).isDir())
        return {};
    // Cleaning gives one spelling per path: "/a/b/../c/" becomes "/a/c".
    return QUrl::fromLocalFile(QDir::cleanPath(url.toLocalFile()));
}

} // namespace

void requestFolderAccess(QWidget *host, const QUrl &startFolder, const QString &message, const QString &prompt,
                         std::function<void(const std::optional<QUrl> &folder)> completion, NewFolders newFolders)
{
    if (!host)
        return;
    QFileDialog *panel = makeOpenPanel(message);
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly);
    panel->setOption(QFileDialog::ReadOnly, newFolders == NewFolders::Forbidden);
    if (startFolder.isLocalFile())
        panel->setDirectoryUrl(startFolder);
    if (!prompt.isEmpty())
        panel->setLabelText(QFileDialog::Accept, prompt);

    // `finished` comes after Cancel too. With the host as context, the completion is dropped if
    // the host is destroyed first.
    QObject::connect(panel, &QDialog::finished, host,
                     [panel, completion = std::move(completion)] { completion(chosenFolder(*panel)); });
    presentSheet(panel, host);
}
