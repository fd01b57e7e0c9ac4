#pragma once

#include <QList>

class QWidget;

/// What the menu and the end of the last job do to the application's windows as a whole.
namespace ApplicationWindows {

/// Those that stand on their own and have not been closed, minimised ones included.
QList<QWidget *> open();

void minimizeAll(const QWidget *except = nullptr);
void showAll();
void bringToFront(QWidget &window);
/// For a window that has not been shown yet. Wayland chooses the place itself.
void centerOnScreen(QWidget &window);

} // namespace ApplicationWindows
