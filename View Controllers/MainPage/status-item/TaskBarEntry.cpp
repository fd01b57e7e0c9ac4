#include "View Controllers/MainPage/status-item/TaskBarEntry.h"

#include "Common/notifications/NotificationCenter.h"
#include "Common/settings/QNDefaults.h"

#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QWindow>

#include <xcb/xcb.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

xcb_atom_t atom(xcb_connection_t *connection, std::string_view name)
{
    const auto request = xcb_intern_atom(connection, /*only_if_exists=*/0, name.size(), name.data());
    const std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void *)> reply(
        xcb_intern_atom_reply(connection, request, nullptr), free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

/// Asks the window manager, which only listens for a window that is on screen or minimised.
void setSkipsTaskBar(const QWindow &window, bool skips)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || window.type() != Qt::Window || !window.isVisible())
        return;

    xcb_connection_t *connection = x11->connection();
    static const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    static const xcb_atom_t skipTaskBar = atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    constexpr uint32_t fromApplication = 1;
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
    if (isWanted)
        m_statusAreaCheck.start(3s);
    else
        m_statusAreaCheck.stop();

    const bool isHidden = isWanted && QSystemTrayIcon::isSystemTrayAvailable();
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
    if (event->type() == QEvent::Expose && watched->isWindowType())
        setSkipsTaskBar(*static_cast<QWindow *>(watched), true);
    return false;
}
