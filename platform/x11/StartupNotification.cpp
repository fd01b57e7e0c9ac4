/*
 * Sends two things for a start-up id: a request to the window manager to activate the window, and
 * a message to the desktop that the start-up is over. Both go to the root window as client
 * messages, and are merely queued until the flush at the end of `completeStartup`. Without an X11
 * connection or an id nothing is sent.
 */
#include "platform/x11/StartupNotification.h"

#include "platform/x11/X11.h"

#include <QRegularExpression>
#include <QWindow>

#include <algorithm>
#include <cstring>

namespace {

xcb_window_t rootWindow(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// An id that ends in "_TIME12345" gives 12345; one without such an ending gives
// `XCB_CURRENT_TIME`, which is zero.
xcb_timestamp_t timeIn(const QByteArray &id)
{
    const QRegularExpressionMatch match = QRegularExpression("_TIME(\\d+)$").match(QString::fromLatin1(id));
    return match.hasMatch() ? match.captured(1).toUInt() : XCB_CURRENT_TIME;
}

void activate(xcb_connection_t *connection, xcb_window_t window, xcb_timestamp_t time)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = X11::atom("_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 1; // from an application
    event.data.data32[1] = time;
    // The window manager listens for these two masks on the root window, so the event goes there
    // and names the window in its own field.
    xcb_send_event(connection, 0, rootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
}

/// The message goes to every client, in pieces of 20 bytes with its closing zero, as the protocol has it.
void broadcast(xcb_connection_t *connection, xcb_window_t sender, const QByteArray &message)
{
    const QByteArray whole = message + '\0';
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = sender;
    event.type = X11::atom("_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = X11::atom("_NET_STARTUP_INFO");
    constexpr qsizetype piece = sizeof(event.data.data8);
    // A message of 45 bytes is 46 with its zero, and goes out as 20, 20 and 6 bytes. The buffer is
    // cleared each time, so that the short last piece carries nothing of the one before.
    for (qsizetype offset = 0; offset < whole.size(); offset += piece) {
        std::memset(event.data.data8, 0, piece);
        std::memcpy(event.data.data8, whole.constData() + offset, std::min(piece, whole.size() - offset));
        xcb_send_event(connection, 0, rootWindow(connection), XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char *>(&event));
        // The first piece alone has the "begin" type, by which a receiver knows where a message
        // starts.
        event.type = more;
    }
}

QByteArray quoted(QByteArray value)
{
    // Backslashes come first, or those put before the quotes would be doubled in turn.
    return '"' + value.replace('\\', "\\\\").replace('"', "\\\"") + '"';
}

} // namespace

void X11::completeStartup(const QWindow &window, const QByteArray &id)
{
    xcb_connection_t *x11 = connection();
    if (!x11 || id.isEmpty())
        return;
    const auto handle = xcb_window_t(window.winId());
    activate(x11, handle, timeIn(id));
    broadcast(x11, handle, "remove: ID=" + quoted(id));
    xcb_flush(x11);
}
