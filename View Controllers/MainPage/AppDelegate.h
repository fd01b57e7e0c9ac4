#pragma once

#include <QTimer>
#include <QUrl>

#include <memory>

class AboutPanel;
class MainWindowController;
class QNPageController;
class StatusItem;
class TaskBarEntry;

/// Starts and stops the application, takes the desktop's requests, and joins the parts that do not know each other.
class AppDelegate : public QObject
{
    Q_OBJECT

public:
    AppDelegate();
    ~AppDelegate() override;

    /// Once, before the event loop runs.
    void applicationDidFinishLaunching();
    /// Returns when every job has stopped and has removed what it had half made.
    void applicationWillTerminate();

    void applicationOpen(const QList<QUrl> &urls);
    /// As the desktop names them: a location of another scheme opens as its local file, or is reported.
    void openLocations(const QList<QUrl> &locations);
    void openMainWindow();

    MainWindowController &mainWindowController() const { return *m_mainWindowController; }

private:
    void connectMainWindow();
    void setUpMainMenu();
    void aboutMenuItemAction();
    void installStatusItem();
    void showWelcomeWindow();
    void welcomeAtFirstLaunch();
    void restoreBookmarksThenStartMonitor();
    void tellIfPasswordsCannotBeSaved();
    void tellThatPasswordsCannotBeRead();
    void quitIfOutOfReach();

    std::unique_ptr<MainWindowController> m_mainWindowController;
    std::unique_ptr<StatusItem> m_statusItem;
    std::unique_ptr<TaskBarEntry> m_taskBarEntry;
    std::unique_ptr<QNPageController> m_welcomeWindowController;
    AboutPanel *m_aboutPanel = nullptr;
    /// Runs while jobs keep an application alive that has neither a window nor a status item.
    QTimer m_quitWhenIdle;
};
