/*
 * Prompts for the folder to watch, lets the user choose it in a sheet of the main window, then
 * stores the choice and announces it to the download monitor.
 */
#include "View Controllers/MainPage/status-item/QNMonitorSetupViewController.h"

#include "Common/grants/QNBookMarkCacher.h"
#include "Common/notifications/NotificationCenter.h"
#include "Common/settings/QNDefaults.h"
#include "Common/utilities/QNUtil.h"
#include "View Controllers/Dialogs/FolderAccess.h"
#include "platform/widgets/Labels.h"

#include <QFileDialog>
#include <QPushButton>

namespace {

constexpr TextKey permissionTitle = "QNMonitorSetupViewController.permissionTitle"_key;
constexpr TextKey okButton = "QNMonitorSetupViewController.okButton"_key;

// No folder means that nothing was granted, and everything stays as it was. Otherwise the grant
// and the setting are stored before the signals go out, because StatusItem::startDownloadMonitor
// gives up while the setting is empty.
void watchFolder(const std::optional<QUrl> &folder)
{
    if (!folder)
        return;
    QNBookMarkCacher::shared().store({*folder});
    QNDefaults::set(Settings::downloadFolder, folder->toLocalFile());
    emit NotificationCenter::shared().QNMonitorFolderChanged();
    emit NotificationCenter::shared().downloadMonitorRequested();
}

bool showsOpenPanel(const QWidget &window)
{
    // Hidden dialogs do not count, so one that was closed but not yet deleted does not block a new
    // one.
    return std::ranges::any_of(window.findChildren<QFileDialog *>(), &QWidget::isVisible);
}

} // namespace

QNMonitorSetupViewController::QNMonitorSetupViewController(QWidget &mainWindow)
    : PopoverContent(QIcon(":/images/file-folder.svg"), permissionTitle,
                     secondaryLabel(localized("QNMonitorSetupViewController.Explanation"_key))),
      m_mainWindow(mainWindow)
{
    connect(addButton(okButton), &QPushButton::clicked, this, &QNMonitorSetupViewController::chooseFolder);
}

void QNMonitorSetupViewController::chooseFolder()
{
    // The prompt may have been open for a while: watching can have been switched off since, or a
    // chooser can already be on screen.
    if (showsOpenPanel(m_mainWindow) || !QNDefaults::value(Settings::monitorDownloadFolder))
        return;

    // A sheet on a minimised window would go unseen.
    emit openMainWindow();
    const QString stored = QNDefaults::value(Settings::downloadFolder);
    const QString start = stored.isEmpty() ? QNUtil::realDownloadsPath() : stored;
    // The callback is a free function that holds nothing of this prompt, so it does not depend on
    // the prompt still existing when the user answers.
    requestFolderAccess(&m_mainWindow, QUrl::fromLocalFile(start), localized(permissionTitle), localized(okButton),
                        watchFolder);
}
