#pragma once

#include <span>

class QWindow;

namespace varnel {

/// Tells the window manager that a window on the screen is no modal one, though the program treats it as one and
/// takes no input for the windows behind it. Qt marks every modal form as modal. A window manager that knows a form
/// to be modal may lift it over everything else of its stack, also over the windows that belong to the form, such as
/// the pies beside the output window: Openbox, when any window of a stack is raised, puts the stack's modal windows
/// over all its other ones. Without the mark, each window stays above the one it belongs to.
void ClearModalHint(const QWindow& window);

/// Tells the window manager that a window on the screen now belongs to `owner`, which it then keeps it above. Qt
/// writes the owner only as it puts a window on the screen; taking the window off the screen and showing it again
/// races with a window manager that is still withdrawing it, and IceWM then leaves it off the screen.
void SetOwnerHint(const QWindow& window, const QWindow& owner);
/// The same for an owner that is a window of another program, named by its X window id.
void SetOwnerHint(const QWindow& window, unsigned long ownerId);
/// Tells the window manager that a window on the screen belongs to no other window now.
void ClearOwnerHint(const QWindow& window);

/// Whether an X window of that id is on the screen as a top-level window that the window manager manages, as the
/// windows of other programs are. False where there is no such window, no window manager, or no X screen.
bool IsManagedWindow(unsigned long id);

/// Asks the window manager to lift a window on the screen above its owner and the others of its stack, as a pager does,
/// which leaves the keyboard where it is: xfwm4 gives the keyboard to a window that raises itself.
void LiftAboveOwner(const QWindow& window, const QWindow& owner);

/// Whether a window manager runs that gives the keyboard on request (_NET_ACTIVE_WINDOW), and so also chooses which
/// window gets it once the one that had it leaves the screen. twm, for one, takes no such request: its keyboard follows
/// the pointer, so that the window under the pointer gets the keys, and none where the pointer is over no window.
bool WindowManagerChoosesKeyboard(const QWindow& window);

/// Asks the window manager to give a window the keyboard, as on the user's own click. Some refuse a program's request
/// made just after the user clicked another window: xfwm4 leaves the keys with a window that a modal form blocks,
/// where none does anything, when the form in front asks for them back as programs do. The request names the X server's
/// time as it is sent: a window manager sets the keyboard with the request's time, and the server ignores a change of
/// the keyboard older than its last one, which may be the program's own answer to the click; a request without a time
/// it takes as a fault of the program.
void ActivateForUser(QWindow& window);
/// The same for a window of another program, named by its X window id; nothing where no window manager takes the
/// request.
void ActivateForUser(unsigned long id);

/// The X id of the window in front of those that the window manager shows for other programs and that belong to one of
/// the windows named, or in turn to such a window, as a dialog belongs to a utility's form that belongs to ours. None
/// (0) where there is no such window.
unsigned long FrontWindowBelongingTo(std::span<const unsigned long> owners);

/// Whether a window manager runs on the X screen, whether or not it knows the Extended Window Manager Hints.
bool WindowManagerRuns();

/// For a window that is made but not yet on the screen: the window manager lets the user move it, but not minimise,
/// maximise, resize or close it, and draws no buttons for that.
void AllowOnlyMoving(const QWindow& window);

} // namespace varnel
