#include "View Controllers/MainPage/ApplicationWindows.h"

#include "platform/x11/StartupNotification.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace {

/// Wayland neither tells whether a window is minimised nor restores it for a program without the focus or a token.
bool canOnlyShowAnew()
{
    return QApplication::platformName().startsWith("wayland") && !QApplication::activeWindow() &&
           qEnvironmentVariableIsEmpty("XDG_ACTIVATION_TOKEN");
}

} // namespace

QList<QWidget *> ApplicationWindows::open()
{
    QList<QWidget *> windows = QApplication::topLevelWidgets();
    windows.removeIf([](const QWidget *window) {
        // Menus, tool tips, popovers and the icon in the status area are all without this attribute.
        return !window->isVisible() || window->parentWidget() || !window->testAttribute(Qt::WA_QuitOnClose);
    });
    return windows;
}

void ApplicationWindows::minimizeAll(const QWidget *except)
{
    for (QWidget *window : open()) {
        if (window != except)
            window->showMinimized();
    }
}

void ApplicationWindows::showAll()
{
    QWidget *active = QApplication::activeWindow();
    for (QWidget *window : open())
        bringToFront(*window);
    if (active)
        bringToFront(*active);
}

void ApplicationWindows::bringToFront(QWidget &window)
{
    if (canOnlyShowAnew() && !QApplication::activeModalWidget())
        window.hide();
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    // The keyboard belongs to the sheet while there is one.
    QWidget *sheet = QApplication::activeModalWidget();
    const bool isOwnSheet = sheet && window.findChildren<QWidget *>().contains(sheet);
    QWidget *active = isOwnSheet ? sheet : &window;
    active->activateWindow();
    // Left by a request of the desktop's, for the window that comes to the front.
    if (const QByteArray id = qgetenv("DESKTOP_STARTUP_ID"); !id.isEmpty() && active->windowHandle()) {
        qunsetenv("DESKTOP_STARTUP_ID");
        X11::completeStartup(*active->windowHandle(), id);
    }
}

void ApplicationWindows::centerOnScreen(QWidget &window)
{
    window.adjustSize();
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
}
