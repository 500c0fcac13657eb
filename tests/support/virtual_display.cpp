#include "tests/support/virtual_display.h"

#include "common/platform/setting_keys.h"
#include "common/platform/settings.h"
#include "common/text/strings.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <thread>

#include <xcb/xcb.h>

namespace varnel::test {
namespace {

void Require(bool holds, const std::string& what) {
    if (!holds)
        throw std::runtime_error(what);
}

std::string FindWindow(const std::string& caption) {
    const ProgramRun search = RunProgram("xdotool", {"search", "--onlyvisible", "--limit", "1", "--name", caption});
    return search.ExitCode == 0 ? std::string(Trim(search.Output, "\n")) : "";
}

template <typename Answer>
using Reply = std::unique_ptr<Answer, decltype(&std::free)>;

/// A connection of the test's own to the display, for what xdotool and xprop do not tell.
class XConnection {
public:
    XConnection() : connection_(xcb_connect(nullptr, nullptr), &xcb_disconnect) {
        Require(xcb_connection_has_error(connection_.get()) == 0, "could not reach the display");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
    }

    xcb_connection_t* Get() const { return connection_.get(); }
    xcb_window_t Root() const { return root_; }

    xcb_atom_t Atom(std::string_view name) const {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(Get(), xcb_intern_atom(Get(), 0, static_cast<uint16_t>(name.size()), name.data()),
                                  nullptr),
            &std::free);
        return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    /// The children of a window, from the bottom of their stack to its top, and its parent.
    std::pair<std::vector<xcb_window_t>, xcb_window_t> Tree(xcb_window_t window) const {
        const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(Get(), xcb_query_tree(Get(), window), nullptr),
                                                 &std::free);
        if (tree == nullptr)
            return {{}, XCB_WINDOW_NONE};
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        return {{children, children + xcb_query_tree_children_length(tree.get())}, tree->parent};
    }

    /// The value of a property as bytes; empty when the window does not have it.
    std::string Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const {
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(Get(), xcb_get_property(Get(), 0, window, property, type, 0, 4096), nullptr),
            &std::free);
        if (reply == nullptr)
            return {};
        const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
        return std::string(bytes, bytes + xcb_get_property_value_length(reply.get()));
    }

    xcb_window_t WindowProperty(xcb_window_t window, std::string_view property, xcb_atom_t type) const {
        const std::string value = Property(window, Atom(property), type);
        xcb_window_t named = XCB_WINDOW_NONE;
        if (value.size() >= sizeof named)
            std::memcpy(&named, value.data(), sizeof named);
        return named;
    }

    /// Whether a window manager that follows the Extended Window Manager Hints has named its check window.
    bool SpeaksHints() const {
        return WindowProperty(Root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW) != XCB_WINDOW_NONE;
    }

    /// Whether such a window manager has named the hint among those that it follows.
    bool Supports(std::string_view hint) const {
        if (!SpeaksHints())
            return false;
        const std::string atoms = Property(Root(), Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM);
        const xcb_atom_t wanted = Atom(hint);
        for (std::size_t at = 0; at + sizeof wanted <= atoms.size(); at += sizeof wanted)
            if (std::memcmp(atoms.data() + at, &wanted, sizeof wanted) == 0)
                return true;
        return false;
    }

    /// Whether a client, the window manager, decides where the root window's children go. Only one client at a time
    /// may select their redirection, and the server tells the union of what all clients select.
    bool Redirected() const {
        const Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(Get(), xcb_get_window_attributes(Get(), Root()), nullptr), &std::free);
        return attributes != nullptr && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
    }

    bool Viewable(xcb_window_t window) const {
        const Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(Get(), xcb_get_window_attributes(Get(), window), nullptr), &std::free);
        return attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    /// The client window inside a frame: the one that the window manager gave a WM_STATE.
    xcb_window_t ClientIn(xcb_window_t frame) const {
        if (!Property(frame, Atom("WM_STATE"), XCB_ATOM_ANY).empty())
            return frame;
        for (const xcb_window_t child : Tree(frame).first)
            if (const xcb_window_t client = ClientIn(child); client != XCB_WINDOW_NONE)
                return client;
        return XCB_WINDOW_NONE;
    }

    /// The window at the top of the root window's stack that holds a window: its frame.
    xcb_window_t FrameOf(xcb_window_t window) const {
        for (;;) {
            const xcb_window_t parent = Tree(window).second;
            if (parent == Root() || parent == XCB_WINDOW_NONE)
                return window;
            window = parent;
        }
    }

    std::string Name(xcb_window_t window) const {
        const std::string name = Property(window, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"));
        return !name.empty() ? name : Property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
    }

    /// Where a window lies on the screen, its border included.
    WindowBox Box(xcb_window_t window) const {
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(Get(), xcb_get_geometry(Get(), window), nullptr), &std::free);
        const Reply<xcb_translate_coordinates_reply_t> place(
            xcb_translate_coordinates_reply(Get(), xcb_translate_coordinates(Get(), window, Root(), 0, 0), nullptr),
            &std::free);
        Require(geometry != nullptr && place != nullptr, "a window went away");
        const int border = geometry->border_width;
        return {.Left = place->dst_x - border,
                .Top = place->dst_y - border,
                .Width = geometry->width + 2 * border,
                .Height = geometry->height + 2 * border};
    }

private:
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
};

xcb_window_t WindowId(const std::string& caption) {
    const std::string window = FindWindow(caption);
    Require(!window.empty(), "no window " + Quoted(caption));
    return static_cast<xcb_window_t>(std::stoul(window));
}

/// Where the display keeps when the pointer last clicked a title bar: on its root window, as the milliseconds of the
/// steady clock. xfwm4 takes the next click within its double-click time (GTK's, 400 ms where no desktop settings say
/// otherwise) for part of the same gesture, wherever it goes, and then hands the keyboard on; a user clicks again only
/// later.
constexpr std::string_view TitleBarClicked = "VARNEL_TEST_TITLE_BAR_CLICKED";

using Milliseconds = std::chrono::duration<long long, std::milli>;

void NoteTitleBarClick(const XConnection& x) {
    const std::string now = std::to_string(
        std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
    xcb_change_property(x.Get(), XCB_PROP_MODE_REPLACE, x.Root(), x.Atom(TitleBarClicked), XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(now.size()), now.data());
    xcb_flush(x.Get());
}

/// Waits out the double-click time after a click on a title bar.
void AtAUsersPace(const XConnection& x) {
    using namespace std::chrono_literals;
    if (const std::string clicked = x.Property(x.Root(), x.Atom(TitleBarClicked), XCB_ATOM_STRING); !clicked.empty())
        std::this_thread::sleep_until(std::chrono::steady_clock::time_point(Milliseconds(std::stoll(clicked))) + 500ms);
}

/// The shown frames from the bottom of the stack to its top, each with the client window it holds.
std::vector<std::pair<xcb_window_t, xcb_window_t>> ShownFrames(const XConnection& x) {
    std::vector<std::pair<xcb_window_t, xcb_window_t>> frames;
    for (const xcb_window_t frame : x.Tree(x.Root()).first)
        if (x.Viewable(frame))
            if (const xcb_window_t client = x.ClientIn(frame); client != XCB_WINDOW_NONE && x.Viewable(client))
                frames.emplace_back(frame, client);
    return frames;
}

/// The windows on the screen that show something, from the top of the stack down, each with where it lies.
std::vector<std::pair<xcb_window_t, WindowBox>> DrawnWindows(const XConnection& x) {
    std::vector<std::pair<xcb_window_t, WindowBox>> drawn;
    for (const xcb_window_t window : x.Tree(x.Root()).first | std::views::reverse) {
        const Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(x.Get(), xcb_get_window_attributes(x.Get(), window), nullptr), &std::free);
        if (attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
            attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT)
            drawn.emplace_back(window, x.Box(window));
    }
    return drawn;
}

/// The pixels of a part of a window, 4 bytes each: blue, green, red and opacity, which is full unless the window holds
/// 32 bits; empty when the window is gone or the part lies outside it.
std::string Pixels(const XConnection& x, xcb_window_t window, const WindowBox& part) {
    const Reply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(x.Get(),
                            xcb_get_image(x.Get(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(part.Left),
                                          static_cast<int16_t>(part.Top), static_cast<uint16_t>(part.Width),
                                          static_cast<uint16_t>(part.Height), ~0U),
                            nullptr),
        &std::free);
    if (image == nullptr)
        return {};
    const auto* bytes = reinterpret_cast<const char*>(xcb_get_image_data(image.get()));
    std::string pixels(bytes, bytes + xcb_get_image_data_length(image.get()));
    if (image->depth != 32)
        for (std::size_t opacity = 3; opacity < pixels.size(); opacity += 4)
            pixels[opacity] = static_cast<char>(0xFF);
    return pixels;
}

/// Whether two pixels, blue, green and red first, show the same colour. A window manager that draws the screen itself
/// mixes the colours through its own arithmetic, which may leave each of them a level or two off what the window holds
/// (Mutter, 1 of 255).
bool SameColour(const char* shown, const char* held) {
    constexpr int Levels = 4;
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(static_cast<unsigned char>(shown[channel]) - static_cast<unsigned char>(held[channel])) > Levels)
            return false;
    return true;
}

/// The frame that the window manager draws around a window that lies at `inside`, by the frame sizes that it gives
/// the window (_NET_FRAME_EXTENTS: left, right, top and bottom); the window itself where it gives none.
WindowBox DrawnAround(const XConnection& x, xcb_window_t client, const WindowBox& inside) {
    const std::string value = x.Property(client, x.Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    std::array<uint32_t, 4> extents{};
    if (value.size() != sizeof extents)
        return inside;
    std::memcpy(extents.data(), value.data(), sizeof extents);
    const auto [left, right, top, bottom] = extents;
    return {.Left = inside.Left - static_cast<int>(left),
            .Top = inside.Top - static_cast<int>(top),
            .Width = inside.Width + static_cast<int>(left + right),
            .Height = inside.Height + static_cast<int>(top + bottom)};
}

/// What of a window lies on the screen, and the pixels that it holds there, 4 bytes each. None where it lies off the
/// screen, or where the server gives no image: of a window that has gone meanwhile, or that reaches outside the one
/// that holds it (twm's); such a window is passed over.
struct Held {
    WindowBox Shown;
    std::string Pixels;

    /// The pixel at a point of the screen within `Shown`.
    const char* At(int left, int top) const {
        return &Pixels[static_cast<std::size_t>((top - Shown.Top) * Shown.Width + left - Shown.Left) * 4];
    }
};

Held HeldOnScreen(const XConnection& x, xcb_window_t window, const WindowBox& screen) {
    const WindowBox box = x.Box(window);
    const int left = std::max(box.Left, 0);
    const int top = std::max(box.Top, 0);
    const WindowBox shown{.Left = left,
                          .Top = top,
                          .Width = std::max(std::min(box.Left + box.Width, screen.Width) - left, 0),
                          .Height = std::max(std::min(box.Top + box.Height, screen.Height) - top, 0)};
    if (shown.Width == 0 || shown.Height == 0)
        return {shown, {}};
    std::string pixels = Pixels(
        x, window, {.Left = left - box.Left, .Top = top - box.Top, .Width = shown.Width, .Height = shown.Height});
    if (pixels.size() != static_cast<std::size_t>(shown.Width * shown.Height) * 4)
        pixels.clear(); // gone meanwhile
    return {shown, pixels};
}

/// Whether the screen shows each window as the window holds it, where it lies on top. A window manager that draws the
/// screen itself shows a new window growing from half its size and fading in (Mutter, over a quarter of a second), and
/// one that has gone shrinking and fading out, and until then gives a click on the windows around to the wrong one, as
/// what the user sees there is not what is there yet. Only colours count (a frame may hold 32 bits), of every fourth
/// pixel each way. A window in front casts a shadow, and a window that changes all the time, such as a spinner, may
/// be caught in two states: so neither the pixels near a window in front count, nor a few that differ.
bool ShowsAsDrawn(const XConnection& x) {
    constexpr int Step = 4;
    constexpr int ShadowReach = 32;
    constexpr double Differing = 0.05;
    const auto drawn = DrawnWindows(x);
    const WindowBox screenBox = x.Box(x.Root());
    const WindowBox whole{.Left = 0, .Top = 0, .Width = screenBox.Width, .Height = screenBox.Height};
    const std::string screen = Pixels(x, x.Root(), whole);
    if (screen.size() != static_cast<std::size_t>(whole.Width * whole.Height) * 4)
        return false;
    for (auto window = drawn.begin(); window != drawn.end(); ++window) {
        // The frame and the window inside it: when the two differ in depth, the frame does not hold what the window
        // shows.
        const Held frame = HeldOnScreen(x, window->first, screenBox);
        if (frame.Pixels.empty())
            continue;
        const xcb_window_t client = x.ClientIn(window->first);
        const Held inside =
            client != XCB_WINDOW_NONE && client != window->first ? HeldOnScreen(x, client, screenBox) : Held{};
        // What the window manager draws of the frame: Mutter leaves borders for grabbing unseen around it.
        const WindowBox seen = inside.Pixels.empty() ? frame.Shown : DrawnAround(x, client, x.Box(client));
        const auto counts = [&](int left, int top) {
            const WindowBox near{.Left = left - ShadowReach,
                                 .Top = top - ShadowReach,
                                 .Width = 2 * ShadowReach + 1,
                                 .Height = 2 * ShadowReach + 1};
            return std::none_of(drawn.begin(), window, [&](const auto& front) { return front.second.Overlaps(near); });
        };
        int counted = 0;
        int differing = 0;
        for (int top = frame.Shown.Top; top < frame.Shown.Top + frame.Shown.Height; top += Step)
            for (int left = frame.Shown.Left; left < frame.Shown.Left + frame.Shown.Width; left += Step) {
                if (!counts(left, top) || !seen.Overlaps({.Left = left, .Top = top, .Width = 1, .Height = 1}))
                    continue;
                const bool inClient = !inside.Pixels.empty() &&
                                      inside.Shown.Overlaps({.Left = left, .Top = top, .Width = 1, .Height = 1});
                const char* pixel = inClient ? inside.At(left, top) : frame.At(left, top);
                if (static_cast<unsigned char>(pixel[3]) != 0xFF)
                    continue; // see-through: the screen shows what lies beneath too
                ++counted;
                differing += SameColour(&screen[static_cast<std::size_t>(top * whole.Width + left) * 4], pixel) ? 0 : 1;
            }
        if (differing > Differing * counted)
            return false;
    }
    return true;
}

/// Waits until the screen shows the windows as they are, as a user waits to see what they click.
void WaitUntilDrawn(const XConnection& x) {
    Require(Eventually([&] { return ShowsAsDrawn(x); }), "the screen did not come to show the windows as they are");
}

/// The processes that a process started, and those that they started in turn, as /proc has them now.
std::vector<int> Descendants(int process) {
    std::multimap<int, int> children; // by parent
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // "pid (name) state parent ...": the name may hold spaces and brackets of its own.
        const Outcome<std::string> stat = ReadFileBytes(entry.path() / "stat");
        if (!stat)
            continue;
        const std::size_t nameEnd = stat->rfind(')');
        if (nameEnd == std::string::npos || nameEnd + 4 >= stat->size())
            continue;
        children.emplace(std::atoi(stat->c_str() + nameEnd + 4), std::stoi(name));
    }
    std::vector<int> found;
    for (std::vector<int> parents{process}; !parents.empty();) {
        const int parent = parents.back();
        parents.pop_back();
        for (auto [child, end] = children.equal_range(parent); child != end; ++child) {
            found.push_back(child->second);
            parents.push_back(child->second);
        }
    }
    return found;
}

} // namespace

const char* WindowManagerName(WindowManager manager) {
    constexpr std::array names{"Openbox", "IceWM", "Xfwm4", "Mutter", "Metacity", "Twm", "None"};
    return names[static_cast<std::size_t>(manager)];
}

bool Eventually(const std::function<bool()>& condition) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

VirtualDisplay::VirtualDisplay(int width, int height, WindowManager manager, const std::string& font)
    : folder_(*TemporaryFolder::Create()), fonts_(font) {
    // The server picks a free display and writes its number when it is ready.
    const Path number = folder_.Location() / "display";
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    Start("/bin/sh",
          {"-c", R"(exec Xvfb -displayfd 3 -noreset -screen 0 "$1" 3>"$0" >/dev/null 2>&1)", number, screen});
    Require(Eventually([&] { return FileExists(number) && ReadFile(number).ends_with('\n'); }), "Xvfb did not start");
    display_.emplace("DISPLAY", ":" + std::string(Trim(ReadFile(number), "\n")));

    // A session bus of the display's own, which the window manager and the programs share; Qt's accessibility talks
    // through it, and xfwm4 and Mutter keep their settings behind it.
    const Path address = folder_.Location() / "bus";
    Start("/bin/sh",
          {"-c", R"(exec dbus-daemon --session --nofork --print-address=3 3>"$0" >/dev/null 2>&1)", address});
    Require(Eventually([&] { return FileExists(address) && ReadFile(address).ends_with('\n'); }),
            "the session bus did not start");
    bus_.emplace("DBUS_SESSION_BUS_ADDRESS", std::string(Trim(ReadFile(address), "\n")));

    // None reads the settings of the user who runs the tests.
    const std::string settings = folder_.Location().string();
    switch (manager) {
    case WindowManager::Openbox:
        Start("/bin/sh", {"-c", "exec openbox --sm-disable >/dev/null 2>&1"});
        break;
    case WindowManager::IceWM:
        Start("/bin/sh", {"-c", R"(ICEWM_PRIVCFG="$0" exec icewm >/dev/null 2>&1)", settings});
        break;
    case WindowManager::Xfwm4:
        Start("/bin/sh", {"-c", R"(XDG_CONFIG_HOME="$0" exec xfwm4 --compositor=off >/dev/null 2>&1)", settings});
        break;
    case WindowManager::Mutter:
        Start("/bin/sh",
              {"-c", R"(XDG_CONFIG_HOME="$0" GSETTINGS_BACKEND=memory exec mutter --x11 --replace >/dev/null 2>&1)",
               settings});
        break;
    case WindowManager::Metacity:
        Start("/bin/sh",
              {"-c",
               R"(XDG_CONFIG_HOME="$0" GSETTINGS_BACKEND=memory exec metacity --replace --sm-disable >/dev/null 2>&1)",
               settings});
        break;
    case WindowManager::Twm: {
        // Its own settings only. Windows go where they ask or else anywhere, without the user dragging an outline;
        // dialogs get a title bar too, and a click on a title bar raises the window. The server's built-in font, as
        // twm ends where its font is missing.
        const Path settingsFile = folder_.Location() / "twmrc";
        WriteFile(settingsFile, R"(RandomPlacement
DecorateTransients
NoGrabServer
TitleFont "fixed"
ResizeFont "fixed"
MenuFont "fixed"
IconFont "fixed"
IconManagerFont "fixed"
Button1 = : title : f.raise
)");
        Start("/bin/sh", {"-c", R"(exec twm -f "$0" >/dev/null 2>&1)", settingsFile.string()});
        break;
    }
    case WindowManager::None:
        return;
    }
    // A window manager names its check window on the root window once it manages the screen; twm names none, but it
    // manages the screen once it decides where the root window's children go.
    const XConnection x;
    Require(Eventually([&] { return manager == WindowManager::Twm ? x.Redirected() : x.SpeaksHints(); }),
            "the window manager did not start");
    WaitForWindowManager();
}

VirtualDisplay::~VirtualDisplay() {
    // What a child started in turn goes with it, such as a utility that VARNEL2 waits for, which a test that fails may
    // leave behind. xfwm4 can hang in its handler of the request to end, when that comes while it is ending already.
    using namespace std::chrono_literals;
    for (const auto& child : children_ | std::views::reverse) {
        const std::vector<int> started = Descendants(child->Id());
        child->Terminate();
        for (const int process : started)
            ::kill(process, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!child->Poll() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        if (!child->Poll())
            ::kill(child->Id(), SIGKILL);
        child->Wait();
    }
}

ChildProcess& VirtualDisplay::Start(const Path& program, const std::vector<std::string>& arguments) {
    auto child = ChildProcess::Start(program, arguments);
    Require(static_cast<bool>(child), program.string() + ": " + child.Reason());
    return *children_.emplace_back(std::make_unique<ChildProcess>(*child));
}

bool VirtualDisplay::Shows(const std::string& caption) {
    return !FindWindow(caption).empty();
}

void VirtualDisplay::Activate(const std::string& caption) {
    const bool asked = XConnection().Supports("_NET_ACTIVE_WINDOW");
    const auto isActive = [&] {
        const std::string window = FindWindow(caption);
        const std::vector<std::string> activate =
            asked ? std::vector<std::string>{"windowactivate", window}
                  : std::vector<std::string>{"windowraise", window, "windowfocus", window};
        return !window.empty() && RunProgram("xdotool", activate).ExitCode == 0 &&
               Trim(RunProgram("xdotool", {"getwindowfocus"}).Output, "\n") == window;
    };
    Require(Eventually(isActive), "no window " + Quoted(caption));
}

void VirtualDisplay::Press(const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
        Require(RunProgram("xdotool", {"key", key}).ExitCode == 0, "could not press " + key);
}

void VirtualDisplay::Type(const std::string& text) {
    Require(RunProgram("xdotool", {"type", "--", text}).ExitCode == 0, "could not type " + text);
}

void VirtualDisplay::Click(const std::string& caption, int x, int y) {
    const XConnection connection;
    const WindowBox inside = connection.Box(WindowId(caption));
    const int left = inside.Left + x;
    const int top = inside.Top + y;
    AtAUsersPace(connection);
    WaitUntilDrawn(connection);
    Require(RunProgram("xdotool", {"mousemove", std::to_string(left), std::to_string(top), "click", "1"}).ExitCode == 0,
            "could not click " + Quoted(caption));
}

void VirtualDisplay::ClickTitleBar(const std::string& caption) {
    const XConnection x;
    const xcb_window_t frame = x.FrameOf(WindowId(caption));
    const WindowBox bar = TitleBar(caption);
    // Above the frame in the stack: the windows that may cover its title bar.
    const auto frames = ShownFrames(x);
    const auto own = std::ranges::find(frames, frame, &std::pair<xcb_window_t, xcb_window_t>::first);
    Require(own != frames.end(), Quoted(caption) + " is not shown");
    const auto covered = [&](int left, int top) {
        const WindowBox point{.Left = left, .Top = top, .Width = 1, .Height = 1};
        return std::any_of(std::next(own), frames.end(),
                           [&](const auto& above) { return x.Box(above.first).Overlaps(point); });
    };
    // Clear of the buttons at both ends, which are about as wide as the bar is high: an icon at the left, two or three
    // at the right. From a quarter of the way along, first rightwards and then leftwards.
    const int top = bar.Top + bar.Height / 2;
    std::vector<int> candidates;
    for (int left = bar.Left + bar.Width / 4; left < bar.Left + bar.Width - 3 * bar.Height; left += 4)
        candidates.push_back(left);
    for (int left = bar.Left + bar.Width / 4; left >= bar.Left + bar.Height; left -= 4)
        candidates.push_back(left);
    const auto clear = std::ranges::find_if(candidates, [&](int left) { return !covered(left, top); });
    Require(clear != candidates.end(), "every part of the title bar of " + Quoted(caption) + " is covered");
    // As a user's pointer, it reaches the title bar before it clicks there, and the window manager knows that first:
    // Mutter passed over a click that came with the pointer's move now and then, and left the keyboard where it was.
    AtAUsersPace(x);
    WaitUntilDrawn(x);
    Require(RunProgram("xdotool", {"mousemove", std::to_string(*clear), std::to_string(top)}).ExitCode == 0,
            "could not point at the title bar of " + Quoted(caption));
    WaitForWindowManager();
    Require(RunProgram("xdotool", {"click", "1"}).ExitCode == 0, "could not click the title bar of " + Quoted(caption));
    NoteTitleBarClick(x);
    WaitForWindowManager();
}

void VirtualDisplay::MoveFrame(const std::string& caption, int left, int top) {
    // Window managers read the place that a program asks for its window each in their own way: as that of the frame, or
    // of the window inside it (Openbox and IceWM for Qt's windows, which put the title bar above the screen at a top of
    // 0). A second request makes up the difference.
    int askLeft = left;
    int askTop = top;
    for (int request = 0; request < 2; ++request) {
        Require(
            RunProgram("xdotool", {"windowmove", FindWindow(caption), std::to_string(askLeft), std::to_string(askTop)})
                    .ExitCode == 0,
            "could not move " + Quoted(caption));
        WaitForWindowManager();
        const WindowBox frame = Frame(caption);
        if (frame.Left == left && frame.Top == top)
            return;
        askLeft += left - frame.Left;
        askTop += top - frame.Top;
    }
}

ChildProcess& VirtualDisplay::StartMainProgram(const Folders& folders, const Path& input) {
    Require(CreateUserFolders(folders) &&
                Settings(folders).Update([](SettingValues& values) { values.SetNumber(keys::OfferGetStarted, 0); }),
            "could not prepare the user's folders");
    ChildProcess& program = Start(BuiltProgramFolder() / "VARNEL2", {input.string()});
    Activate("^Varnel Atlas$");
    return program;
}

bool VirtualDisplay::ClickBlocked(const std::string& blocked, int x, int y, const std::string& front) {
    Click(blocked, x, y);
    WaitForWindowManager();
    return Eventually([&] { return InFocus(front); });
}

bool VirtualDisplay::Focused(const std::string& caption) {
    const std::string focused(Trim(RunProgram("xdotool", {"getwindowfocus"}).Output, "\n"));
    return !focused.empty() && focused == FindWindow(caption);
}

bool VirtualDisplay::Active(const std::string& caption) {
    const XConnection x;
    const xcb_window_t active = x.WindowProperty(x.Root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    const std::string window = FindWindow(caption);
    return active != XCB_WINDOW_NONE && !window.empty() && std::to_string(active) == window;
}

namespace {

/// Asks the window manager for the frame sizes of a window of our own that is never shown (Extended Window Manager
/// Hints, _NET_REQUEST_FRAME_EXTENTS); the answer is the property _NET_FRAME_EXTENTS on it. A window manager that has
/// just started may not hear the first request yet, so it is repeated now and then.
bool AnswersFrameRequest(const XConnection& x) {
    using namespace std::chrono_literals;
    const xcb_window_t probe = xcb_generate_id(x.Get());
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(x.Get(), XCB_COPY_FROM_PARENT, probe, x.Root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = probe;
    request.type = x.Atom("_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t answer = x.Atom("_NET_FRAME_EXTENTS");
    auto next = std::chrono::steady_clock::now();
    const bool answered = Eventually([&] {
        if (std::chrono::steady_clock::now() >= next) {
            xcb_send_event(x.Get(), 0, x.Root(),
                           XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                           reinterpret_cast<const char*>(&request));
            xcb_flush(x.Get());
            next += 1s;
        }
        while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(x.Get()), &std::free})
            if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
                reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->atom == answer)
                return true;
        return false;
    });
    xcb_destroy_window(x.Get(), probe);
    xcb_flush(x.Get());
    return answered;
}

/// Resizes a window of our own that is never shown. While a window manager decides where the root window's children
/// go, the server hands it the request, and it does as asked for a window that it does not manage, in turn with what
/// came before; the window then hears of its new size.
bool AnswersResizeRequest(const XConnection& x) {
    const xcb_window_t probe = xcb_generate_id(x.Get());
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(x.Get(), XCB_COPY_FROM_PARENT, probe, x.Root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    const uint32_t width = 2;
    xcb_configure_window(x.Get(), probe, XCB_CONFIG_WINDOW_WIDTH, &width);
    xcb_flush(x.Get());
    const bool answered = Eventually([&] {
        while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(x.Get()), &std::free})
            if ((event->response_type & 0x7F) == XCB_CONFIGURE_NOTIFY &&
                reinterpret_cast<const xcb_configure_notify_event_t*>(event.get())->width == width)
                return true;
        return false;
    });
    xcb_destroy_window(x.Get(), probe);
    xcb_flush(x.Get());
    return answered;
}

} // namespace

void VirtualDisplay::WaitForWindowManager() {
    const XConnection x;
    Require(x.SpeaksHints() ? AnswersFrameRequest(x) : AnswersResizeRequest(x), "the window manager did not answer");
}

WindowBox VirtualDisplay::Frame(const std::string& caption) {
    const XConnection x;
    return x.Box(x.FrameOf(WindowId(caption)));
}

WindowBox VirtualDisplay::TitleBar(const std::string& caption) {
    const XConnection x;
    const xcb_window_t client = WindowId(caption);
    const WindowBox frame = x.Box(x.FrameOf(client));
    return {.Left = frame.Left, .Top = frame.Top, .Width = frame.Width, .Height = x.Box(client).Top - frame.Top};
}

WindowBox VirtualDisplay::DrawnFrame(const std::string& caption) {
    // A window manager that speaks no hints gives no frame sizes.
    const XConnection x;
    const xcb_window_t client = WindowId(caption);
    if (!x.SpeaksHints())
        return x.Box(x.FrameOf(client));
    Require(!x.Property(client, x.Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL).empty(),
            "no frame sizes of " + Quoted(caption));
    return DrawnAround(x, client, x.Box(client));
}

WindowBox VirtualDisplay::DrawnTitleBar(const std::string& caption) {
    const WindowBox frame = DrawnFrame(caption);
    const XConnection x;
    return {
        .Left = frame.Left, .Top = frame.Top, .Width = frame.Width, .Height = x.Box(WindowId(caption)).Top - frame.Top};
}

std::string VirtualDisplay::Owner(const std::string& caption) {
    const XConnection x;
    const xcb_window_t owner = x.WindowProperty(WindowId(caption), "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW);
    return owner != XCB_WINDOW_NONE ? x.Name(owner) : "";
}

WindowBox VirtualDisplay::Geometry(const std::string& caption) {
    const XConnection x;
    return x.Box(WindowId(caption));
}

std::vector<std::string> VirtualDisplay::Stacking() {
    const XConnection x;
    std::vector<std::string> captions;
    for (const auto& [frame, client] : ShownFrames(x))
        captions.push_back(x.Name(client));
    return captions;
}

bool VirtualDisplay::InFrontOf(const std::vector<std::string>& front, const std::string& behind) {
    const std::vector<std::string> stack = Stacking();
    const auto place = [&](const std::string& caption) { return std::ranges::find(stack, caption) - stack.begin(); };
    return place(behind) < std::ssize(stack) && std::ranges::all_of(front, [&](const std::string& caption) {
               return place(caption) < std::ssize(stack) && place(caption) > place(behind);
           });
}

} // namespace varnel::test
