#pragma once

#include <QKeySequence>
#include <QObject>

#include <functional>

class MainWindowController;
class QAction;
class QMenu;
struct TextKey;

/// Fills the menu bar of the main window. Its shortcuts work in the other windows too, even once it is closed.
class MainMenuController : public QObject
{
    Q_OBJECT

public:
    explicit MainMenuController(MainWindowController &window);

signals:
    void aboutMenuItemAction();
    void openPreferenceWindow();

private:
    void fillApplicationMenu(QMenu &menu);
    void fillFileMenu(QMenu &menu);
    void fillWindowMenu(QMenu &menu);
    QAction *addItem(QMenu &menu, TextKey title, const QKeySequence &shortcut, const std::function<void()> &action);
    void lendShortcutsToActiveWindow();
    QWidget &frontWindow() const;

    MainWindowController &m_window;
    QList<QAction *> m_shortcuts;
    QAction *m_quitApp = nullptr;
};
