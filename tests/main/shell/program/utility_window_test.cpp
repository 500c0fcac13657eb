#include "common/platform/process.h"
#include "common/text/strings.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/virtual_display.h"
#include "tests/support/x_requests.h"

#include <gmock/gmock.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include <xcb/xcb.h>

// The real VARNEL2 starting Options and Librarian, which it waits for, under window managers that stack and focus
// windows each in their own way.

namespace varnel::test {
namespace {

constexpr const char* MainWindow = "^Varnel Atlas$";
constexpr const char* Help = "^Varnel Atlas help$";

struct Utility {
    const char* Name;
    /// What the user presses in the main window to start it.
    std::vector<std::string> Keys;
    std::string Caption;
    /// The window of VARNEL2 that it belongs to: Librarian to the box that waits for it, which belongs to the main
    /// window in turn.
    std::string Owner;
    /// What opens a dialog of its own, and that dialog's caption.
    std::vector<std::string> DialogKeys;
    std::string Dialog;

    friend void PrintTo(const Utility& utility, std::ostream* out) { *out << utility.Name; }
};

const std::array Utilities{
    // The first colour of the last page; the button that adds a component.
    Utility{"Options",
            {"alt+p", "i"},
            "Change Options",
            "Varnel Atlas",
            {"ctrl+shift+Tab", "Tab", "space"},
            "Select Color"},
    Utility{"Librarian",
            {"alt+d", "m"},
            "Manage the Varnel Atlas database",
            "Please wait...",
            {"Tab", "Tab", "space"},
            "Edit component's properties"},
};

/// Whether every window named in `front` is shown above the one named `behind`, once the window manager has done what
/// it was asked.
bool StillInFrontOf(const std::vector<std::string>& front, const std::string& behind) {
    VirtualDisplay::WaitForWindowManager();
    return VirtualDisplay::InFrontOf(front, behind);
}

class UtilityWindow : public testing::TestWithParam<std::tuple<WindowManager, Utility>> {
protected:
    void SetUp() override {
        display_.StartMainProgram(user_.UserFolders(), ExampleFile("river"));
        VirtualDisplay::Press(utility_.Keys);
        ASSERT_TRUE(Eventually([&] { return VirtualDisplay::InFocus(caption_); }));
        // Clear of the main window's title bar.
        VirtualDisplay::MoveFrame(caption_, 100, 120);
    }

    const ScratchUser user_;
    VirtualDisplay display_{1280, 1024, std::get<WindowManager>(GetParam())};
    const Utility& utility_ = std::get<Utility>(GetParam());
    const std::string caption_ = "^" + utility_.Caption + "$";
};

// A click on a window of VARNEL2, which waits and takes no input, leaves the keys with the utility in front.
TEST_P(UtilityWindow, StaysInFrontOfTheWindowsThatWaitForItAndKeepsTheKeysWhenTheirTitleBarsAreClicked) {
    EXPECT_EQ(VirtualDisplay::Owner(caption_), utility_.Owner);
    const std::string owner = "^" + utility_.Owner + "$";
    if (owner != MainWindow) // the box, which the utility covers: to the screen's top right corner, above the utility
        VirtualDisplay::MoveFrame(owner, 1280 - VirtualDisplay::Frame(owner).Width, 0);
    for (const std::string& clicked : {std::string(MainWindow), owner, std::string(MainWindow)}) {
        VirtualDisplay::ClickTitleBar(clicked);
        EXPECT_TRUE(StillInFrontOf({utility_.Caption}, utility_.Owner)) << clicked;
        EXPECT_TRUE(StillInFrontOf({utility_.Caption}, "Varnel Atlas")) << clicked;
        EXPECT_TRUE(Eventually([&] { return VirtualDisplay::InFocus(caption_); })) << clicked;
    }
    VirtualDisplay::Press({"Escape"});
    EXPECT_TRUE(Eventually([&] { return !VirtualDisplay::Shows(caption_); }));
    EXPECT_TRUE(Eventually([] { return VirtualDisplay::InFocus(MainWindow); }));
}

TEST_P(UtilityWindow, ItsOwnDialogAndItsManualComeInFrontOfItAndTakeTheKeys) {
    const std::string dialog = "^" + utility_.Dialog + "$";
    VirtualDisplay::Press(utility_.DialogKeys);
    ASSERT_TRUE(Eventually([&] { return VirtualDisplay::InFocus(dialog); }));
    EXPECT_TRUE(StillInFrontOf({utility_.Dialog}, utility_.Caption));
    VirtualDisplay::ClickTitleBar(MainWindow);
    EXPECT_TRUE(StillInFrontOf({utility_.Caption, utility_.Dialog}, "Varnel Atlas"));
    EXPECT_TRUE(StillInFrontOf({utility_.Dialog}, utility_.Caption));
    EXPECT_TRUE(Eventually([&] { return VirtualDisplay::InFocus(dialog); }));
    VirtualDisplay::Click(dialog, 4, 4);
    EXPECT_TRUE(Eventually([&] { return VirtualDisplay::InFocus(dialog); }));
    VirtualDisplay::Press({"Escape"});
    EXPECT_TRUE(Eventually([&] { return !VirtualDisplay::Shows(dialog); }));
    EXPECT_TRUE(Eventually([&] { return VirtualDisplay::InFocus(caption_); }));

    VirtualDisplay::Press({"F1"});
    EXPECT_TRUE(Eventually([] { return VirtualDisplay::InFocus(Help); }));
    EXPECT_TRUE(StillInFrontOf({"Varnel Atlas help"}, utility_.Caption));
    EXPECT_TRUE(StillInFrontOf({utility_.Caption}, utility_.Owner));
    VirtualDisplay::ClickTitleBar(MainWindow);
    EXPECT_TRUE(StillInFrontOf({utility_.Caption, "Varnel Atlas help"}, utility_.Owner));
    EXPECT_TRUE(StillInFrontOf({utility_.Caption, "Varnel Atlas help"}, "Varnel Atlas"));
    EXPECT_TRUE(StillInFrontOf({"Varnel Atlas help"}, utility_.Caption));
    VirtualDisplay::ClickTitleBar(Help);
    EXPECT_TRUE(Eventually([] { return VirtualDisplay::InFocus(Help); }));
    VirtualDisplay::Press({"Escape"});
    EXPECT_TRUE(Eventually([] { return !VirtualDisplay::Shows(Help); }));
}

std::string XId(const std::string& caption) {
    return std::string(
        Trim(RunProgram("xdotool", {"search", "--onlyvisible", "--limit", "1", "--name", caption}).Output, "\n"));
}

using WaitingBox = UtilityWindow;

// The box that waits for Librarian, which belongs to it, cannot be minimised without it: Librarian would go along,
// and leave the main window, which takes no input, looking hung.
TEST_P(WaitingBox, OffersNoMinimiseButtonAndComesBackWithLibrarianWhenMinimised) {
    const std::string box = "^" + utility_.Owner + "$";
    const std::string id = XId(box);
    const std::string mainId = XId(MainWindow);
    ASSERT_FALSE(id.empty());
    // Openbox lets no hint take the function away, only the button; it minimises the main window's whole stack.
    if (std::get<WindowManager>(GetParam()) != WindowManager::Openbox) {
        EXPECT_THAT(RunProgram("xprop", {"-id", id, "_NET_WM_ALLOWED_ACTIONS"}).Output,
                    testing::Not(testing::HasSubstr("_NET_WM_ACTION_MINIMIZE")));
    }
    // As the window manager's own menu or a task bar would, whether or not the box offers it.
    ASSERT_EQ(RunProgram("xdotool", {"windowminimize", id}).ExitCode, 0);
    VirtualDisplay::WaitForWindowManager();
    if (!VirtualDisplay::Shows(MainWindow)) { // all minimised as one, and back as one from the task bar
        EXPECT_FALSE(VirtualDisplay::Shows(box) || VirtualDisplay::Shows(caption_));
        ASSERT_EQ(RunProgram("xdotool", {"windowactivate", mainId}).ExitCode, 0);
    }
    EXPECT_TRUE(Eventually([&] {
        return VirtualDisplay::Shows(MainWindow) && VirtualDisplay::Shows(box) && VirtualDisplay::Shows(caption_);
    }));
    EXPECT_TRUE(Eventually([&] { return VirtualDisplay::InFocus(caption_); }));
    VirtualDisplay::Press({"Escape"});
    EXPECT_TRUE(Eventually([&] { return !VirtualDisplay::Shows(caption_); }));
    EXPECT_TRUE(Eventually([] { return VirtualDisplay::InFocus(MainWindow); }));
}

std::string Name(const testing::TestParamInfo<std::tuple<WindowManager, Utility>>& info) {
    return std::string(WindowManagerName(std::get<WindowManager>(info.param))) + std::get<Utility>(info.param).Name;
}

const auto WindowManagers = testing::Values(WindowManager::Openbox, WindowManager::IceWM, WindowManager::Xfwm4,
                                            WindowManager::Mutter, WindowManager::Metacity);

INSTANTIATE_TEST_SUITE_P(WindowManagers, UtilityWindow, testing::Combine(WindowManagers, testing::ValuesIn(Utilities)),
                         Name);
INSTANTIATE_TEST_SUITE_P(WindowManagers, WaitingBox, testing::Combine(WindowManagers, testing::Values(Utilities[1])),
                         Name);

/// A window manager of the test's own, on a thread of its own, that takes its time: it shows and manages each window
/// only a while after the window asked to be shown. Else it draws no frames and knows no Extended Window Manager Hints,
/// as twm; a program gives its windows the keyboard itself.
class LateManager {
public:
    explicit LateManager(std::chrono::milliseconds delay)
        : delay_(delay), connection_(xcb_connect(nullptr, nullptr), &xcb_disconnect) {
        xcb_connection_t* x = connection_.get();
        root_ = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        if (const Reply<xcb_generic_error_t> refused{
                xcb_request_check(x, xcb_change_window_attributes_checked(x, root_, XCB_CW_EVENT_MASK, &events)),
                &std::free})
            throw std::runtime_error("another window manager runs");
        const std::string_view name = "WM_STATE";
        const Reply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, name.size(), name.data()), nullptr), &std::free);
        wmState_ = atom->atom;
        thread_ = std::thread([this] { Run(); });
    }
    LateManager(const LateManager&) = delete;
    LateManager& operator=(const LateManager&) = delete;
    ~LateManager() {
        stop_ = true;
        thread_.join();
    }

private:
    template <typename Answer>
    using Reply = std::unique_ptr<Answer, decltype(&std::free)>;

    void Run() {
        xcb_connection_t* x = connection_.get();
        while (!stop_) {
            while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(x), &std::free})
                Handle(*event);
            const auto now = std::chrono::steady_clock::now();
            std::erase_if(waiting_, [&](const std::pair<xcb_window_t, std::chrono::steady_clock::time_point>& asked) {
                if (now < asked.second)
                    return false;
                const std::array<uint32_t, 2> normalState{1, XCB_WINDOW_NONE};
                xcb_change_property(x, XCB_PROP_MODE_REPLACE, asked.first, wmState_, wmState_, 32, 2,
                                    normalState.data());
                xcb_map_window(x, asked.first);
                return true;
            });
            xcb_flush(x);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    void Handle(const xcb_generic_event_t& event) {
        switch (event.response_type & 0x7f) {
        case XCB_MAP_REQUEST:
            waiting_.emplace_back(reinterpret_cast<const xcb_map_request_event_t&>(event).window,
                                  std::chrono::steady_clock::now() + delay_);
            return;
        case XCB_CONFIGURE_REQUEST:
            PassConfigureRequest(connection_.get(), reinterpret_cast<const xcb_configure_request_event_t&>(event));
            return;
        case XCB_UNMAP_NOTIFY: // withdrawn
            xcb_delete_property(connection_.get(), reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window,
                                wmState_);
            return;
        default:
            return;
        }
    }

    std::chrono::milliseconds delay_;
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t wmState_ = XCB_ATOM_NONE;
    std::vector<std::pair<xcb_window_t, std::chrono::steady_clock::time_point>> waiting_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

// Librarian belongs to the box that waits for it also where the box is managed only well after it was shown, by a
// window manager that is slow or busy; Librarian looks for its owner about 100 ms after its start.
TEST(UtilityWindowLate, LibrarianBelongsToTheWaitingBoxThatIsManagedLate) {
    const Utility& librarian = Utilities[1];
    const ScratchUser user;
    VirtualDisplay display(1280, 1024, WindowManager::None);
    const LateManager manager(std::chrono::milliseconds(1000));
    display.StartMainProgram(user.UserFolders(), ExampleFile("river"));
    VirtualDisplay::Press(librarian.Keys);
    const std::string caption = "^" + librarian.Caption + "$";
    ASSERT_TRUE(Eventually([&] { return VirtualDisplay::Shows(caption); }));
    EXPECT_EQ(VirtualDisplay::Owner(caption), librarian.Owner);
}

class UtilityWithoutWindowManager : public testing::TestWithParam<Utility> {};

// Where no window manager hands the keyboard on, the main window takes it back when the utility ends.
TEST_P(UtilityWithoutWindowManager, GivesTheKeysBackToTheMainWindowWhenItEnds) {
    const ScratchUser user;
    VirtualDisplay display(1280, 1024, WindowManager::None);
    display.StartMainProgram(user.UserFolders(), ExampleFile("river"));
    VirtualDisplay::Press(GetParam().Keys);
    const std::string caption = "^" + GetParam().Caption + "$";
    ASSERT_TRUE(Eventually([&] { return VirtualDisplay::Focused(caption); }));
    VirtualDisplay::Press({"Escape"});
    EXPECT_TRUE(Eventually([&] { return !VirtualDisplay::Shows(caption); }));
    EXPECT_TRUE(Eventually([] { return VirtualDisplay::Focused(MainWindow); }));
}

INSTANTIATE_TEST_SUITE_P(, UtilityWithoutWindowManager, testing::ValuesIn(Utilities),
                         [](const auto& utility) { return std::string(utility.param.Name); });

} // namespace
} // namespace varnel::test
