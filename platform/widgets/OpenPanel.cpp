#include "platform/widgets/OpenPanel.h"

#include "platform/Localization.h"
#include "platform/widgets/Labels.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLayout>
#include <QLineEdit>

namespace {

/// Qt's panel has no interface for its parts, so they go by their object names.
void tidyUp(QFileDialog &panel)
{
    for (const char *name : {"listModeButton", "detailModeButton", "fileTypeLabel", "fileTypeCombo"}) {
        if (auto *part = panel.findChild<QWidget *>(name))
            part->hide();
    }
    if (auto *sidebar = panel.findChild<QAbstractItemView *>("sidebar")) {
        sidebar->setMinimumWidth(130);
        sidebar->setIconSize({16, 16});
    }
    if (auto *buttons = panel.findChild<QDialogButtonBox *>("buttonBox"))
        buttons->setOrientation(Qt::Horizontal);
    panel.setSizeGripEnabled(false);
    panel.resize(760, 480);
}

void addMessage(QLayout &layout, const QString &message)
{
    QLabel *label = plainLabel(message);
    label->setWordWrap(true);
    const QMargins margins = layout.contentsMargins();
    label->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
    layout.setMenuBar(label);
}

/// Qt's panel enters a folder in place of choosing it, which is right only for one whose name was typed.
void acceptFoldersToo(QFileDialog &panel)
{
    const QStringList chosen = panel.selectedFiles();
    const auto isFolder = [](const QString &path) { return QFileInfo(path).isDir(); };
    const bool isTyped = chosen.size() == 1 && panel.findChild<QLineEdit *>("fileNameEdit")->isModified();
    QDialog &dialog = panel;
    if (std::ranges::any_of(chosen, isFolder) && !isTyped)
        dialog.done(QDialog::Accepted);
    else
        dialog.accept();
}

QFileDialog *makePanel(const QString &message, QFileDialog::Options options)
{
    auto *panel = new QFileDialog;
    panel->setOptions(options);
    panel->setSupportedSchemes({"file"});

    // The desktop's own panel has no widgets here, and no place for a message but its title.
    if (!panel->layout()) {
        if (!message.isEmpty())
            panel->setWindowTitle(message);
        return panel;
    }
    panel->setWindowTitle(Localization::applicationName());
    tidyUp(*panel);
    if (!message.isEmpty())
        addMessage(*panel->layout(), message);
    return panel;
}

} // namespace

QFileDialog *makeOpenPanel(const QString &message)
{
    return makePanel(message, {});
}

QFileDialog *makeOpenPanelForFilesAndFolders()
{
    QFileDialog *panel = makePanel({}, QFileDialog::DontUseNativeDialog);
    panel->setFileMode(QFileDialog::ExistingFiles);
    const auto *buttons = panel->findChild<QDialogButtonBox *>();
    QObject::disconnect(buttons, SIGNAL(accepted()), panel, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, panel, [panel] { acceptFoldersToo(*panel); });
    return panel;
}
