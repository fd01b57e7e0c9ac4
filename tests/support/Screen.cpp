/*
 * Reads window state from the X server over a connection of its own, and starts a window manager
 * for tests. Queries send a request and collect the reply through `answer`, which turns a failure
 * into null, so a window that vanishes midway reads as empty or is skipped. `visibleWindows` walks
 * the tree down from the root, and `waitForWindow` repeats that walk until a window matches.
 * `WindowManager` borrows a `Screen`'s connection to see openbox act on requests before its
 * constructor returns.
 */
#include "tests/support/Screen.h"

#include "tests/support/Support.h"

#include <xcb/xcb.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

template <typename Reply>
auto owned(Reply *reply)
{
    // xcb allocates replies with malloc, so they must go back through `free`, not `delete`. A null
    // reply is never passed to it.
    return std::unique_ptr<Reply, void (*)(void *)>(reply, free);
}

/// The reply, or null when the window has gone in the meantime.
template <typename Reply, typename Cookie>
auto answer(Reply *(*read)(xcb_connection_t *, Cookie, xcb_generic_error_t **), xcb_connection_t *connection,
            Cookie cookie)
{
    // Stays null unless the request fails; `free` accepts null, so both outcomes share one path.
    xcb_generic_error_t *error = nullptr;
    auto reply = owned(read(connection, cookie, &error));
    free(error);
    return reply;
}

xcb_window_t rootOf(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

QByteArray property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name)
{
    // The length counts units of four bytes, so 4096 reads at most 16 KiB; a longer value is cut
    // off there.
    const auto reply = answer(xcb_get_property_reply, connection,
                              xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096));
    if (!reply)
        return {};
    return {static_cast<const char *>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get())};
}

quint32 firstNumber(const QByteArray &value)
{
    quint32 number = 0;
    // A missing or short property gives 0. Copying the bytes avoids reading through a pointer that
    // may not be aligned for a number.
    if (value.size() >= qsizetype(sizeof number))
        memcpy(&number, value.constData(), sizeof number);
    return number;
}

struct WindowAtoms
{
    // In order of preference: `describe` takes the first one that is not empty.
    xcb_atom_t names[2];
    xcb_atom_t process;
    xcb_atom_t type;
};

ScreenWindow describe(xcb_connection_t *connection, const WindowAtoms &atoms, ScreenWindow window)
{
    const xcb_window_t id = window.id;
    for (const xcb_atom_t name : atoms.names) {
        if (window.name.isEmpty())
            window.name = QString::fromUtf8(property(connection, id, name));
    }
    window.process = firstNumber(property(connection, id, atoms.process));
    const QByteArray types = property(connection, id, atoms.type);
    // The value is a packed list of four-byte atoms: 8 bytes give the types at 0 and 4, and an
    // incomplete tail is ignored.
    for (qsizetype at = 0; at + 4 <= types.size(); at += 4) {
        const auto name =
            answer(xcb_get_atom_name_reply, connection, xcb_get_atom_name(connection, firstNumber(types.mid(at, 4))));
        if (name)
            window.types << QByteArray(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get()));
    }
    return window;
}

/// Adds the viewable windows inside the parent, whose inside starts at that point of the screen: topmost first, each
/// followed by those inside it.
void addVisibleChildren(xcb_connection_t *connection, const WindowAtoms &atoms, xcb_window_t parent, QPoint origin,
                        QList<ScreenWindow> &windows)
{
    const auto tree = answer(xcb_query_tree_reply, connection, xcb_query_tree(connection, parent));
    if (!tree)
        return;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // All questions first, then the answers: one round trip for each level, not for each window.
    std::vector<xcb_get_window_attributes_cookie_t> attributes;
    std::vector<xcb_get_geometry_cookie_t> geometries;
    for (int i = 0; i < count; ++i) {
        attributes.push_back(xcb_get_window_attributes(connection, children[i]));
        geometries.push_back(xcb_get_geometry(connection, children[i]));
    }
    // The tree lists the bottom first.
    std::vector<ScreenWindow> visible;
    // Going backwards puts the topmost first, while the index still pairs each child with its own
    // two cookies.
    for (int i = count - 1; i >= 0; --i) {
        const auto attribute = answer(xcb_get_window_attributes_reply, connection, attributes[i]);
        const auto geometry = answer(xcb_get_geometry_reply, connection, geometries[i]);
        // Both replies are collected before this check, so skipping a window leaves none pending
        // on the connection.
        if (!attribute || !geometry || attribute->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        // X gives the position of the border's outer corner, relative to the parent's inside. With
        // an origin of (100, 50), a position of (10, 20) and a border of 2, the inside starts at
        // (112, 72).
        const int border = geometry->border_width;
        visible.push_back({
            .id = children[i],
            .geometry = {origin + QPoint(geometry->x + border, geometry->y + border),
                         QSize(geometry->width, geometry->height)},
            .isOverrideRedirect = attribute->override_redirect != 0,
        });
    }
    for (const ScreenWindow &window : visible) {
        windows << describe(connection, atoms, window);
        // The inside corner just computed is the origin for the next level. Recursing before the
        // next sibling keeps each window's descendants right behind it.
        addVisibleChildren(connection, atoms, window.id, window.geometry.topLeft(), windows);
    }
}

} // namespace

Screen::Screen() : m_connection(xcb_connect(nullptr, nullptr))
{
    // `xcb_connect` returns a connection object even on failure, and it must still be released.
    // The destructor does not run when the constructor throws, so that happens here.
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        throw std::runtime_error("Cannot connect to the display");
    }
}

Screen::~Screen()
{
    xcb_disconnect(m_connection);
}

quint32 Screen::atom(std::string_view name) const
{
    // The 0 asks the server to create the atom if it does not exist yet, so a name that no client
    // has used still gets a valid atom.
    const auto reply = answer(xcb_intern_atom_reply, m_connection,
                              xcb_intern_atom(m_connection, 0, uint16_t(name.size()), name.data()));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QSize Screen::size() const
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    return {screen->width_in_pixels, screen->height_in_pixels};
}

QList<ScreenWindow> Screen::visibleWindows() const
{
    const WindowAtoms atoms{
        .names = {atom("_NET_WM_NAME"), XCB_ATOM_WM_NAME},
        .process = atom("_NET_WM_PID"),
        .type = atom("_NET_WM_WINDOW_TYPE"),
    };
    QList<ScreenWindow> windows;
    // The root is only the starting point and is not in the list itself; its inside starts at (0,
    // 0).
    addVisibleChildren(m_connection, atoms, rootOf(m_connection), {}, windows);
    return windows;
}

ScreenWindow Screen::waitForWindow(const std::function<bool(const ScreenWindow &)> &isWanted) const
{
    ScreenWindow found;
    if (!waitUntil([&] {
            const QList<ScreenWindow> windows = visibleWindows();
            const auto window = std::ranges::find_if(windows, isWanted);
            // Copied out because the list lasts for one poll only. Looking the window up again
            // after the wait could miss it.
            if (window != windows.end())
                found = *window;
            return window != windows.end();
        }))
        throw std::runtime_error("The expected window did not appear");
    return found;
}

quint32 Screen::windowUnderPointer() const
{
    xcb_window_t window = rootOf(m_connection);
    while (true) {
        const auto pointer = answer(xcb_query_pointer_reply, m_connection, xcb_query_pointer(m_connection, window));
        // Each reply names the child that holds the pointer, one level down. If the window went
        // away during the descent, its id is still what is returned.
        if (!pointer || pointer->child == XCB_WINDOW_NONE)
            return window;
        window = pointer->child;
    }
}

quint32 Screen::activeWindow() const
{
    return firstNumber(property(m_connection, rootOf(m_connection), atom("_NET_ACTIVE_WINDOW")));
}

bool Screen::hasOwner(std::string_view selection) const
{
    const auto reply =
        answer(xcb_get_selection_owner_reply, m_connection, xcb_get_selection_owner(m_connection, atom(selection)));
    // No reply counts as no owner.
    return reply && reply->owner != XCB_WINDOW_NONE;
}

WindowManager::WindowManager()
{
    m_process.start("openbox", {});
    if (!m_process.waitForStarted())
        throw std::runtime_error("openbox did not start");

    // Openbox can go to sleep on events that it read while starting, until some other event wakes it. Switching
    // desktops is an event it acts on only once it runs, so asking until it has switched both proves and ends that.
    const Screen screen;
    xcb_connection_t *connection = screen.m_connection;
    const xcb_atom_t currentDesktop = screen.atom("_NET_CURRENT_DESKTOP");
    const auto switchTo = [&](quint32 desktop) {
        // The request is sent again on each poll, since one that arrives before openbox listens
        // would be lost. Waiting for the property's reply also flushes the event out.
        return waitUntil([&] {
            const xcb_client_message_event_t message{
                .response_type = XCB_CLIENT_MESSAGE,
                .format = 32,
                .window = rootOf(connection),
                .type = currentDesktop,
                .data = {.data32 = {desktop, XCB_CURRENT_TIME}},
            };
            // Window managers select these masks on the root, which is how the message reaches
            // them.
            xcb_send_event(connection, 0, rootOf(connection),
                           XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                           reinterpret_cast<const char *>(&message));
            const QByteArray value = property(connection, rootOf(connection), currentDesktop);
            // `firstNumber` gives 0 for a missing property too, so without the size check a switch
            // to desktop 0 could seem done before openbox has set anything.
            return value.size() == 4 && firstNumber(value) == desktop;
        });
    };
    // Desktop 1 comes first because 0 may already be current, which would prove nothing. The
    // second switch leaves the tests on desktop 0.
    if (!switchTo(1) || !switchTo(0))
        throw std::runtime_error("openbox does not answer");
}

WindowManager::~WindowManager()
{
    m_process.terminate();
    m_process.waitForFinished();
}
