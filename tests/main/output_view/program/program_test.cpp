#include "tests/support/chemistry/chemistry.h"
#include "tests/support/virtual_display.h"

#include <gmock/gmock.h>

// The real VARNEL2 under a window manager, which restacks its windows as it pleases.

namespace varnel::test {
namespace {

constexpr const char* MainWindow = "^Varnel Atlas$";
constexpr const char* Output = "^View output$";
constexpr const char* OtherInfo = "^Other output info$";

/// Whether every window named in `front` lies above the one named `behind`.
bool InFrontOf(const std::vector<std::string>& front, const std::string& behind) {
    const std::vector<std::string> stack = VirtualDisplay::Stacking();
    const auto place = [&](const std::string& caption) { return std::ranges::find(stack, caption) - stack.begin(); };
    return place(behind) < std::ssize(stack) && std::ranges::all_of(front, [&](const std::string& caption) {
               return place(caption) < std::ssize(stack) && place(caption) > place(behind);
           });
}

TEST(OutputViewProgram, PiesStayInFrontOfOtherInfoAndTheWindowsItBlocks) {
    const ScratchUser user;
    VirtualDisplay display;
    display.StartMainProgram(user.UserFolders(), ExampleFile("river"));
    display.Press({"F5"});
    display.Activate(Output);
    display.Press({"space"}); // the graphs button has the focus
    ASSERT_TRUE(Eventually([] { return InFrontOf({"Fractions", "Species"}, "View output"); }));

    display.Press({"Tab", "Tab", "space"});
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::Shows(OtherInfo); }));
    EXPECT_TRUE(Eventually([] { return InFrontOf({"Fractions", "Species"}, "Other output info"); }));

    // Each shows a strip left of the window in front of it.
    for (const char* blocked : {Output, MainWindow}) {
        EXPECT_TRUE(VirtualDisplay::ClickBlocked(blocked, 10, 300, OtherInfo)) << blocked;
        EXPECT_TRUE(Eventually([] { return InFrontOf({"Fractions", "Species"}, "Other output info"); })) << blocked;
    }
    display.Click(OtherInfo, 10, 10);
    EXPECT_TRUE(Eventually([] { return InFrontOf({"Fractions", "Species"}, "Other output info"); }));

    display.Activate(OtherInfo);
    display.Press({"Escape"});
    ASSERT_TRUE(Eventually([] { return !VirtualDisplay::Shows(OtherInfo); }));
    EXPECT_TRUE(VirtualDisplay::ClickBlocked(MainWindow, 10, 300, Output));
    EXPECT_TRUE(Eventually([] { return InFrontOf({"Fractions", "Species"}, "View output"); }));
    display.Press({"Escape"}); // the keys reach the output window again
    EXPECT_TRUE(Eventually([] { return !VirtualDisplay::Shows(Output); }));
}

} // namespace
} // namespace varnel::test
