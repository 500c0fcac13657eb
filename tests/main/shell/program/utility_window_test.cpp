#include "tests/support/chemistry/chemistry.h"
#include "tests/support/virtual_display.h"

#include <gmock/gmock.h>

#include <array>
#include <ostream>
#include <tuple>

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

TEST_P(UtilityWindow, StaysInFrontOfTheMainWindowWhenItsTitleBarIsClickedAndTakesTheKeysAgain) {
    EXPECT_EQ(VirtualDisplay::Owner(caption_), utility_.Owner);
    for (int click = 0; click < 2; ++click) {
        VirtualDisplay::ClickTitleBar(MainWindow);
        EXPECT_TRUE(StillInFrontOf({utility_.Caption}, utility_.Owner)) << "click " << click;
        EXPECT_TRUE(StillInFrontOf({utility_.Caption}, "Varnel Atlas")) << "click " << click;
    }
    VirtualDisplay::Click(caption_, 4, 4);
    EXPECT_TRUE(Eventually([&] { return VirtualDisplay::InFocus(caption_); }));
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

std::string Name(const testing::TestParamInfo<std::tuple<WindowManager, Utility>>& info) {
    return std::string(WindowManagerName(std::get<WindowManager>(info.param))) + std::get<Utility>(info.param).Name;
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, UtilityWindow,
                         testing::Combine(testing::Values(WindowManager::Openbox, WindowManager::IceWM,
                                                          WindowManager::Xfwm4, WindowManager::Mutter),
                                          testing::ValuesIn(Utilities)),
                         Name);

} // namespace
} // namespace varnel::test
