#pragma once

#include "common/platform/files.h"

#include <QApplication>

#include <array>
#include <chrono>
#include <functional>
#include <string>

class QWindow;

namespace varnel {

/// A command line of just the program's name, which has to outlive the QApplication that is given it.
struct NoArguments {
    explicit NoArguments(const char* programName) : Name(programName) {}

    std::string Name;
    int Count = 1;
    std::array<char*, 2> Values{Name.data(), nullptr};
};

/// The application object of every program with windows: it sets the suite's look and icon. Qt sees none of the
/// program's arguments.
class Application : private NoArguments, public QApplication {
public:
    Application(const char* programName, Path programFolder, const char* iconName = "varnel");
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application() override;

    /// The manual of the running application.
    static Path HelpFile();

private:
    Path programFolder_;
};

/// Without a display, says on stderr that the program needs one and returns false. When the display then turns out
/// to be unreachable, making the Application says the same and exits with 1.
bool RequireDisplay(const char* programName);

/// Handles the events that are waiting, so that windows repaint and Cancel works during a long operation.
void PumpWaitingMessages();

/// Returns once `done` is true. Meanwhile windows repaint, but take no keys or clicks and cannot be closed.
void WaitUntil(const std::function<bool()>& done);

/// Whether the window manager has put a frame around a window on the screen. Till then the window's place and frame
/// are those that the program asked for, not those of the screen. The frame is asked of the window, which learns each
/// change of it; a widget keeps what it saw at its first move, and some window managers, such as KWin, wrap a window
/// in a frame of 1 x 1 pixel before they give the frame its size. Without a window manager there is no frame.
bool IsFramed(const QWindow& window);

/// Calls `then` once a window that has just been shown is framed, or after half a second at most, and meanwhile lets
/// the user go on; never once the window or `context` has gone.
void WhenFramed(QWindow& window, QObject* context, std::function<void()> then);

/// Shows the wait cursor for its lifetime.
class WaitCursor {
public:
    WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor();
};

/// Paces the display of progress, so that painting does not slow the work down.
class FrameTimer {
public:
    /// True the first time, and then about 30 times a second.
    bool IsDue();

private:
    std::chrono::steady_clock::time_point next_;
};

} // namespace varnel
