#include "common/text/strings.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/virtual_display.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <utility>

#include <xcb/xcb.h>

// The real VARNEL2 under two window managers, which stack, place and focus windows each in their own way.

namespace varnel::test {
namespace {

constexpr const char* MainWindow = "^Varnel Atlas$";
constexpr const char* Output = "^View output$";
constexpr const char* OtherInfo = "^Other output info$";
constexpr const char* Help = "^Varnel Atlas help$";
constexpr const char* Equilibrium = "^Information about equilibrium reaction$";
const std::vector<std::string> Pies{"Fractions", "Species"};

/// The same, once the window manager has done what the user asked of it.
bool StillInFrontOf(const std::vector<std::string>& front, const std::string& behind) {
    VirtualDisplay::WaitForWindowManager();
    return VirtualDisplay::InFrontOf(front, behind);
}

std::string Exactly(const std::string& caption) {
    return "^" + caption + "$";
}

/// Opens the output window of river.inp, with the pies beside it.
bool OpenOutputWithPies(VirtualDisplay& display, const ScratchUser& user) {
    display.StartMainProgram(user.UserFolders(), ExampleFile("river"));
    VirtualDisplay::Press({"F5"});
    VirtualDisplay::Activate(Output);
    VirtualDisplay::Press({"space"}); // the graphs button has the focus
    return Eventually([] { return VirtualDisplay::InFrontOf(Pies, "View output"); });
}

/// The pies of river.inp beside its output window.
class OutputViewProgram : public testing::TestWithParam<WindowManager> {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenOutputWithPies(display_, user_));
        VirtualDisplay::MoveFrame(Output, outputPlace_.first, outputPlace_.second);
        // The pies open beside the output window, which keeps the keyboard.
        ASSERT_TRUE(Eventually([] { return VirtualDisplay::InFocus(Output); }));
    }

    void OpenOtherInfo() {
        display_.Press({"Tab", "Tab", "space"}); // from the graphs button past Help
        ASSERT_TRUE(Eventually([] { return VirtualDisplay::Shows(OtherInfo); }));
    }

    const ScratchUser user_;
    VirtualDisplay display_{GetParam()};
    /// Lower than where it opens, so that the title bar of the main window shows beside the pies.
    std::pair<int, int> outputPlace_{40, 80};
};

TEST_P(OutputViewProgram, PiesStayInFrontWhenATitleBarIsClickedOrTheWindowsAreCycled) {
    VirtualDisplay::ClickTitleBar(Output);
    EXPECT_TRUE(StillInFrontOf(Pies, "View output")) << "the output window's title bar";
    VirtualDisplay::ClickTitleBar(MainWindow);
    EXPECT_TRUE(StillInFrontOf(Pies, "View output")) << "the main window's title bar";
    EXPECT_TRUE(VirtualDisplay::ClickBlocked(MainWindow, 10, 300, Output));
    EXPECT_TRUE(StillInFrontOf(Pies, "View output")) << "inside the main window";
    display_.Press({"alt+Tab"});
    EXPECT_TRUE(StillInFrontOf(Pies, "View output")) << "Alt+Tab";
}

TEST_P(OutputViewProgram, PiesAndTheEquilibriumWindowStayInFrontTogether) {
    // From the graphs button past Help, Other info, the tree and the summary to the first species.
    display_.Press({"Tab", "Tab", "Tab", "Tab", "Tab", "Down", "Return"});
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::Shows(Equilibrium); }));
    std::vector<std::string> companions = Pies;
    companions.emplace_back("Information about equilibrium reaction");
    EXPECT_TRUE(StillInFrontOf(companions, "View output"));
    VirtualDisplay::ClickTitleBar(Output);
    EXPECT_TRUE(StillInFrontOf(companions, "View output")) << "the output window's title bar";
    VirtualDisplay::ClickTitleBar(MainWindow);
    EXPECT_TRUE(StillInFrontOf(companions, "View output")) << "the main window's title bar";
}

TEST_P(OutputViewProgram, CompanionsGoAlongToOtherInfoOnTheScreenAndClearOfItsTitleBar) {
    display_.Press({"Tab", "Tab", "Tab", "Tab", "Tab", "Down", "Return"});
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::Shows(Equilibrium); }));
    display_.Activate(Output);
    std::vector<std::string> companions = Pies;
    companions.emplace_back("Information about equilibrium reaction");
    std::vector<WindowBox> places;
    for (const std::string& companion : companions)
        places.push_back(VirtualDisplay::Frame(Exactly(companion)));

    display_.Press({"shift+Tab", "shift+Tab", "shift+Tab", "space"}); // from the species back to Other info
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::Shows(OtherInfo); }));
    for (const std::string& companion : companions)
        ASSERT_TRUE(Eventually([&] { return VirtualDisplay::Owner(Exactly(companion)) == "Other output info"; }))
            << companion;
    VirtualDisplay::WaitForWindowManager();
    for (const std::string& companion : companions) {
        ASSERT_TRUE(VirtualDisplay::Shows(Exactly(companion))) << companion;
        EXPECT_FALSE(VirtualDisplay::Frame(Exactly(companion)).Overlaps(VirtualDisplay::TitleBar(OtherInfo)))
            << companion;
    }
    EXPECT_TRUE(VirtualDisplay::InFrontOf(companions, "Other output info"));

    display_.Press({"Escape"});
    ASSERT_TRUE(Eventually([] { return !VirtualDisplay::Shows(OtherInfo); }));
    for (const std::string& companion : companions)
        ASSERT_TRUE(Eventually([&] { return VirtualDisplay::Owner(Exactly(companion)) == "View output"; }))
            << companion;
    VirtualDisplay::WaitForWindowManager();
    for (std::size_t companion = 0; companion < companions.size(); ++companion) {
        ASSERT_TRUE(VirtualDisplay::Shows(Exactly(companions[companion]))) << companions[companion];
        const WindowBox place = VirtualDisplay::Frame(Exactly(companions[companion]));
        EXPECT_EQ(std::pair(place.Left, place.Top), std::pair(places[companion].Left, places[companion].Top))
            << companions[companion] << " is back where it was";
    }
    EXPECT_TRUE(VirtualDisplay::InFrontOf(companions, "View output"));
}

TEST_P(OutputViewProgram, PiesStayInFrontOfOtherInfoAndTheWindowsItBlocks) {
    OpenOtherInfo();
    EXPECT_TRUE(Eventually([] { return VirtualDisplay::InFrontOf(Pies, "Other output info"); }));

    // Each shows a strip left of the window in front of it.
    for (const char* blocked : {Output, MainWindow}) {
        EXPECT_TRUE(VirtualDisplay::ClickBlocked(blocked, 10, 300, OtherInfo)) << blocked;
        EXPECT_TRUE(StillInFrontOf(Pies, "Other output info")) << blocked;
    }
    for (const char* titled : {OtherInfo, Output, MainWindow}) {
        VirtualDisplay::ClickTitleBar(titled);
        EXPECT_TRUE(StillInFrontOf(Pies, "Other output info")) << "the title bar of " << titled;
    }
    display_.Click(OtherInfo, 10, 10);
    EXPECT_TRUE(StillInFrontOf(Pies, "Other output info"));

    display_.Activate(OtherInfo);
    display_.Press({"Escape"});
    ASSERT_TRUE(Eventually([] { return !VirtualDisplay::Shows(OtherInfo); }));
    EXPECT_TRUE(VirtualDisplay::ClickBlocked(MainWindow, 10, 300, Output));
    EXPECT_TRUE(StillInFrontOf(Pies, "View output"));
    VirtualDisplay::ClickTitleBar(Output);
    EXPECT_TRUE(StillInFrontOf(Pies, "View output"));
    display_.Press({"Escape"}); // the keys reach the output window again
    EXPECT_TRUE(Eventually([] { return !VirtualDisplay::Shows(Output); }));
}

TEST_P(OutputViewProgram, TheKeyboardGoesBackToTheOutputWindowWhenOtherInfoCloses) {
    OpenOtherInfo();
    // The window manager hands the keys round the windows that take them: Other info and the pies.
    for (const char* keys : {"alt+Tab", "alt+Tab", "alt+shift+Tab", "alt+Tab", "alt+shift+Tab", "alt+shift+Tab"}) {
        display_.Press({keys});
        VirtualDisplay::WaitForWindowManager();
    }
    VirtualDisplay::ClickTitleBar(OtherInfo);
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::InFocus(OtherInfo); }));
    display_.Press({"Escape"});
    ASSERT_TRUE(Eventually([] { return !VirtualDisplay::Shows(OtherInfo); }));
    EXPECT_TRUE(Eventually([] { return VirtualDisplay::InFocus(Output); }));
    display_.Press({"Escape"}); // closes the output window, and the pies with it, where a pie would close only itself
    EXPECT_TRUE(Eventually([] {
        return !VirtualDisplay::Shows(Output) && !VirtualDisplay::Shows("^Fractions$") &&
               !VirtualDisplay::Shows("^Species$");
    }));
}

TEST_P(OutputViewProgram, TheManualStaysInFrontOfThePiesOnceClicked) {
    display_.Press({"F1"});
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::Shows(Help); }));
    const auto manualInFront = [] {
        return VirtualDisplay::InFrontOf({"Varnel Atlas help"}, "Fractions") &&
               VirtualDisplay::InFrontOf({"Varnel Atlas help"}, "Species");
    };
    EXPECT_TRUE(Eventually(manualInFront));
    // Into the page, which lies left of the pies at the screen's right edge.
    for (int click = 0; click < 2; ++click) {
        display_.Click(Help, 400, 560);
        VirtualDisplay::WaitForWindowManager();
        EXPECT_TRUE(manualInFront()) << "click " << click;
        EXPECT_TRUE(Eventually([] { return VirtualDisplay::Focused(Help); }));
    }
    VirtualDisplay::ClickTitleBar(Output);
    EXPECT_TRUE(StillInFrontOf(Pies, "View output")) << "the manual goes behind, the pies stay";
}

TEST_P(OutputViewProgram, TheManualStaysInFrontOfTheOutputWindowWhenOtherInfoCloses) {
    OpenOtherInfo();
    display_.Press({"F1"});
    ASSERT_TRUE(
        Eventually([] { return VirtualDisplay::Shows(Help) && VirtualDisplay::Owner(Help) == "Other output info"; }));
    VirtualDisplay::ClickTitleBar(OtherInfo);
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::InFocus(OtherInfo); }));
    display_.Press({"Escape"});
    ASSERT_TRUE(Eventually([] { return !VirtualDisplay::Shows(OtherInfo); }));
    // Openbox and IceWM took the new owner, but left the manual below the output window, out of sight.
    EXPECT_TRUE(Eventually([] { return VirtualDisplay::Owner(Help) == "View output"; }));
    EXPECT_TRUE(StillInFrontOf({"Varnel Atlas help"}, "View output"));
    EXPECT_TRUE(Eventually([] { return VirtualDisplay::InFocus(Output); }));
}

/// The manual opens in front of the form that asked for it, and beside it where the screen has room. Qt centred it on
/// Other info, and hid all of it but a strip, title bar and close box included.
class ManualProgram : public testing::TestWithParam<WindowManager> {};

TEST_P(ManualProgram, OpensBesideOtherInfoOrElseClearOfItsTitleBar) {
    struct Screen {
        int Width;
        int Height;
        bool Room; ///< beside Other info, which opens in the middle of the screen
    };
    for (const auto& [width, height, room] : {Screen{1920, 1080, false}, {1280, 800, false}, {3200, 1080, true}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const ScratchUser user;
        VirtualDisplay display(width, height, GetParam());
        ASSERT_TRUE(OpenOutputWithPies(display, user));
        VirtualDisplay::Press({"Tab", "Tab", "space"}); // from the graphs button past Help
        ASSERT_TRUE(Eventually([] { return VirtualDisplay::InFocus(OtherInfo); }));
        VirtualDisplay::Press({"F1"});
        ASSERT_TRUE(Eventually(
            [] { return VirtualDisplay::Shows(Help) && VirtualDisplay::Owner(Help) == "Other output info"; }));
        EXPECT_TRUE(Eventually([] { return VirtualDisplay::InFocus(Help); }));
        VirtualDisplay::WaitForWindowManager();
        const WindowBox manual = VirtualDisplay::DrawnFrame(Help);
        EXPECT_FALSE(manual.Overlaps(VirtualDisplay::DrawnTitleBar(OtherInfo)));
        EXPECT_EQ(manual.Overlaps(VirtualDisplay::DrawnFrame(OtherInfo)), !room);
        EXPECT_TRUE(manual.Left >= 0 && manual.Top >= 0 && manual.Left + manual.Width <= width &&
                    manual.Top + manual.Height <= height)
            << "on the screen";
        EXPECT_TRUE(VirtualDisplay::InFrontOf({"Varnel Atlas help"}, "Other output info"));
    }
}

/// The requests for the keyboard (_NET_ACTIVE_WINDOW) that are sent to the root window while it lives. A window
/// manager is told of them, and so is any client that watches the root window's children.
class KeyboardRequests {
public:
    KeyboardRequests() : connection_(xcb_connect(nullptr, nullptr), &xcb_disconnect) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_.get(), root_, XCB_CW_EVENT_MASK, &events);
        constexpr std::string_view name = "_NET_ACTIVE_WINDOW";
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(
                connection_.get(),
                xcb_intern_atom(connection_.get(), 0, static_cast<uint16_t>(name.size()), name.data()), nullptr),
            &std::free);
        request_ = atom->atom;
        xcb_flush(connection_.get());
    }

    /// The times that the requests for the window of that caption named, since the last call.
    std::vector<uint32_t> Times(const std::string& caption) {
        VirtualDisplay::WaitForWindowManager();
        const std::string window(
            Trim(RunProgram("xdotool", {"search", "--onlyvisible", "--limit", "1", "--name", caption}).Output, "\n"));
        std::vector<uint32_t> times;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_.get())) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE && message->type == request_ &&
                std::to_string(message->window) == window)
                times.push_back(message->data.data32[1]);
            std::free(event);
        }
        return times;
    }

private:
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t request_ = XCB_ATOM_NONE;
};

/// The keys stay with the window that the window manager shows as active, under every window manager: Mutter kept
/// them from a modal form once a click had gone to a window that it blocks, and xfwm4 handed them to a companion as
/// Other info opened.
class KeyboardProgram : public OutputViewProgram {
protected:
    /// The equilibrium window of the first species; the keyboard is then in the list of species.
    void OpenEquilibrium() {
        display_.Press({"Tab", "Tab", "Tab", "Tab", "Tab", "Down", "Return"});
        ASSERT_TRUE(Eventually([] { return VirtualDisplay::Shows(Equilibrium); }));
        display_.Activate(Output);
    }
};

TEST_P(KeyboardProgram, KeysReachTheFormInFrontAfterAClickIntoAWindowThatItBlocks) {
    OpenEquilibrium();
    display_.Press({"shift+Tab", "shift+Tab", "shift+Tab", "space"}); // from the species back to Other info
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::InFocus(OtherInfo); }));
    EXPECT_TRUE(VirtualDisplay::ClickBlocked(Output, 60, 400, OtherInfo)) << "into the list";
    display_.Press({"Escape"});
    EXPECT_TRUE(Eventually([] { return !VirtualDisplay::Shows(OtherInfo); })) << "Escape reaches Other info";
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::InFocus(Output); }));

    // The main window's tool bar and status bar, left of the output window.
    const int height = VirtualDisplay::Geometry(MainWindow).Height;
    for (const int y : {40, height - 8})
        EXPECT_TRUE(VirtualDisplay::ClickBlocked(MainWindow, 10, y, Output)) << "the main window at " << y;
    display_.Press({"Escape"});
    EXPECT_TRUE(Eventually([] { return !VirtualDisplay::Shows(Output); })) << "Escape reaches the output window";
}

// A click into a window that a modal form blocks has the form ask for the keyboard once, and at the time of a user's
// action: Mutter logged each of eleven requests at time 0, one for each widget of the clicked window.
TEST_P(KeyboardProgram, AClickIntoABlockedWindowHasTheFormInFrontAskOnceForTheKeyboard) {
    KeyboardRequests requests;
    const int height = VirtualDisplay::Geometry(MainWindow).Height;
    std::size_t asked = 0;
    // The window manager may also keep the keyboard where it is on a click.
    for (const int y : {40, height - 8, 40}) {
        ASSERT_TRUE(VirtualDisplay::ClickBlocked(MainWindow, 10, y, Output)) << "the main window at " << y;
        const std::vector<uint32_t> times = requests.Times(Output);
        EXPECT_LE(times.size(), 1U) << "the main window at " << y;
        EXPECT_THAT(times, testing::Each(testing::Ne(0U))) << "the main window at " << y;
        asked += times.size();
    }
    EXPECT_GE(asked, 1U);
}

TEST_P(KeyboardProgram, OtherInfoOpensWithTheKeyboardBesideTheCompanions) {
    OpenEquilibrium();
    display_.Press({"shift+Tab", "shift+Tab", "shift+Tab"}); // from the species back to Other info
    // xfwm4 handed the keys on in some openings only.
    for (int opening = 0; opening < 8; ++opening) {
        VirtualDisplay::ClickTitleBar(Output);
        display_.Press({"space"});
        ASSERT_TRUE(Eventually([] { return VirtualDisplay::Shows(OtherInfo); }));
        VirtualDisplay::WaitForWindowManager();
        EXPECT_TRUE(Eventually([] { return VirtualDisplay::InFocus(OtherInfo); })) << "opening " << opening;
        display_.Press({"Escape"});
        ASSERT_TRUE(Eventually([] { return !VirtualDisplay::Shows(OtherInfo); })) << "opening " << opening;
        VirtualDisplay::WaitForWindowManager();
        EXPECT_TRUE(Eventually([] { return VirtualDisplay::InFocus(Output); })) << "closing " << opening;
    }
}

/// xfwm4 as well, which left the main window marked as the active one, and with the keyboard, when it was clicked where
/// its title bar shows beside the output window.
class BlockedWindowProgram : public OutputViewProgram {
protected:
    BlockedWindowProgram() { outputPlace_ = {120, 0}; }
};

TEST_P(BlockedWindowProgram, TheFormInFrontStaysTheActiveWindowWhenTheOneBehindIsClicked) {
    for (int click = 0; click < 3; ++click) {
        VirtualDisplay::ClickTitleBar(Output);
        VirtualDisplay::ClickTitleBar(MainWindow);
        EXPECT_TRUE(Eventually([] { return VirtualDisplay::InFocus(Output); })) << "click " << click;
    }
    display_.Press({"Escape"}); // reaches the output window
    EXPECT_TRUE(Eventually([] { return !VirtualDisplay::Shows(Output); }));
}

/// Where no window manager hands the keyboard on as a window leaves the screen: on a display without one, and under
/// twm, which gives it to the window under the pointer.
class KeyboardWithoutHintsProgram : public testing::TestWithParam<WindowManager> {};

TEST_P(KeyboardWithoutHintsProgram, OtherInfoGetsTheKeysBackOnceTheManualCloses) {
    const ScratchUser user;
    VirtualDisplay display(GetParam());
    display.StartMainProgram(user.UserFolders(), ExampleFile("river"));
    VirtualDisplay::Press({"F5"});
    VirtualDisplay::Activate(Output);
    VirtualDisplay::Press({"space"}); // the graphs button has the focus
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::Shows("^Fractions$") && VirtualDisplay::Shows("^Species$"); }));
    VirtualDisplay::Activate(Output);
    VirtualDisplay::Press({"Tab", "Tab", "space"}); // from the graphs button past Help
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::Focused(OtherInfo); }));
    VirtualDisplay::Press({"F1"});
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::Focused(Help); }));
    VirtualDisplay::Press({"Escape"});
    ASSERT_TRUE(Eventually([] { return !VirtualDisplay::Shows(Help); }));
    EXPECT_TRUE(Eventually([] { return VirtualDisplay::Focused(OtherInfo); }));
    VirtualDisplay::Press({"Escape"});
    EXPECT_TRUE(Eventually([] { return !VirtualDisplay::Shows(OtherInfo); })) << "Escape reaches Other info";
}

std::string ManagerName(const testing::TestParamInfo<WindowManager>& manager) {
    return WindowManagerName(manager.param);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, OutputViewProgram,
                         testing::Values(WindowManager::Openbox, WindowManager::IceWM, WindowManager::Xfwm4),
                         ManagerName);
INSTANTIATE_TEST_SUITE_P(WindowManagers, ManualProgram,
                         testing::Values(WindowManager::Openbox, WindowManager::IceWM, WindowManager::Xfwm4,
                                         WindowManager::Mutter),
                         ManagerName);
INSTANTIATE_TEST_SUITE_P(WindowManagers, KeyboardProgram,
                         testing::Values(WindowManager::Openbox, WindowManager::IceWM, WindowManager::Xfwm4,
                                         WindowManager::Mutter, WindowManager::Metacity),
                         ManagerName);
INSTANTIATE_TEST_SUITE_P(WindowManagers, KeyboardWithoutHintsProgram,
                         testing::Values(WindowManager::Twm, WindowManager::None), ManagerName);
INSTANTIATE_TEST_SUITE_P(WindowManagers, BlockedWindowProgram,
                         testing::Values(WindowManager::Openbox, WindowManager::IceWM, WindowManager::Xfwm4),
                         ManagerName);

} // namespace
} // namespace varnel::test
