#pragma once

#include <QByteArray>

class QWindow;

namespace X11 {

/// Brings a window that is on screen already to the front for the desktop's start-up notification `id`, with the time
/// of the click that it carries, which the window manager weighs against stealing the focus; then ends that
/// notification, so that the busy pointer goes. Qt does this itself only for its first window, as it opens.
void completeStartup(const QWindow &window, const QByteArray &id);

} // namespace X11
