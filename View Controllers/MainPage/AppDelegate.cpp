/*
 * Runs the application from launch to quit around one main window, which the constructor creates
 * and connects first. Launching does the start-up work in a fixed order; files and links opened
 * later come in through openLocations or applicationOpen and end in openMainWindow; terminating
 * winds the work down. The welcome window and the about panel are made when first asked for and
 * then kept. Closing the last window does not quit by itself, so quitIfOutOfReach decides about
 * that.
 */
#include "View Controllers/MainPage/AppDelegate.h"

#include "Common/grants/QNBookMarkCacher.h"
#include "Common/notifications/NotificationCenter.h"
#include "Common/notifications/NotificationsManager.h"
#include "Common/passwords/QNPasswordManager.h"
#include "Common/remote/Announcement.h"
#include "Common/remote/ServerConfigHelper.h"
#include "Common/settings/QNDefaults.h"
#include "Common/shared/GlobalVariables.h"
#include "Common/shared/SharedSuite.h"
#include "Common/utilities/LoginHelper.h"
#include "View Controllers/MainPage/AboutPanel.h"
#include "View Controllers/MainPage/ApplicationWindows.h"
#include "View Controllers/MainPage/MainMenuController.h"
#include "View Controllers/MainPage/MainWindowController.h"
#include "View Controllers/MainPage/QNViewController.h"
#include "View Controllers/MainPage/list/QNFileListViewController.h"
#include "View Controllers/MainPage/status-item/StatusItem.h"
#include "View Controllers/MainPage/status-item/TaskBarEntry.h"
#include "View Controllers/MainPage/welcome/QNPageController.h"
#include "archive-library/Dispatch.h"
#include "archive-library/QNLAPreviewWrapper.h"
#include "browser/ArchivePreviewWindowController.h"
#include "controls/MouseHoverSensitive.h"
#include "controls/QNMessageHUD.h"
#include "platform/Background.h"
#include "platform/DistributedNotification.h"
#include "platform/Localization.h"
#include "platform/Maker.h"
#include "platform/OpenedLocations.h"
#include "platform/RunningApplications.h"
#include "platform/Usage.h"
#include "platform/widgets/Alert.h"
#include "platform/widgets/Sheet.h"
#include "promotion/StartUpPromotion/StartupPromotionManager.h"

#include <QApplication>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QThreadPool>
#include <QUuid>

using namespace std::chrono_literals;

namespace {

// Writes the version only when none is stored, so later updates leave the first one in place.
void recordFirstInstall()
{
    if (!QNDefaults::stored(Settings::versionAtFirstInstall))
        QNDefaults::setVersionAtFirstInstall(QNDefaults::appVersion());
}

void configureLoginItem()
{
    // Asked before the setting is applied, so whatever that call does to the helper cannot sway
    // the answer.
    const bool isHelperRunning = RunningApplications::isRunning(GlobalVariables::LoginHelperIdentifier);
    const bool isWanted = QNDefaults::value(Settings::enableAutoLaunch);
    const bool isSet = setLoginHelperEnabled(isWanted);
    if (isWanted)
        qDebug(isSet ? "SMLoginItemSetEnabled success" : "SMLoginItemSetEnabled failed");
    // Sent whether or not the login item is wanted; what counts is that the helper was already
    // running.
    if (isHelperRunning)
        DistributedNotification::post(GlobalVariables::KillLaucher, GlobalVariables::MainAppIdentifier);
}

void startUsageReporting()
{
    // Made once and stored, so that later launches report under the same identifier. It has to be
    // there before Usage::start reads it below.
    if (!QNDefaults::stored(Settings::uuid))
        QNDefaults::set(Settings::uuid, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    const QLocale::Language language = QLocale().language();
    // The C locale stands for no particular language, so an empty code is passed for it.
    Usage::start(Maker::text(Maker::usageSecret), QNDefaults::value(Settings::uuid),
                 language == QLocale::C ? QString() : QLocale::languageToCode(language));
    Usage::recordEvent("App_Launch");
}

} // namespace

AppDelegate::AppDelegate() : m_mainWindowController(std::make_unique<MainWindowController>())
{
    // The initializer list has already made the main window, which both calls use.
    connectMainWindow();
    setUpMainMenu();

    // Otherwise Qt would quit with the last window even when the tray still gives access. The
    // queued connection lets the closing finish before the open windows are counted.
    QApplication::setQuitOnLastWindowClosed(false);
    connect(qApp, &QApplication::lastWindowClosed, this, &AppDelegate::quitIfOutOfReach, Qt::QueuedConnection);
    // Fires once per start; quitIfOutOfReach starts it again for as long as something is running.
    m_quitWhenIdle.setSingleShot(true);
    m_quitWhenIdle.callOnTimeout(this, &AppDelegate::quitIfOutOfReach);
}

// Defaulted here, where the classes held by the unique_ptr members are complete, as deleting them
// requires.
AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching()
{
    // Before the page takes the file manager's task, so that one sent from now on comes as a message.
    RunningApplications::markLaunched(GlobalVariables::MainAppIdentifier);
    // The page takes the file manager's pending task and forgets it at once, so no launch leaves one behind.
    openMainWindow();

    recordFirstInstall();
    QNPasswordManager::shared().migratePasswordNote();
    // Needs the main window to be up, since the notice is presented as its sheet.
    tellIfPasswordsCannotBeSaved();
    configureLoginItem();
    startUsageReporting();
    ServerConfigHelper::shared().requestServerConfig();
    connect(&NotificationsManager::shared(), &NotificationsManager::openMainWindow, this, &AppDelegate::openMainWindow);
    installStatusItem();
    // Has to follow installStatusItem, as its callback uses m_statusItem without testing it.
    restoreBookmarksThenStartMonitor();
    QNLAPreviewWrapper::cleanTemporaryDirectoryCache();
    m_taskBarEntry = std::make_unique<TaskBarEntry>();
    StartupPromotionManager::shared().checkPromotion();
    welcomeAtFirstLaunch();
    QNUtil::fetchAnnouncement("VelmoCrateon");
}

void AppDelegate::applicationWillTerminate()
{
    // Removing a large, half-made result takes a while, and nothing is repainted any more.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    sharedSuite().setRightMouseSelectedUrls(std::nullopt);
    // The queue is shut down before the wait for the global pool, which has no time limit. The
    // helper is notified last, when the pool's tasks have ended.
    m_mainWindowController->qnViewController->operationQueueManager.shutDown();
    QThreadPool::globalInstance()->waitForDone();
    DistributedNotification::post(GlobalVariables::killHelper, GlobalVariables::MainAppIdentifier);
}

void AppDelegate::applicationOpen(const QList<QUrl> &urls)
{
    if (urls.isEmpty())
        return;
    // The first entry decides for the whole list. One that starts with the menu's own link stores
    // nothing and only brings up the window, which then runs the pending task.
    if (urls.first().isLocalFile()) {
        // The signal carries no arguments, so the list must be stored before it is emitted.
        QNDefaults::setOpenedFileURLs(urls);
        // Delivered at once, so the page has the files before its window needs to show.
        emit NotificationCenter::shared().kNotificationGlobalOpen();
    }
    openMainWindow();
}

void AppDelegate::openLocations(const QList<QUrl> &locations)
{
    // Local files and links with the scheme of RightMenuUrl are passed on as they are. A single
    // other link, say one to a share among three local files, sends the whole list through the
    // background step. An empty list counts as kept, and applicationOpen ignores it.
    const QStringList keptSchemes{QUrl(GlobalVariables::RightMenuUrl).scheme()};
    const auto isKept = [&](const QUrl &url) { return url.isLocalFile() || keptSchemes.contains(url.scheme()); };
    if (std::ranges::all_of(locations, isKept))
        return applicationOpen(locations);

    // GIO may ask its daemon, which may be slow to answer for a share.
    runInBackground(
        this, [locations, keptSchemes] { return openedLocations(locations, keptSchemes); },
        [this, locations](const QList<OpenedLocation> &opened) {
            QList<QUrl> urls;
            QStringList unopened;
            // Results are matched to requests by position, and an empty URL marks a failure. If
            // the second of three fails, two are opened and the second is named in the message.
            for (qsizetype index = 0; index < opened.size(); ++index) {
                if (opened[index].url.isEmpty())
                    unopened << locations[index].toDisplayString();
                else
                    urls << opened[index].url;
            }
            // With an empty list applicationOpen would return without showing the window, on which
            // the message is about to appear.
            urls.isEmpty() ? openMainWindow() : applicationOpen(urls);
            if (!unopened.isEmpty())
                showHUDMessage(m_mainWindowController->qnViewController,
                               localized("HUD.message.cannotOpenLocation"_key).arg(unopened.join(", ")),
                               HudType::Error);
        });
}

void AppDelegate::openMainWindow()
{
    ApplicationWindows::bringToFront(*m_mainWindowController);
    // Done on every call, so a task left by the file manager is picked up whichever way the window
    // was asked for.
    m_mainWindowController->qnViewController->runPendingFinderTask();
}

void AppDelegate::connectMainWindow()
{
    const QNViewController *page = m_mainWindowController->qnViewController;
    connect(page, &QNViewController::activationRequested, this, &AppDelegate::openMainWindow);
    connect(page, &QNViewController::hideRequested, this, [] { ApplicationWindows::minimizeAll(); });
    connect(m_mainWindowController->tipsButton, &QPushButton::clicked, this, &AppDelegate::showWelcomeWindow);
    connect(page->fileListViewController, &QNFileListViewController::showArchivePreviewWindow, this,
            [](const QNFile &row) { ArchivePreviewWindowController::open(row); });
}

void AppDelegate::setUpMainMenu()
{
    const auto *menu = new MainMenuController(*m_mainWindowController);
    connect(menu, &MainMenuController::aboutMenuItemAction, this, &AppDelegate::aboutMenuItemAction);
    connect(menu, &MainMenuController::openPreferenceWindow, m_mainWindowController.get(),
            &MainWindowController::actionOpenPreference);
}

void AppDelegate::aboutMenuItemAction()
{
    // The main window is the parent and so owns the panel. Later requests bring the same one
    // forward.
    if (!m_aboutPanel)
        m_aboutPanel = new AboutPanel(m_mainWindowController.get());
    ApplicationWindows::bringToFront(*m_aboutPanel);
}

void AppDelegate::installStatusItem()
{
    m_statusItem = std::make_unique<StatusItem>(*m_mainWindowController);
    StatusItem *item = m_statusItem.get();
    const QNViewController *page = m_mainWindowController->qnViewController;
    connect(item, &StatusItem::openMainWindow, this, &AppDelegate::openMainWindow);
    // Or a new zip in the watched folder would be offered for extraction.
    connect(page, &QNViewController::compressionStarted, item, &StatusItem::stopDownloadMonitor);
    // Undoes the stop above, so the monitor is off only while a compression runs.
    connect(page, &QNViewController::compressionEnded, item, &StatusItem::startDownloadMonitor);
    item->show();
}

void AppDelegate::showWelcomeWindow()
{
    if (!m_welcomeWindowController) {
        m_welcomeWindowController = std::make_unique<QNPageController>();
        // Centred only when it is made, so that showing it again leaves it where the user moved
        // it.
        ApplicationWindows::centerOnScreen(*m_welcomeWindowController);
    }
    ApplicationWindows::bringToFront(*m_welcomeWindowController);
}

void AppDelegate::welcomeAtFirstLaunch()
{
    if (QNDefaults::value(Settings::alreadyShowTutorial))
        return;
    showWelcomeWindow();
    // Stored as soon as the window is up, not when the user has gone through it, so closing it
    // early does not bring it back at the next launch.
    QNDefaults::set(Settings::alreadyShowTutorial, true);
}

void AppDelegate::restoreBookmarksThenStartMonitor()
{
    // The bookmarks are loaded on a pool thread, and the monitor starts only after that. The
    // callback touches the status item, so it is wrapped here and posted back to the main thread,
    // not run on the pool.
    QThreadPool::globalInstance()->start([start = whileAlive(this, [this] { m_statusItem->startDownloadMonitor(); })] {
        QNBookMarkCacher::shared().loadBookMarks();
        postToMainThread(start);
    });
}

void AppDelegate::tellIfPasswordsCannotBeSaved()
{
    using FileProblem = QNCoreDataStack::FileProblem;
    // No problem stays silent, and an unreadable file only gets a notice. What is left is a
    // damaged file, which the user may have set aside.
    const FileProblem problem = QNPasswordManager::shared().stack().fileProblem();
    if (problem == FileProblem::none)
        return;
    if (problem == FileProblem::unreadable)
        return tellThatPasswordsCannotBeRead();

    // Offered at every start until taken: the file may hold passwords that support can still rescue.
    QMessageBox *alert = makeAlert(QMessageBox::Warning, localized("PasswordStore.Damaged"_key),
                                   localized("PasswordStore.Damaged.Detail"_key));
    QPushButton *setAside = alert->addButton(localized("PasswordStore.SetAside"_key), QMessageBox::AcceptRole);
    alert->addButton(localized("PasswordStore.NotNow"_key), QMessageBox::RejectRole);
    alert->setDefaultButton(setAside);
    // Only this button acts; the other one leaves the file as it is. Should setting it aside fail,
    // the user gets the same notice as for an unreadable file.
    connect(setAside, &QPushButton::clicked, this, [this] {
        // Saving what this run has imported may wait for the keyring.
        runInBackground(
            this, [] { return QNPasswordManager::shared().stack().setDamagedFileAside(); },
            [this](bool isSetAside) {
                if (!isSetAside)
                    tellThatPasswordsCannotBeRead();
            });
    });
    presentSheet(alert, m_mainWindowController.get());
}

void AppDelegate::tellThatPasswordsCannotBeRead()
{
    // The file is left for the user or support to rescue; until then nothing saved would last.
    QMessageBox *alert = makeAlert(QMessageBox::Warning, localized("PasswordStore.CannotBeLoaded"_key));
    alert->setDefaultButton(alert->addButton(localized("Error.OK"_key), QMessageBox::AcceptRole));
    presentSheet(alert, m_mainWindowController.get());
}

void AppDelegate::quitIfOutOfReach()
{
    // An open window or a system tray still gives the user a way in, so the application goes on.
    // As this return does not restart the timer, a window opened while jobs run also ends the
    // waiting.
    if (!ApplicationWindows::open().isEmpty() || QSystemTrayIcon::isSystemTrayAvailable())
        return;
    // The browser's extractions bypass the page's queue.
    if (m_mainWindowController->qnViewController->hasJobs() || isArchiveLibraryBusy())
        m_quitWhenIdle.start(500ms);
    else
        QApplication::exit();
}
