/*
 * Starts a drag with xdotool and reads the files it offers through the X11 selection
 * XdndSelection. The reading side opens its own connection and window for each question, so
 * nothing carries over between polls. The pressing side keeps moving the pointer and asking until
 * the answer is not empty.
 */
#include "tests/browser/XDrag.h"

#include "tests/support/Support.h"

#include <xcb/xcb.h>

#include <memory>

namespace {

// Replies from xcb are allocated with malloc and belong to the caller, hence free as the deleter.
template <typename Reply>
auto owned(Reply *reply)
{
    return std::unique_ptr<Reply, void (*)(void *)>(reply, free);
}

} // namespace

QByteArray draggedFiles()
{
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t *)> holder(xcb_connect(nullptr, nullptr),
                                                                                 xcb_disconnect);
    xcb_connection_t *x = holder.get();
    const auto atom = [x](std::string_view name) {
        return owned(xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, name.size(), name.data()), nullptr))->atom;
    };
    const xcb_window_t window = xcb_generate_id(x);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    xcb_create_window(x, 0, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, 0, 0, nullptr);
    const xcb_atom_t files = atom("text/uri-list");
    xcb_convert_selection(x, window, atom("XdndSelection"), files, files, XCB_CURRENT_TIME);
    xcb_flush(x);
    // The owner answers a conversion with an event even when it refuses, so the property is read
    // only after this wait. The flush has to come first, or the request might still sit in the
    // output buffer.
    owned(xcb_wait_for_event(x));

    // The length counts units of 32 bits, so at most 4096 * 4 = 16384 bytes are read. A property
    // that was never set has length 0 and yields an empty array.
    const auto reply = owned(xcb_get_property_reply(x, xcb_get_property(x, 0, window, files, files, 0, 4096), nullptr));
    return {static_cast<const char *>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get())};
}

QByteArray dragFromFocusedWindow(QPoint point)
{
    QByteArray files;
    const auto moveOn = [&] {
        shell("xdotool mousemove_relative 15 0");
        files = draggedFiles();
        return !files.isEmpty();
    };
    EXPECT_TRUE(waitUntil([&] {
        // The button is released first, so that a retry is a new press and not a continuation of
        // the last one.
        shell("xdotool mouseup 1 getwindowfocus mousemove --window %1 " + QString::number(point.x()) + ' ' +
              QString::number(point.y()) + " mousedown 1");
        return waitUntil(moveOn, 2000);
    }));
    return files;
}
