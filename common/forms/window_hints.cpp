#include "common/forms/window_hints.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ranges>
#include <span>
#include <string_view>
#include <vector>

#include <xcb/xcb.h>

namespace varnel {
namespace {

/// WM_STATE of a window that the window manager shows (ICCCM 4.1.3.1).
constexpr uint32_t NormalState = 1;

template <typename Answer>
using Reply = std::unique_ptr<Answer, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr),
        &std::free);
    return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

/// Qt's X connection, when the program's windows are on an X screen. Only X has these hints; elsewhere there is nothing
/// to tell. The offscreen platform of the tests may talk to an X server too, but without the connection through which
/// the windows were made.
xcb_connection_t* Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr && QGuiApplication::platformName() == "xcb" ? x11->connection() : nullptr;
}

/// The X connection through which Qt made the window, when it is on an X screen.
xcb_connection_t* ConnectionOf(const QWindow& window) {
    return window.handle() != nullptr ? Connection() : nullptr;
}

Reply<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window, std::string_view name,
                                         xcb_atom_t type) {
    return {xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, window, Atom(connection, name), type, 0, 1024), nullptr),
            &std::free};
}

/// The root window of the screen that a window is on; none when the window is gone.
xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
    return tree != nullptr ? tree->root : xcb_window_t{XCB_WINDOW_NONE};
}

/// Whether a window manager runs that takes a request (Extended Window Manager Hints): it names a check window of its
/// own on the root window, which names itself, and lists the requests that it takes. Once it has ended, the root
/// window may still name what it left behind.
bool WindowManagerTakes(xcb_connection_t* connection, xcb_window_t root, std::string_view request) {
    const auto checkWindow = [&](xcb_window_t window) {
        const auto reply = Property(connection, window, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
        return reply != nullptr && xcb_get_property_value_length(reply.get()) == sizeof(xcb_window_t)
                   ? *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()))
                   : xcb_window_t{XCB_WINDOW_NONE};
    };
    const xcb_window_t check = checkWindow(root);
    if (check == XCB_WINDOW_NONE || checkWindow(check) != check)
        return false;
    const auto supported = Property(connection, root, "_NET_SUPPORTED", XCB_ATOM_ATOM);
    if (supported == nullptr)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const std::span<const xcb_atom_t> listed(atoms,
                                             xcb_get_property_value_length(supported.get()) / sizeof(xcb_atom_t));
    return std::ranges::find(listed, Atom(connection, request)) != listed.end();
}

/// Asks the window manager for a change of a window on the screen, by a message to the root window (Extended Window
/// Manager Hints). False when the window is not on an X screen, or no window manager runs that takes the request.
bool AskWindowManager(xcb_connection_t* connection, xcb_window_t id, std::string_view request,
                      const std::array<uint32_t, 5>& data) {
    const xcb_window_t root = RootOf(connection, id);
    if (root == XCB_WINDOW_NONE || !WindowManagerTakes(connection, root, request))
        return false;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = Atom(connection, request);
    std::ranges::copy(data, message.data.data32);
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return true;
}

bool AskWindowManager(const QWindow& window, std::string_view request, const std::array<uint32_t, 5>& data) {
    xcb_connection_t* connection = ConnectionOf(window);
    return connection != nullptr &&
           AskWindowManager(connection, static_cast<xcb_window_t>(window.winId()), request, data);
}

/// The X server's time now, in milliseconds; XCB_CURRENT_TIME (0) where it cannot be had. The server stamps the
/// notice of a change of a property with its time, so a change that changes nothing, on a window of a connection of
/// our own, tells it. Qt's connection is no use for this: its reader takes the events as they come.
uint32_t ServerTime() {
    // A connection for the one question, made as a request is: a user's click is worth the few milliseconds.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> own(xcb_connect(nullptr, nullptr),
                                                                           &xcb_disconnect);
    xcb_connection_t* connection = own.get();
    if (xcb_connection_has_error(connection) != 0)
        return XCB_CURRENT_TIME;
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window,
                      xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    // Appending nothing leaves the property as it was, yet the server tells of the change. The window goes with the
    // connection.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection);
    while (const Reply<xcb_generic_event_t> event{xcb_wait_for_event(connection), &std::free})
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY)
            return reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->time;
    return XCB_CURRENT_TIME; // the connection broke
}

/// _NET_ACTIVE_WINDOW from the user's own action (2), as a pager or task bar asks it, at the server's time. False where
/// no window manager takes it, or the time cannot be had.
bool AskToActivate(xcb_connection_t* connection, xcb_window_t id) {
    constexpr uint32_t FromUser = 2;
    const uint32_t now = ServerTime();
    return now != XCB_CURRENT_TIME && AskWindowManager(connection, id, "_NET_ACTIVE_WINDOW", {FromUser, now, 0, 0, 0});
}

/// The window's WM_STATE (ICCCM 4.1.3.1): 1 while the window manager shows it, 3 while it is minimised; none (0) for a
/// window that it does not manage. A window that is not there is answered with an error, which is taken here rather
/// than left for Qt to report.
uint32_t ManagedState(xcb_connection_t* connection, xcb_window_t window) {
    xcb_generic_error_t* error = nullptr;
    const Reply<xcb_get_property_reply_t> state(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, Atom(connection, "WM_STATE"), XCB_ATOM_ANY, 0, 2),
            &error),
        &std::free);
    std::free(error);
    return state != nullptr && xcb_get_property_value_length(state.get()) >= static_cast<int>(sizeof(uint32_t))
               ? *static_cast<const uint32_t*>(xcb_get_property_value(state.get()))
               : 0;
}

std::vector<xcb_window_t> Children(xcb_connection_t* connection, xcb_window_t window) {
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
    if (tree == nullptr)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

/// The managed window in a child of the root window: the child itself, or one inside the frame that the window manager
/// drew around it. None where there is no such window.
xcb_window_t ClientIn(xcb_connection_t* connection, xcb_window_t frame, int depth = 0) {
    constexpr int deepestFrame = 4;
    if (ManagedState(connection, frame) != 0)
        return frame;
    if (depth < deepestFrame)
        for (const xcb_window_t child : Children(connection, frame))
            if (const xcb_window_t client = ClientIn(connection, child, depth + 1); client != XCB_WINDOW_NONE)
                return client;
    return XCB_WINDOW_NONE;
}

bool Viewable(xcb_connection_t* connection, xcb_window_t window) {
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
        &std::free);
    return attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

xcb_window_t OwnerOf(xcb_connection_t* connection, xcb_window_t window) {
    const auto owner = Property(connection, window, "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW);
    return owner != nullptr && xcb_get_property_value_length(owner.get()) == sizeof(xcb_window_t)
               ? *static_cast<const xcb_window_t*>(xcb_get_property_value(owner.get()))
               : xcb_window_t{XCB_WINDOW_NONE};
}

} // namespace

void ClearModalHint(const QWindow& window) {
    // _NET_WM_STATE: remove (0) the state, from an application (1).
    constexpr uint32_t Remove = 0;
    constexpr uint32_t FromApplication = 1;
    xcb_connection_t* connection = ConnectionOf(window);
    if (connection != nullptr)
        AskWindowManager(window, "_NET_WM_STATE",
                         {Remove, Atom(connection, "_NET_WM_STATE_MODAL"), 0, FromApplication, 0});
}

bool WindowManagerChoosesKeyboard(const QWindow& window) {
    xcb_connection_t* connection = ConnectionOf(window);
    if (connection == nullptr)
        return false;
    const xcb_window_t root = RootOf(connection, static_cast<xcb_window_t>(window.winId()));
    return root != XCB_WINDOW_NONE && WindowManagerTakes(connection, root, "_NET_ACTIVE_WINDOW");
}

void ActivateForUser(QWindow& window) {
    // Without a window manager that takes the request, or without the server's time, Qt gives the window the keyboard
    // itself.
    if (xcb_connection_t* connection = ConnectionOf(window);
        connection == nullptr || !AskToActivate(connection, static_cast<xcb_window_t>(window.winId())))
        window.requestActivate();
}

void ActivateForUser(unsigned long id) {
    if (xcb_connection_t* connection = Connection(); connection != nullptr && id != XCB_WINDOW_NONE && id <= UINT32_MAX)
        AskToActivate(connection, static_cast<xcb_window_t>(id));
}

unsigned long FrontWindowBelongingTo(std::span<const unsigned long> owners) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr || owners.empty())
        return XCB_WINDOW_NONE;
    const auto isOwner = [&](xcb_window_t window) { return std::ranges::find(owners, window) != owners.end(); };
    const xcb_window_t root = RootOf(connection, static_cast<xcb_window_t>(owners.front()));
    // The root window's children come from the bottom of the stack to its top.
    const std::vector<xcb_window_t> stack = Children(connection, root);
    for (const xcb_window_t frame : std::views::reverse(stack)) {
        if (!Viewable(connection, frame))
            continue;
        const xcb_window_t client = ClientIn(connection, frame);
        if (client == XCB_WINDOW_NONE || isOwner(client) || ManagedState(connection, client) != NormalState ||
            !Viewable(connection, client))
            continue;
        // A chain of owners no longer than any program builds, which also ends one that names itself.
        constexpr int longestChain = 8;
        xcb_window_t owner = OwnerOf(connection, client);
        for (int step = 0; owner != XCB_WINDOW_NONE && step < longestChain; ++step) {
            if (isOwner(owner))
                return client;
            owner = OwnerOf(connection, owner);
        }
    }
    return XCB_WINDOW_NONE;
}

bool WindowManagerRuns() {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr)
        return false;
    // Only one client at a time may select the redirection of the root window's children, and the server tells the
    // union of what all clients select. Every window manager selects it, also one that knows no Extended Window Manager
    // Hints (twm).
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr), &std::free);
    return attributes != nullptr && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
}

void LiftAboveOwner(const QWindow& window, const QWindow& owner) {
    // _NET_RESTACK_WINDOW from a pager (2), to the top (Above, 0) of the stack, next to no sibling in particular.
    constexpr uint32_t FromPager = 2;
    constexpr uint32_t Above = 0;
    if (AskWindowManager(window, "_NET_RESTACK_WINDOW", {FromPager, XCB_WINDOW_NONE, Above, 0, 0}))
        return;
    // Else a place above the owner, asked as ICCCM 4.1.5 has a client ask for a place next to a window that is not its
    // sibling: by a configure request sent to the root window. xfwm4 takes a request with a sibling as a restacking
    // only, and one without as a wish for the keyboard too.
    xcb_connection_t* connection = ConnectionOf(window);
    if (connection == nullptr || owner.handle() == nullptr)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = RootOf(connection, id);
    if (root == XCB_WINDOW_NONE)
        return;
    xcb_configure_request_event_t request{};
    request.response_type = XCB_CONFIGURE_REQUEST;
    request.stack_mode = XCB_STACK_MODE_ABOVE;
    request.parent = root;
    request.window = id;
    request.sibling = static_cast<xcb_window_t>(owner.winId());
    request.value_mask = XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
}

bool IsManagedWindow(unsigned long id) {
    xcb_connection_t* connection = Connection();
    // The window manager marks each top-level window that it manages with WM_STATE.
    return connection != nullptr && id != XCB_WINDOW_NONE && id <= UINT32_MAX &&
           ManagedState(connection, static_cast<xcb_window_t>(id)) != 0;
}

void SetOwnerHint(const QWindow& window, const QWindow& owner) {
    if (owner.handle() != nullptr)
        SetOwnerHint(window, owner.winId());
}

void SetOwnerHint(const QWindow& window, unsigned long ownerId) {
    xcb_connection_t* connection = ConnectionOf(window);
    if (connection == nullptr)
        return;
    // Window managers follow a change of WM_TRANSIENT_FOR on a mapped window (ICCCM 4.1.2.6).
    const auto owner = static_cast<xcb_window_t>(ownerId);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
    xcb_flush(connection);
}

void AllowOnlyMoving(const QWindow& window) {
    xcb_connection_t* connection = ConnectionOf(window);
    if (connection == nullptr)
        return;
    // _MOTIF_WM_HINTS: which of the next fields count, the functions, the decorations, an input mode and a status. Qt
    // allows every function to a window without a minimise, maximise or close box. Openbox draws the buttons by the
    // decorations, xfwm4 and Metacity by the functions.
    constexpr uint32_t FunctionsAndDecorations = 1 | 2;
    constexpr uint32_t Move = 4;
    constexpr uint32_t BorderAndTitle = 2 | 8;
    const std::array<uint32_t, 5> hints{FunctionsAndDecorations, Move, BorderAndTitle, 0, 0};
    const xcb_atom_t name = Atom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), name, name, 32,
                        hints.size(), hints.data());
    xcb_flush(connection);
}

void ClearOwnerHint(const QWindow& window) {
    if (xcb_connection_t* connection = ConnectionOf(window)) {
        xcb_delete_property(connection, static_cast<xcb_window_t>(window.winId()), XCB_ATOM_WM_TRANSIENT_FOR);
        xcb_flush(connection);
    }
}

} // namespace varnel
