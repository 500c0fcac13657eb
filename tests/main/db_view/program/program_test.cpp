#include "tests/support/chemistry/chemistry.h"
#include "tests/support/virtual_display.h"

#include <gmock/gmock.h>

// The real VARNEL2 under a window manager, which restacks its windows as it pleases.

namespace varnel::test {
namespace {

constexpr const char* MainWindow = "^Varnel Atlas$";
constexpr const char* Browser = "^View database$";
constexpr const char* Equilibrium = "^Information about equilibrium reaction$";

bool EquilibriumInFront() {
    const std::vector<std::string> stack = VirtualDisplay::Stacking();
    const auto browser = std::ranges::find(stack, "View database");
    return browser != stack.end() &&
           std::find(browser, stack.end(), "Information about equilibrium reaction") != stack.end();
}

TEST(DbViewProgram, EquilibriumStaysInFrontOfTheBrowserWhenTheMainWindowIsClicked) {
    const ScratchUser user;
    VirtualDisplay display;
    display.StartMainProgram(user.UserFolders(), ExampleFile("river"));
    display.Press({"alt+d", "v"});
    display.Activate(Browser);
    display.Press({"Tab", "End"}); // from the tree to the last line of the list, an equilibrium of H
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::Shows(Equilibrium); }));
    ASSERT_TRUE(Eventually(EquilibriumInFront));

    EXPECT_TRUE(VirtualDisplay::ClickBlocked(MainWindow, 10, 300, Browser));
    EXPECT_TRUE(Eventually(EquilibriumInFront));
    display.Click(Browser, 10, 10);
    ASSERT_TRUE(Eventually([] { return VirtualDisplay::Focused(Browser); }));
    EXPECT_TRUE(Eventually(EquilibriumInFront));
}

} // namespace
} // namespace varnel::test
