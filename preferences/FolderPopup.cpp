/*
 * Keeps a pop-up in step with a folder setting, where an empty path means "no folder". A choice
 * goes through `applyChoice`, directly or by way of the folder chooser, to `storeFolder`, which
 * writes the setting and has `refresh` show it again. The constructor does not read the setting,
 * so the owner must call `refresh` before the stored folder appears.
 */
#include "preferences/FolderPopup.h"

#include "Common/grants/QNBookMarkCacher.h"
#include "Common/settings/QNDefaults.h"
#include "Common/utilities/QNUtil.h"
#include "View Controllers/Dialogs/FolderAccess.h"
#include "platform/ShownName.h"
#include "platform/widgets/FileIcons.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/Workspace.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QToolButton>
#include <QUrl>

namespace {

constexpr int noFolderIndex = 0;
// Holds once a folder has been seen. Until then the item that asks for another folder is at this
// place.
constexpr int folderIndex = 1;

QString withTilde(const QString &path)
{
    const QString home = QDir::homePath();
    // The added slashes keep a longer name from matching. With the home folder /home/me,
    // /home/me/zip becomes ~/zip and /home/me becomes ~, but /home/memo stays as it is.
    return (path + '/').startsWith(home + '/') ? '~' + path.mid(home.size()) : path;
}

bool isFolder(const QString &path)
{
    return QFileInfo(path).isDir();
}

} // namespace

FolderPopup::FolderPopup(Setting<QString> setting, const Texts &texts)
    : m_setting(setting), m_brokenLocation(texts.brokenLocation), m_popup(new QComboBox),
      m_revealButton(new QToolButton)
{
    setObjectName(setting.key);
    setFocusProxy(m_popup);

    m_popup->addItems({localized(texts.none), localized(texts.selectNew)});
    m_popup->setFixedWidth(popupWidth);
    // `activated` comes from the user's choice alone, so `setCurrentIndex` in `refresh` does not
    // store anything.
    connect(m_popup, &QComboBox::activated, this, &FolderPopup::applyChoice);

    // Or the window's height would twitch as the button comes and goes.
    QSizePolicy keepingItsPlace = m_revealButton->sizePolicy();
    keepingItsPlace.setRetainSizeWhenHidden(true);
    m_revealButton->setSizePolicy(keepingItsPlace);
    m_revealButton->setIcon(QIcon(":/images/reveal-folder.svg"));
    m_revealButton->setAutoRaise(true);
    m_revealButton->setText(localized("FolderPopup.Reveal"_key));
    m_revealButton->setToolTip(m_revealButton->text());
    connect(m_revealButton, &QToolButton::clicked, this, [this] { Workspace::open(QNDefaults::value(m_setting)); });

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_popup);
    layout->addWidget(m_revealButton);
    layout->addStretch();
}

void FolderPopup::refresh()
{
    const QString folder = QNDefaults::value(m_setting);
    if (!folder.isEmpty()) {
        // An empty remembered folder means that its item does not exist yet. It is inserted once,
        // and later folders reuse it.
        if (m_rememberedFolder.isEmpty())
            m_popup->insertItem(folderIndex, {});
        m_rememberedFolder = folder;
        // Done at every refresh, even for the same path, since the folder may have been deleted or
        // restored meanwhile.
        showRememberedFolder();
    }
    m_popup->setCurrentIndex(folder.isEmpty() ? noFolderIndex : folderIndex);
    m_popup->setToolTip(folder.isEmpty() ? QString() : plainToolTip(shownName(folder)));
    m_revealButton->setVisible(isFolder(folder));
}

void FolderPopup::showRememberedFolder()
{
    const bool exists = isFolder(m_rememberedFolder);
    const QString title = exists ? shownName(withTilde(m_rememberedFolder)) : localized(m_brokenLocation);
    constexpr int iconAndArrowWidth = 64;
    // This leaves 256 of the 320 pixels for the text. Cutting the middle keeps the start of the
    // path and the folder's own name.
    m_popup->setItemText(folderIndex, fontMetrics().elidedText(title, Qt::ElideMiddle, popupWidth - iconAndArrowWidth));
    m_popup->setItemIcon(folderIndex, exists ? iconForFolder() : QIcon());
}

void FolderPopup::applyChoice(int index)
{
    // The last item is tested first because its index moves: it is 1 while no folder has been
    // seen, and 2 afterwards.
    if (index == m_popup->count() - 1)
        chooseFolder();
    else
        storeFolder(index == noFolderIndex ? QString() : m_rememberedFolder);
}

void FolderPopup::chooseFolder()
{
    const QString stored = QNDefaults::value(m_setting);
    const QString start = isFolder(stored) ? stored : QNUtil::realDownloadsPath();
    requestFolderAccess(this, QUrl::fromLocalFile(start), {}, {}, [this](const std::optional<QUrl> &folder) {
        if (folder) {
            QNBookMarkCacher::shared().store({*folder});
            storeFolder(folder->toLocalFile());
        } else {
            // The pop-up already shows the item that asks for a folder, so it has to go back to
            // the stored one.
            refresh();
            emit chooserCancelled();
        }
    });
}

void FolderPopup::storeFolder(const QString &path)
{
    QNDefaults::set(m_setting, path);
    refresh();
    // Comes last, so that a listener finds the setting and the pop-up up to date. A return to "no
    // folder" is stored without the signal.
    if (!path.isEmpty())
        emit folderChosen();
}
