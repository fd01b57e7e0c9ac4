#include "View Controllers/Dialogs/FolderAccess.h"

#include "platform/widgets/Labels.h"
#include "platform/widgets/Sheet.h"

#include <QFileDialog>
#include <QLayout>

namespace {

/// The desktop's own panel has no place for a message but its title; Qt's gets a line at the top.
void setMessage(QFileDialog &panel, const QString &message)
{
    QLayout *layout = panel.layout();
    if (!layout) {
        panel.setWindowTitle(message);
        return;
    }
    QLabel *label = plainLabel(message);
    label->setWordWrap(true);
    const QMargins margins = layout->contentsMargins();
    label->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
    layout->setMenuBar(label);
}

std::optional<QUrl> chosenFolder(const QFileDialog &panel)
{
    const QUrl url = panel.selectedUrls().value(0);
    if (panel.result() != QDialog::Accepted || !QFileInfo(url.toLocalFile()).isDir())
        return {};
    return QUrl::fromLocalFile(QDir::cleanPath(url.toLocalFile()));
}

} // namespace

void requestFolderAccess(QWidget *host, const QUrl &startFolder, const QString &message, const QString &prompt,
                         std::function<void(const std::optional<QUrl> &folder)> completion, NewFolders newFolders)
{
    if (!host)
        return;
    auto *panel = new QFileDialog;
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly);
    panel->setOption(QFileDialog::ReadOnly, newFolders == NewFolders::Forbidden);
    panel->setSupportedSchemes({"file"});
    if (startFolder.isLocalFile())
        panel->setDirectoryUrl(startFolder);
    if (!message.isEmpty())
        setMessage(*panel, message);
    if (!prompt.isEmpty())
        panel->setLabelText(QFileDialog::Accept, prompt);

    QObject::connect(panel, &QDialog::finished, host,
                     [panel, completion = std::move(completion)] { completion(chosenFolder(*panel)); });
    presentSheet(panel, host);
}
