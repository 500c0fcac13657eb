#pragma once

#include "main/shell/workspace.h"

#include <functional>
#include <optional>

class QWidget;

// What the main window offers: its menus and its toolbar, and the command behind each item.

namespace varnel {

/// Opens its windows over `parent`.
using Command = std::function<void(QWidget* parent, Workspace& workspace)>;
using Condition = bool (*)(const Workspace& workspace);

/// A list of recent files as a submenu.
struct RecentMenu {
    RecentFiles Workspace::*Files;
    Path Folders::*UsualFolder; ///< files in it are shown by their name alone
    void (*Open)(QWidget* parent, Workspace& workspace, const Path& file);
    const char* ItemHelp;
};

/// A command, a submenu or, without a text, a separator.
struct MenuItem {
    const char* Text = ""; ///< a shortcut follows after a tab
    const char* Icon = "";
    const char* Help = "";
    Command Run;
    Condition Enabled = nullptr; ///< always, when there is none
    bool Calculates = false;     ///< the window takes events meanwhile, so all commands are greyed
    std::vector<MenuItem> Items;
    std::optional<RecentMenu> Recent;
};

struct ToolButton {
    MenuItem Item; ///< its text is the tooltip
    std::vector<MenuItem> DropDown;
    int DefaultItem = 0; ///< the one of the drop-down menu that does what the button does
    int HelpContext = 0;
};

std::vector<MenuItem> MainMenus();
std::vector<ToolButton> ToolButtons();

} // namespace varnel
