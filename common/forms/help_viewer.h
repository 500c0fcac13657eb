#pragma once

class QWidget;

namespace varnel {

enum class HelpPane { Contents, Index, Search };

// The manual, VARNEL2.qch in the program folder, opens in a window that stays usable beside the program's modal
// forms. Its pages are in help/; each context number is the id of a keyword there.

void ShowHelpContext(QWidget* parent, int context);
void ShowHelpPane(QWidget* parent, HelpPane pane);

} // namespace varnel
