#pragma once

#include "common/platform/folders.h"
#include "common/platform/process.h"
#include "tests/support/fonts.h"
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

    bool Overlaps(const WindowBox& other) const {
        return Left < other.Left + other.Width && other.Left < Left + Width && Top < other.Top + other.Height &&
               other.Top < Top + Height;
    }
};

/// Window managers that differ in how they stack, place and focus windows. Mutter is GNOME's, Metacity GNOME's of old
/// and MATE's forebear, and xfwm4 Xfce's. twm
/// knows nothing of the Extended Window Manager Hints: it marks no active window, and the keyboard follows the pointer.
/// With none, the programs place and focus their windows themselves.
enum class WindowManager { Openbox, IceWM, Xfwm4, Mutter, Metacity, Twm, None };

/// The window manager's name, for the names of tests.
const char* WindowManagerName(WindowManager manager);

/// An X server with a window manager, on which the real programs are started and driven with xdotool. As on a desktop,
/// the programs share the window manager's session bus, with accessibility on. The window manager and the programs
/// take the given family for sans-serif, the face of their windows, whatever other fonts are installed; the display
/// throws when it is not installed.
class VirtualDisplay {
public:
    /// A screen of 1280 x 720 pixels unless another size is given, under Openbox unless another manager is given.
    explicit VirtualDisplay(int width = 1280, int height = 720, WindowManager manager = WindowManager::Openbox,
                            const std::string& font = DefaultFont);
    explicit VirtualDisplay(WindowManager manager) : VirtualDisplay(1280, 720, manager) {}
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
    /// Waits for such a window and gives it the keyboard: through the window manager where it takes such requests, else
    /// by raising the window and giving it the keyboard directly. Throws when none appears.
    static void Activate(const std::string& caption);
    /// Keys as xdotool names them: {"ctrl+o", "Return"}.
    static void Press(const std::vector<std::string>& keys);
    static void Type(const std::string& text);
    /// Clicks a window at a point of its inside, as a user does, whether or not the program lets it take the click.
    static void Click(const std::string& caption, int x, int y);
    /// Clicks the title bar that the window manager draws above a window, where no other window covers it, and waits
    /// until the window manager has taken the click. Throws when all of the title bar is covered. After it, both kinds
    /// of click come at a user's pace: not within the time of a double click.
    static void ClickTitleBar(const std::string& caption);
    /// Moves a window's frame, as the X server has it, to a point of the screen, and waits until the window manager has
    /// done so. A window manager may keep the frame from where it would go, such as off the screen.
    static void MoveFrame(const std::string& caption, int left, int top);
    /// Clicks a window that a modal form blocks, and says whether the form in front then has the keyboard and is the
    /// active window. The window manager gives the clicked window the keyboard, and the program hands it back.
    static bool ClickBlocked(const std::string& blocked, int x, int y, const std::string& front);
    /// Whether the window that has the keyboard matches the caption.
    static bool Focused(const std::string& caption);
    /// Whether the window manager marks the window that matches the caption as the active one; never where none marks
    /// one (twm, or no window manager).
    static bool Active(const std::string& caption);
    /// Both: the window has the keyboard and looks it.
    static bool InFocus(const std::string& caption) { return Focused(caption) && Active(caption); }
    /// Returns once the window manager has handled everything that was asked of it or done to the screen before: it
    /// answers a request for a window's frame sizes, or one that does not know such requests a request to resize a
    /// window that it does not manage, only after the events that came before it. Throws when it does not answer
    /// within half a minute.
    static void WaitForWindowManager();
    /// Of the shown window whose caption matches, without the frame that the window manager puts around it, as the X
    /// server has it (and xwininfo tells it). Throws when there is none.
    static WindowBox Geometry(const std::string& caption);
    /// The frame that the window manager puts around the shown window, and the title bar at the frame's top.
    static WindowBox Frame(const std::string& caption);
    static WindowBox TitleBar(const std::string& caption);
    /// The same as the window manager draws them, by the frame sizes that it gives the window: without the borders that
    /// some, such as Mutter, leave unseen around the frame for grabbing. twm, which gives no frame sizes, draws all of
    /// its frame.
    static WindowBox DrawnFrame(const std::string& caption);
    static WindowBox DrawnTitleBar(const std::string& caption);
    /// The window's owner, whose caption its WM_TRANSIENT_FOR names; empty for none.
    static std::string Owner(const std::string& caption);
    /// The captions of the shown windows, from the bottom of the stack to its top, as the X server stacks their
    /// frames: what is seen, whatever the window manager's own list says.
    static std::vector<std::string> Stacking();
    /// Whether every window whose caption is named in `front` is shown above the one whose caption is `behind`.
    static bool InFrontOf(const std::vector<std::string>& front, const std::string& behind);

private:
    TemporaryFolder folder_;
    ChosenFonts fonts_;
    std::vector<std::unique_ptr<ChildProcess>> children_;
    ScopedVariable platform_{"QT_QPA_PLATFORM", "xcb"};
    ScopedVariable accessibility_{"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"};
    std::optional<ScopedVariable> display_;
    std::optional<ScopedVariable> bus_;
};

} // namespace varnel::test
