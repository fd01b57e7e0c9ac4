#pragma once

#include <QObject>

class MainWindowController;
class QMenu;

/// Fills the menu bar of the main window. Its shortcuts work in the other windows too.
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
    QWidget &frontWindow() const;

    MainWindowController &m_window;
};
