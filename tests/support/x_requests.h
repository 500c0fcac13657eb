#pragma once

#include <xcb/xcb.h>

namespace varnel::test {

/// For a window manager of a test's own: does what a program asked of its window (a configure request that the server
/// handed on, as it does while the window manager decides where the root window's children go), as it was asked.
void PassConfigureRequest(xcb_connection_t* connection, const xcb_configure_request_event_t& request);

} // namespace varnel::test
