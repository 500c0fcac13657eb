#pragma once

#include "common/platform/folders.h"
#include "common/platform/process.h"
#include "tests/support/scratch.h"

#include <functional>
#include <memory>

namespace varnel::test {

/// True as soon as the condition holds; false when it has not within half a minute.
bool Eventually(const std::function<bool()>& condition);

/// Where a window's inside lies on the screen, in pixels.
struct WindowBox {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

/// An X server with a window manager, on which the real programs are started and driven with xdotool.
class VirtualDisplay {
public:
    /// A screen of 1280 x 720 pixels unless another size is given.
    explicit VirtualDisplay(int width = 1280, int height = 720);
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    /// Starts a program that is ended with the display, should it still run then.
    ChildProcess& Start(const Path& program, const std::vector<std::string>& arguments = {});

    /// Starts VARNEL2 on an input file for a user who has already been offered the getting-started help, and gives its
    /// main window the keyboard.
    ChildProcess& StartMainProgram(const Folders& folders, const Path& input);

    /// Whether a window whose caption matches the regular expression is shown now.
    static bool Shows(const std::string& caption);
    /// Waits for such a window and gives it the keyboard. Throws when none appears.
    static void Activate(const std::string& caption);
    /// Keys as xdotool names them: {"ctrl+o", "Return"}.
    static void Press(const std::vector<std::string>& keys);
    static void Type(const std::string& text);
    /// Clicks a window at a point of its inside, as a user does, whether or not the program lets it take the click.
    static void Click(const std::string& caption, int x, int y);
    /// Clicks the title bar that the window manager draws above a window, and gives it time to restack.
    static void ClickTitleBar(const std::string& caption);
    /// Clicks a window that a modal form blocks, and says whether the form in front then has the keyboard. The window
    /// manager gives the clicked window the keyboard, and the program hands it back; both take their time.
    static bool ClickBlocked(const std::string& blocked, int x, int y, const std::string& front);
    /// Whether the window that has the keyboard matches the caption.
    static bool Focused(const std::string& caption);
    /// Of the shown window whose caption matches, without the frame that the window manager puts around it. Throws when
    /// there is none.
    static WindowBox Geometry(const std::string& caption);
    /// The captions of the shown windows, from the bottom of the stack to its top.
    static std::vector<std::string> Stacking();

private:
    TemporaryFolder folder_;
    std::vector<std::unique_ptr<ChildProcess>> children_;
    ScopedVariable platform_{"QT_QPA_PLATFORM", "xcb"};
    std::optional<ScopedVariable> display_;
};

} // namespace varnel::test
