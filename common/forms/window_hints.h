#pragma once

class QWindow;

namespace varnel {

/// Tells the window manager that a window on the screen is no modal one, though the program treats it as one and
/// takes no input for the windows behind it. Qt marks every modal form as modal. A window manager that knows a form
/// to be modal may lift it over everything else of its stack, also over the windows that belong to the form, such as
/// the pies beside the output window: Openbox, when any window of a stack is raised, puts the stack's modal windows
/// over all its other ones. Without the mark, each window stays above the one it belongs to.
void ClearModalHint(const QWindow& window);

} // namespace varnel
