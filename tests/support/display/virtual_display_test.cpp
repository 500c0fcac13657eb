#include "common/text/number_text.h"
#include "common/text/strings.h"
#include "tests/support/virtual_display.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include <xcb/xcb.h>

// The test display itself: what it measures, and how it works under a window manager that knows nothing of the
// Extended Window Manager Hints.

namespace varnel::test {
namespace {

/// Plain windows of the test's own, shown on the display as long as it lives.
class TestWindows {
public:
    TestWindows() : connection_(xcb_connect(nullptr, nullptr), &xcb_disconnect) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
    }

    /// A white window of 300 x 200 pixels with the caption, the transient window of `owner` unless that is none.
    xcb_window_t Show(const std::string& caption, xcb_window_t owner = XCB_WINDOW_NONE, uint16_t width = 300,
                      uint16_t height = 200) {
        xcb_connection_t* x = connection_.get();
        const xcb_window_t window = xcb_generate_id(x);
        const std::array<uint32_t, 2> values{xcb_setup_roots_iterator(xcb_get_setup(x)).data->white_pixel,
                                             XCB_EVENT_MASK_BUTTON_PRESS};
        xcb_create_window(x, XCB_COPY_FROM_PARENT, window, root_, 0, 0, width, height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values.data());
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            static_cast<uint32_t>(caption.size()), caption.data());
        if (owner != XCB_WINDOW_NONE)
            xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                                &owner);
        xcb_map_window(x, window);
        xcb_flush(x);
        return window;
    }

    /// The window that took the first click since the last call; none when none took one.
    xcb_window_t Clicked() {
        xcb_window_t clicked = XCB_WINDOW_NONE;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_.get())) {
            if ((event->response_type & 0x7F) == XCB_BUTTON_PRESS && clicked == XCB_WINDOW_NONE)
                clicked = reinterpret_cast<const xcb_button_press_event_t*>(event)->event;
            std::free(event);
        }
        return clicked;
    }

private:
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
};

/// What xwininfo, which asks the X server, says of where a window lies: lines such as "  Absolute upper-left X:  52".
WindowBox AsXwininfoSays(const std::string& caption) {
    const std::string window(Trim(RunProgram("xdotool", {"search", "--onlyvisible", "--name", caption}).Output, "\n"));
    const std::string told = RunProgram("xwininfo", {"-id", window}).Output;
    std::map<std::string, int, std::less<>> values;
    for (const std::string_view line : SplitLines(told))
        if (const std::size_t colon = line.find(':'); colon != std::string_view::npos)
            values[std::string(Trim(line.substr(0, colon), " "))] = ReadInteger(Trim(line.substr(colon + 1), " "));
    return {.Left = values["Absolute upper-left X"],
            .Top = values["Absolute upper-left Y"],
            .Width = values["Width"],
            .Height = values["Height"]};
}

/// The family that fontconfig gives for a pattern, as the programs on the display would have it.
std::string FaceFor(const std::string& pattern) {
    return RunProgram("fc-match", {"--format=%{family[0]}", pattern}).Output;
}

// The system would take Noto Sans where it is installed, and a face that is not installed stands for sans-serif.
TEST(VirtualDisplay, ItsProgramsTakeTheChosenFaceWhateverElseIsInstalled) {
    for (const std::string family : {"DejaVu Sans", "Noto Sans", "Liberation Sans", "Cantarell"}) {
        SCOPED_TRACE(family);
        const VirtualDisplay display(1280, 720, WindowManager::None, family);
        for (const char* pattern : {"Sans Serif", "sans-serif", "Tahoma", "Sans Serif:bold"})
            EXPECT_EQ(FaceFor(pattern), family) << pattern;
        EXPECT_EQ(FaceFor("serif"), "DejaVu Serif");
        EXPECT_EQ(FaceFor("monospace"), "DejaVu Sans Mono");
        EXPECT_EQ(FaceFor("Arial"), "Liberation Sans") << "a face that stands in for another keeps doing so";
    }
    const VirtualDisplay display(WindowManager::None);
    EXPECT_EQ(FaceFor("Sans Serif"), DefaultFont);
}

class Measures : public testing::TestWithParam<WindowManager> {};

// A window manager that puts a frame around the window moves it inside the frame; xdotool counted that move twice.
// Some take the place asked for a window as that of the window inside the frame.
TEST_P(Measures, AWindowWhereTheXServerHasItInsideItsFrame) {
    const VirtualDisplay display(GetParam());
    TestWindows windows;
    windows.Show("Window");
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::Shows("^Window$"); }));
    VirtualDisplay::MoveFrame("^Window$", 100, 80);
    const WindowBox inside = VirtualDisplay::Geometry("^Window$");
    const WindowBox told = AsXwininfoSays("^Window$");
    EXPECT_EQ(std::tuple(inside.Left, inside.Top, inside.Width, inside.Height),
              std::tuple(told.Left, told.Top, told.Width, told.Height));
    EXPECT_EQ(std::pair(inside.Width, inside.Height), std::pair(300, 200));
    const WindowBox frame = VirtualDisplay::Frame("^Window$");
    EXPECT_EQ(std::pair(frame.Left, frame.Top), std::pair(100, 80)) << "the frame went where it was moved";
    EXPECT_TRUE(frame.Left <= inside.Left && frame.Top <= inside.Top &&
                inside.Left + inside.Width <= frame.Left + frame.Width &&
                inside.Top + inside.Height <= frame.Top + frame.Height)
        << "inside the frame";
}

// Mutter shows a new window growing and fading in, and gave a click within 150 ms of it to the window beneath.
TEST_P(Measures, AClickAsSoonAsAWindowIsShownReachesItOnceTheScreenShowsIt) {
    const VirtualDisplay display(GetParam());
    TestWindows windows;
    windows.Show("Beneath", XCB_WINDOW_NONE, 1200, 650);
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::Shows("^Beneath$"); }));
    VirtualDisplay::WaitForWindowManager();
    VirtualDisplay::Click("^Beneath$", 20, 20);
    ASSERT_TRUE(Eventually([&] { return windows.Clicked() != XCB_WINDOW_NONE; }));
    // Near a corner, which a window that grows from its middle covers last; then its title bar, which the window
    // manager draws and takes clicks for: Mutter gave such a click to the window drawn beneath and raised that.
    for (int shown = 0; shown < 3; ++shown) {
        SCOPED_TRACE("window " + std::to_string(shown));
        const std::string name = "Above " + std::to_string(shown);
        const xcb_window_t above = windows.Show(name);
        ASSERT_TRUE(Eventually([&] { return VirtualDisplay::Shows("^" + name + "$"); }));
        VirtualDisplay::Click("^" + name + "$", 10, 10);
        xcb_window_t clicked = XCB_WINDOW_NONE;
        ASSERT_TRUE(Eventually([&] { return (clicked = windows.Clicked()) != XCB_WINDOW_NONE; }));
        EXPECT_EQ(clicked, above);
    }
    for (int shown = 0; shown < 3 && GetParam() != WindowManager::None; ++shown) { // no title bars without one
        SCOPED_TRACE("title bar " + std::to_string(shown));
        const std::string name = "Titled " + std::to_string(shown);
        windows.Show(name);
        ASSERT_TRUE(Eventually([&] { return VirtualDisplay::Shows("^" + name + "$"); }));
        VirtualDisplay::ClickTitleBar("^" + name + "$");
        std::vector<std::string> stack = VirtualDisplay::Stacking();
        std::erase(stack, "TaskBar"); // IceWM's, which stays on top
        EXPECT_EQ(stack.back(), name);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, Measures,
                         testing::Values(WindowManager::Openbox, WindowManager::IceWM, WindowManager::Xfwm4,
                                         WindowManager::Mutter, WindowManager::Metacity, WindowManager::Twm,
                                         WindowManager::None),
                         [](const testing::TestParamInfo<WindowManager>& manager) {
                             return WindowManagerName(manager.param);
                         });

TEST(VirtualDisplay, MeasuresAndStacksTheFramesThatTwmPutsAroundWindowsAndDialogs) {
    const VirtualDisplay display(WindowManager::Twm);
    TestWindows windows;
    windows.Show("Dialog", windows.Show("Window"));
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::Shows("^Window$") && VirtualDisplay::Shows("^Dialog$"); }));
    VirtualDisplay::WaitForWindowManager();

    for (const char* caption : {"^Window$", "^Dialog$"}) {
        SCOPED_TRACE(caption);
        const WindowBox frame = VirtualDisplay::Frame(caption);
        const WindowBox bar = VirtualDisplay::TitleBar(caption);
        EXPECT_EQ(std::pair(bar.Left, bar.Top), std::pair(frame.Left, frame.Top));
        EXPECT_EQ(bar.Width, frame.Width);
        EXPECT_GT(bar.Height, 10) << "a title bar above the window";
        EXPECT_GE(frame.Width, 300);
        EXPECT_GE(frame.Height, 200 + bar.Height);
        const WindowBox drawn = VirtualDisplay::DrawnFrame(caption);
        EXPECT_EQ(std::tuple(drawn.Left, drawn.Top, drawn.Width, drawn.Height),
                  std::tuple(frame.Left, frame.Top, frame.Width, frame.Height));
    }

    // What is raised goes to the top of the stack.
    VirtualDisplay::Activate("^Window$");
    VirtualDisplay::WaitForWindowManager();
    EXPECT_THAT(VirtualDisplay::Stacking(), testing::ElementsAre("Dialog", "Window"));
    EXPECT_TRUE(VirtualDisplay::Focused("^Window$"));
    EXPECT_FALSE(VirtualDisplay::Active("^Window$")) << "twm marks no active window";
    VirtualDisplay::MoveFrame("^Dialog$", 500, 300);
    VirtualDisplay::ClickTitleBar("^Dialog$");
    EXPECT_THAT(VirtualDisplay::Stacking(), testing::ElementsAre("Window", "Dialog"));
}

} // namespace
} // namespace varnel::test
