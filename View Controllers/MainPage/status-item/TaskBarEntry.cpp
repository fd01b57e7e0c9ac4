/*
 * Asks the X11 window manager to leave the application's windows out of the task bar, or to list
 * them again. The setting and a regular look for a status area decide which; a change is sent to
 * the existing windows, and an event filter covers those that appear later.
 */
#include "View Controllers/MainPage/status-item/TaskBarEntry.h"

#include "Common/notifications/NotificationCenter.h"
#include "Common/settings/QNDefaults.h"
#include "platform/x11/X11.h"

#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QWindow>

using namespace std::chrono_literals;

namespace {

/// Asks the window manager, which only listens for a window that is on screen or minimised.
void setSkipsTaskBar(const QWindow &window, bool skips)
{
    xcb_connection_t *connection = X11::connection();
    // Without an X11 connection nothing is sent. Dialogs, popups and tool windows have other types
    // and are left alone.
    if (!connection || window.type() != Qt::Window || !window.isVisible())
        return;

    static const xcb_atom_t state = X11::atom("_NET_WM_STATE");
    static const xcb_atom_t skipTaskBar = X11::atom("_NET_WM_STATE_SKIP_TASKBAR");
    constexpr uint32_t fromApplication = 1;
    // The first data value is the action: false becomes 0, which removes the state, and true
    // becomes 1, which adds it. The third is 0 because only one state is changed.
    const xcb_client_message_event_t message{
        .response_type = XCB_CLIENT_MESSAGE,
        .format = 32,
        .window = xcb_window_t(window.winId()),
        .type = state,
        .data = {.data32 = {skips, skipTaskBar, 0, fromApplication}},
    };
    constexpr uint32_t toWindowManager = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, /*propagate=*/0, root, toWindowManager, reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

} // namespace

TaskBarEntry::TaskBarEntry()
{
    connect(&m_statusAreaCheck, &QTimer::timeout, this, &TaskBarEntry::applySetting);
    connect(&NotificationCenter::shared(), &NotificationCenter::hideAppIconChanged, this, &TaskBarEntry::applySetting);
    applySetting();
}

void TaskBarEntry::applySetting()
{
    const bool isWanted = QNDefaults::value(Settings::enableHideDockerIcon);
    // Repeats every 3 seconds while hiding is wanted. If the status area goes away, the next check
    // brings the entries back.
    if (isWanted)
        m_statusAreaCheck.start(3s);
    else
        m_statusAreaCheck.stop();

    const bool isHidden = isWanted && QSystemTrayIcon::isSystemTrayAvailable();
    // Most checks find no change and stop here, so the windows are not messaged each time.
    if (isHidden == m_isHidden)
        return;
    m_isHidden = isHidden;

    for (const QWindow *window : QGuiApplication::topLevelWindows())
        setSkipsTaskBar(*window, isHidden);
    if (isHidden)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool TaskBarEntry::eventFilter(QObject *watched, QEvent *event)
{
    // A window opened or shown again while hiding is on has missed the loop in applySetting.
    // Expose arrives once it is on screen, when the request can be heard.
    if (event->type() == QEvent::Expose && watched->isWindowType())
        setSkipsTaskBar(*static_cast<QWindow *>(watched), true);
    // The event is only observed, so the window still gets it.
    return false;
}
