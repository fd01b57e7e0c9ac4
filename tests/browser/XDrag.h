#pragma once

#include <QByteArray>
#include <QPoint>

/// Asks for the dragged files as GTK 4 does: with no time stamp, from a window that is not the target.
QByteArray draggedFiles();

/// Presses the button at that point of the window that has the focus, and moves on until a drag offers files, which
/// it returns. The button stays down. Until the window's listing is there, a press finds no row, so it tries again.
QByteArray dragFromFocusedWindow(QPoint point);
