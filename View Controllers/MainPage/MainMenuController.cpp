/*
 * Builds the three menus of the main window's menu bar and keeps their shortcuts working while
 * another window has the focus. The fill methods create most items through addItem, which
 * remembers those with a shortcut. Each change of the focus window then adds the remembered
 * actions to the window that has become active. Items that act on one window ask frontWindow for
 * it at the moment they are chosen.
 */
#include "View Controllers/MainPage/MainMenuController.h"

#include "View Controllers/MainPage/ApplicationWindows.h"
#include "View Controllers/MainPage/MainWindowController.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QMenuBar>
#include <QWindow>

MainMenuController::MainMenuController(MainWindowController &window) : QObject(&window), m_window(window)
{
    fillApplicationMenu(*window.menuBar()->addMenu(Localization::applicationName()));
    fillFileMenu(*window.menuBar()->addMenu(localized("MainMenu.file"_key)));
    fillWindowMenu(*window.menuBar()->addMenu(localized("MainMenu.window"_key)));
    connect(qApp, &QApplication::focusWindowChanged, this, &MainMenuController::lendShortcutsToActiveWindow);
}

void MainMenuController::fillApplicationMenu(QMenu &menu)
{
    addItem(menu, "MainMenu.about"_key, {}, [this] { emit aboutMenuItemAction(); });
    addItem(menu, "MainMenu.preference"_key, Qt::CTRL | Qt::Key_Comma, [this] { emit openPreferenceWindow(); });
    menu.addSeparator();
    addItem(menu, "MainMenu.hideApp"_key, Qt::CTRL | Qt::Key_H, [] { ApplicationWindows::minimizeAll(); });
    // A program cannot reach the windows of others, so these two are about our own.
    addItem(menu, "MainMenu.hideOthers"_key, {}, [this] { ApplicationWindows::minimizeAll(&frontWindow()); });
    addItem(menu, "MainMenu.showAll"_key, {}, ApplicationWindows::showAll);
    menu.addSeparator();
    // Not `quit`, which any window can refuse.
    m_quitApp = addItem(menu, "MainMenu.quitApp"_key, Qt::CTRL | Qt::Key_Q, [] { QApplication::exit(); });
}

void MainMenuController::fillFileMenu(QMenu &menu)
{
    // Added without addItem, so this action is not in m_shortcuts and Ctrl+O is not lent to other
    // windows.
    menu.addAction(localized("MainMenu.addFiles"_key), Qt::CTRL | Qt::Key_O, &m_window,
                   &MainWindowController::actionAdd);
    addItem(menu, "MainMenu.close"_key, Qt::CTRL | Qt::Key_W, [this] { frontWindow().close(); });
}

void MainMenuController::fillWindowMenu(QMenu &menu)
{
    addItem(menu, "MainMenu.minimize"_key, Qt::CTRL | Qt::Key_M, [this] { frontWindow().showMinimized(); });
    // The exclusive or flips only the maximised bit, so choosing the item twice restores the
    // window. It concerns the main window whichever window is active.
    addItem(menu, "MainMenu.zoom"_key, {},
            [this] { m_window.setWindowState(m_window.windowState() ^ Qt::WindowMaximized); });
    menu.addSeparator();
    addItem(menu, "MainMenu.bringAllToFront"_key, {}, [this] {
        for (QWidget *window : ApplicationWindows::open())
            window->raise();
        // Raised last, so that the main window ends up above the others.
        m_window.raise();
    });
}

QAction *MainMenuController::addItem(QMenu &menu, TextKey title, const QKeySequence &shortcut,
                                     const std::function<void()> &action)
{
    QAction *item = menu.addAction(localized(title), shortcut, action);
    if (!shortcut.isEmpty())
        m_shortcuts << item;
    return item;
}

/// Qt's application-wide shortcuts would stop working whenever the menu bar is hidden, or blocked by a sheet.
void MainMenuController::lendShortcutsToActiveWindow()
{
    // Adding an action that a widget already has does not duplicate it, so this may run at every
    // focus change. A modal window gets Quit alone, or Ctrl+W and the rest would act from within a
    // sheet.
    if (QWidget *active = QApplication::activeWindow(); active && active != &m_window)
        active->addActions(active->isModal() ? QList{m_quitApp} : m_shortcuts);
}

QWidget &MainMenuController::frontWindow() const
{
    // No window is active while another program has the focus; the main window then stands in, so
    // callers need no null check.
    QWidget *active = QApplication::activeWindow();
    return active ? *active : m_window;
}
