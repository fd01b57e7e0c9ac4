/*
 * Borrows the X11 connection that Qt has open and looks up atoms over it.
 */
#include "platform/x11/X11.h"

#include <QGuiApplication>

#include <memory>

xcb_connection_t *X11::connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Creates the atom if the server does not know it yet. The call waits for the reply, and gives
// `XCB_ATOM_NONE` if there is none.
xcb_atom_t X11::atom(std::string_view name)
{
    const auto request = xcb_intern_atom(connection(), /*only_if_exists=*/0, name.size(), name.data());
    const std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void *)> reply(
        xcb_intern_atom_reply(connection(), request, nullptr), free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}
