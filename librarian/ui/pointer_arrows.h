#pragma once

class QRect;
class QWidget;

namespace varnel {

/// Rolls a red arrow in on each side of a rectangle of the screen, and out again after a second. Returns at once. The
/// arrows take no input, and replace any that the owner still shows.
void ShowPointerArrows(QWidget* owner, const QRect& target);

} // namespace varnel
