#include "tests/support/chemistry/chemistry.h"
#include "tests/support/virtual_display.h"

#include <gmock/gmock.h>

#include <thread>

// The real VARNEL2 under a window manager, which restacks its windows as it pleases.

namespace varnel::test {
namespace {

constexpr const char* MainWindow = "^Varnel Atlas$";
constexpr const char* Output = "^View output$";
constexpr const char* OtherInfo = "^Other output info$";
constexpr const char* Help = "^Varnel Atlas help$";
const std::vector<std::string> Pies{"Fractions", "Species"};

/// Whether every window named in `front` lies above the one named `behind`.
bool InFrontOf(const std::vector<std::string>& front, const std::string& behind) {
    const std::vector<std::string> stack = VirtualDisplay::Stacking();
    const auto place = [&](const std::string& caption) { return std::ranges::find(stack, caption) - stack.begin(); };
    return place(behind) < std::ssize(stack) && std::ranges::all_of(front, [&](const std::string& caption) {
               return place(caption) < std::ssize(stack) && place(caption) > place(behind);
           });
}

/// The same, once the window manager has had the time to restack after what the user did.
bool StillInFrontOf(const std::vector<std::string>& front, const std::string& behind) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return Eventually([&] { return InFrontOf(front, behind); });
}

/// The pies of river.inp beside its output window.
class OutputViewProgram : public testing::Test {
protected:
    void SetUp() override {
        display_.StartMainProgram(user_.UserFolders(), ExampleFile("river"));
        display_.Press({"F5"});
        display_.Activate(Output);
        display_.Press({"space"}); // the graphs button has the focus
        ASSERT_TRUE(Eventually([] { return InFrontOf(Pies, "View output"); }));
    }

    const ScratchUser user_;
    VirtualDisplay display_;
};

TEST_F(OutputViewProgram, PiesStayInFrontWhenATitleBarIsClickedOrTheWindowsAreCycled) {
    VirtualDisplay::ClickTitleBar(Output);
    EXPECT_TRUE(StillInFrontOf(Pies, "View output")) << "the output window's title bar";
    VirtualDisplay::ClickTitleBar(MainWindow);
    EXPECT_TRUE(StillInFrontOf(Pies, "View output")) << "the main window's title bar";
    EXPECT_TRUE(Eventually([] { return VirtualDisplay::Focused(Output); }));
    EXPECT_TRUE(VirtualDisplay::ClickBlocked(MainWindow, 10, 300, Output));
    EXPECT_TRUE(StillInFrontOf(Pies, "View output")) << "inside the main window";
    display_.Press({"alt+Tab"});
    EXPECT_TRUE(StillInFrontOf(Pies, "View output")) << "Alt+Tab";
}

TEST_F(OutputViewProgram, PiesAndTheEquilibriumWindowStayInFrontTogether) {
    // From the graphs button past Help, Other info, the tree and the summary to the first species.
    display_.Press({"Tab", "Tab", "Tab", "Tab", "Tab", "Down", "Return"});
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::Shows("^Information about equilibrium reaction$"); }));
    std::vector<std::string> companions = Pies;
    companions.emplace_back("Information about equilibrium reaction");
    EXPECT_TRUE(StillInFrontOf(companions, "View output"));
    VirtualDisplay::ClickTitleBar(Output);
    EXPECT_TRUE(StillInFrontOf(companions, "View output")) << "the output window's title bar";
    VirtualDisplay::ClickTitleBar(MainWindow);
    EXPECT_TRUE(StillInFrontOf(companions, "View output")) << "the main window's title bar";
}

TEST_F(OutputViewProgram, PiesStayInFrontOfOtherInfoAndTheWindowsItBlocks) {
    display_.Press({"Tab", "Tab", "space"});
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::Shows(OtherInfo); }));
    EXPECT_TRUE(Eventually([] { return InFrontOf(Pies, "Other output info"); }));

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

TEST_F(OutputViewProgram, TheManualStaysInFrontOfThePiesOnceClicked) {
    display_.Press({"F1"});
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::Shows(Help); }));
    const auto manualInFront = [] {
        return InFrontOf({"Varnel Atlas help"}, "Fractions") && InFrontOf({"Varnel Atlas help"}, "Species");
    };
    EXPECT_TRUE(Eventually(manualInFront));
    // Into the page, which lies left of the pies at the screen's right edge.
    for (int click = 0; click < 2; ++click) {
        display_.Click(Help, 400, 560);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_TRUE(manualInFront()) << "click " << click;
        EXPECT_TRUE(VirtualDisplay::Focused(Help));
    }
    VirtualDisplay::ClickTitleBar(Output);
    EXPECT_TRUE(StillInFrontOf(Pies, "View output")) << "the manual goes behind, the pies stay";
}

} // namespace
} // namespace varnel::test
