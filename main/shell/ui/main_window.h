#pragma once

#include "main/shell/ui/menu_table.h"

#include <QMainWindow>

class QLabel;

namespace varnel {

class MenuHelp;
class MenuStyle;

/// MAINFORM: the menus, the toolbar and the status bar. Closing it is the orderly end of the program.
class MainWindow : public QMainWindow {
public:
    explicit MainWindow(Workspace& workspace);

    /// Carries out a command, and brings the status bar and the grey items up to date.
    void DispatchMainCommand(const Command& command, bool calculates = false);

    /// Called when the window has agreed to close.
    std::function<void()> OnExit;

protected:
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void CreateMenus();
    void CreateToolBar();
    QMenu* CreateMenu(const std::vector<MenuItem>& items, int helpContext);
    QAction* CreateAction(const MenuItem& item, QObject* owner);
    void RebuildRecentMenu(QMenu& menu, const RecentMenu& recent, int helpContext);
    void UpdateCommandsAndStatus();

    Workspace& workspace_;
    MenuStyle* menuStyle_;
    MenuHelp* menuHelp_;
    QLabel* status_;
    std::vector<std::pair<QAction*, Condition>> actions_;
    bool inCommand_ = false;
    bool calculating_ = false;
    bool closeRequested_ = false;
};

} // namespace varnel
