#include "tests/support/chemistry/chemistry.h"
#include "tests/support/virtual_display.h"

#include <gmock/gmock.h>

#include <string>

// The real VARNEL2 on a small screen, under a window manager that places the windows.

namespace varnel::test {
namespace {

/// With each of the common desktop faces, whose sizes differ.
class PrintingProgram : public testing::TestWithParam<std::string> {};

TEST_P(PrintingProgram, ThePrintDialogLiesWithinAScreenOf1024By600) {
    constexpr int screenWidth = 1024;
    constexpr int screenHeight = 600;
    const ScratchUser user;
    VirtualDisplay display(screenWidth, screenHeight, WindowManager::Openbox, GetParam());
    display.StartMainProgram(user.UserFolders(), ExampleFile("river"));
    display.Press({"F5"});
    display.Activate("^View output$");
    display.Press({"shift+Tab", "shift+Tab", "space"}); // from the graphs button back to Print
    display.Activate("^Print output$");

    // Its buttons stand at its foot, so all of the window, title bar and frame included, must be on the screen.
    VirtualDisplay::WaitForWindowManager();
    const WindowBox dialog = VirtualDisplay::Frame("^Print output$");
    EXPECT_GE(dialog.Left, 0);
    EXPECT_GE(dialog.Top, 0);
    EXPECT_LE(dialog.Left + dialog.Width, screenWidth);
    EXPECT_LE(dialog.Top + dialog.Height, screenHeight);
    display.Press({"Escape"});
    EXPECT_TRUE(Eventually([] { return !VirtualDisplay::Shows("^Print output$"); }));
}

INSTANTIATE_TEST_SUITE_P(Fonts, PrintingProgram,
                         testing::Values("DejaVu Sans", "Noto Sans", "Liberation Sans", "Cantarell"),
                         [](const testing::TestParamInfo<std::string>& font) {
                             std::string name = font.param;
                             std::erase(name, ' ');
                             return name;
                         });

} // namespace
} // namespace varnel::test
