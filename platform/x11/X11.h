#pragma once

#include <xcb/xcb.h>

#include <string_view>

namespace X11 {

/// Null when the program does not run on X11.
xcb_connection_t *connection();

xcb_atom_t atom(std::string_view name);

} // namespace X11
