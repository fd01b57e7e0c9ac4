#include "platform/widgets/OpenPanel.h"

#include "platform/Localization.h"
#include "platform/widgets/Labels.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QTreeView>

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
    if (const auto *items = panel.findChild<QTreeView *>("treeView")) {
        enum { Name, Size, Type, Date };
        items->header()->setStretchLastSection(false);
        items->header()->setSectionResizeMode(Name, QHeaderView::Stretch);
        items->header()->resizeSection(Size, 96);
        items->header()->hideSection(Type);
        items->header()->resizeSection(Date, 160);
        // The sizes stand at the right of their column, and would run into the dates.
        items->header()->moveSection(Size, Date);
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

class FilesAndFoldersPanel : public QFileDialog
{
public:
    FilesAndFoldersPanel()
    {
        setOption(DontUseNativeDialog);
        setFileMode(ExistingFiles);
    }

    /// Qt's panel enters a folder in place of choosing it, which is right only for one whose name was typed.
    void accept() override
    {
        const QStringList chosen = selectedFiles();
        const auto isFolder = [](const QString &path) { return QFileInfo(path).isDir(); };
        const bool isTyped = chosen.size() == 1 && findChild<QLineEdit *>("fileNameEdit")->isModified();
        if (std::ranges::any_of(chosen, isFolder) && !isTyped)
            return done(Accepted);
        QFileDialog::accept();
        // Typing the path of the folder on show selects it, out of sight.
        if (isVisible())
            findChild<QTreeView *>("treeView")->clearSelection();
    }
};

QFileDialog *setUp(QFileDialog *panel, const QString &message)
{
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
    return setUp(new QFileDialog, message);
}

QFileDialog *makeOpenPanelForFilesAndFolders()
{
    return setUp(new FilesAndFoldersPanel, {});
}
