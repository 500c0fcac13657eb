#include "common/forms/window_hints.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <string_view>

#include <xcb/xcb.h>

namespace varnel {
namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr),
        &std::free);
    return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

void ClearModalHint(const QWindow& window) {
    // Only X has these hints; elsewhere there is nothing to clear. The offscreen platform of the tests may talk to an X
    // server too, but without the connection through which the window was made.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (QGuiApplication::platformName() != "xcb" || connection == nullptr || window.handle() == nullptr)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const ReplyPointer<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr), &std::free);
    if (tree == nullptr)
        return;

    // A change of a shown window's state is asked of the window manager, by a message to the root window
    // (Extended Window Manager Hints, _NET_WM_STATE): remove (0) the state, from an application (1).
    constexpr uint32_t Remove = 0;
    constexpr uint32_t FromApplication = 1;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = Atom(connection, "_NET_WM_STATE");
    message.data.data32[0] = Remove;
    message.data.data32[1] = Atom(connection, "_NET_WM_STATE_MODAL");
    message.data.data32[3] = FromApplication;
    xcb_send_event(connection, 0, tree->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

} // namespace varnel
