#include "main/shell/ui/main_window.h"

#include "common/forms/controls.h"
#include "common/forms/icons.h"
#include "common/forms/menu_style.h"
#include "common/forms/qt_text.h"
#include "main/shell/ui/exit_program.h"
#include "main/shell/ui/menu_help.h"
#include "main/shell/ui/output_commands.h"
#include "main/shell/ui/placement.h"

#include <QCloseEvent>
#include <QDialog>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace varnel {
namespace {

constexpr int WidestRecentItem = 500;
constexpr int JobPollMilliseconds = 250;

class LogoArea : public QWidget {
public:
    LogoArea() { setMinimumSize(320, 120); }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        constexpr int logoSize = 256;
        QPainter painter(this);
        painter.fillRect(rect(), QColor(171, 171, 171));
        logo_.paint(&painter, (width() - logoSize) / 2, (height() - logoSize) / 2, logoSize, logoSize);
    }

private:
    QIcon logo_ = Icon("logo");
};

/// Makes the keys that stand after the tab in the items' texts work.
void ActivateShortcuts(const QMenu& menu) {
    for (QAction* action : menu.actions()) {
        const QString text = action->text();
        action->setText(text.section('\t', 0, 0));
        action->setShortcut(QKeySequence(text.section('\t', 1)));
        action->setAutoRepeat(false);
    }
}

} // namespace

MainWindow::MainWindow(Workspace& workspace)
    : workspace_(workspace), menuStyle_(new MenuStyle(this)), menuHelp_(new MenuHelp(*this, *menuBar())),
      status_(MakeLabel()) {
    setObjectName("MAINFORM");
    setWindowTitle("Varnel Atlas");
    setContextMenuPolicy(Qt::NoContextMenu);
    setCentralWidget(new LogoArea);
    CreateMenus();
    CreateToolBar();
    status_->setObjectName("status");
    status_->setIndent(4);
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // a long path must not widen the window
    statusBar()->addWidget(status_, 1);
    UpdateCommandsAndStatus();
    RestoreMainWindowPlacement(*this, workspace.Settings.Read());
    startTimer(JobPollMilliseconds);
}

void MainWindow::CreateMenus() {
    menuBar()->setNativeMenuBar(false);
    int helpContext = MenusHelpContext;
    for (const MenuItem& title : MainMenus()) {
        QMenu* menu = CreateMenu(title.Items, ++helpContext);
        ActivateShortcuts(*menu);
        menu->setTitle(title.Text);
        QAction* action = menuBar()->addMenu(menu);
        actions_.emplace_back(action, nullptr);
        menuHelp_->ExplainTitle(*action, title.Help);
    }
}

void MainWindow::CreateToolBar() {
    QToolBar* bar = addToolBar("Commands");
    bar->setMovable(false);
    bar->setIconSize({32, 32});
    for (const ToolButton& entry : ToolButtons()) {
        QAction* action = CreateAction(entry.Item, bar);
        bar->addAction(action);
        if (entry.DropDown.empty())
            continue;
        QMenu* menu = CreateMenu(entry.DropDown, entry.HelpContext);
        menu->setDefaultAction(menu->actions()[entry.DefaultItem]);
        auto* button = static_cast<QToolButton*>(bar->widgetForAction(action));
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

QMenu* MainWindow::CreateMenu(const std::vector<MenuItem>& items, int helpContext) {
    auto* menu = new QMenu(this);
    menu->setStyle(menuStyle_);
    menuHelp_->Watch(*menu);
    connect(menu, &QMenu::aboutToShow, this, [this] {
        menuStyle_->ReadColors(workspace_.Settings.Read());
        UpdateCommandsAndStatus();
    });
    for (const MenuItem& item : items) {
        if (*item.Text == '\0') {
            menu->addSeparator();
            continue;
        }
        QAction* action = CreateAction(item, menu);
        menu->addAction(action);
        menuHelp_->Explain(*menu, *action, item.Help, helpContext);
        if (item.Recent || !item.Items.empty())
            action->setMenu(CreateMenu(item.Items, helpContext));
        if (item.Recent)
            connect(menu, &QMenu::aboutToShow, this, [this, action, helpContext, recent = *item.Recent] {
                RebuildRecentMenu(*action->menu(), recent, helpContext);
            });
    }
    return menu;
}

QAction* MainWindow::CreateAction(const MenuItem& item, QObject* owner) {
    auto* action = new QAction(item.Text, owner);
    if (*item.Icon != '\0')
        action->setIcon(Icon(item.Icon));
    if (item.Run)
        connect(action, &QAction::triggered, this, [this, item] { DispatchMainCommand(item.Run, item.Calculates); });
    actions_.emplace_back(action, item.Enabled);
    return action;
}

void MainWindow::RebuildRecentMenu(QMenu& menu, const RecentMenu& recent, int helpContext) {
    RecentFiles& files = workspace_.*recent.Files;
    files.Prune();
    menu.clear();
    for (const RecentFile& entry : files.Entries()) {
        const Path file = entry.File;
        const Path shown = file.parent_path() == workspace_.Folders.*recent.UsualFolder ? file.filename() : file;
        QAction* action = menu.addAction(
            menu.fontMetrics().elidedText(PathText(shown), Qt::ElideMiddle, WidestRecentItem).replace('&', "&&"));
        menuHelp_->Explain(menu, *action, recent.ItemHelp, helpContext);
        connect(action, &QAction::triggered, this, [this, file, open = recent.Open] {
            DispatchMainCommand([&](QWidget* parent, Workspace& workspace) { open(parent, workspace, file); });
        });
    }
    if (menu.isEmpty())
        menu.addAction("(empty)")->setEnabled(false);
}

void MainWindow::DispatchMainCommand(const Command& command, bool calculates) {
    if (inCommand_)
        return;
    inCommand_ = true;
    calculating_ = calculates;
    UpdateCommandsAndStatus();
    command(this, workspace_);
    inCommand_ = false;
    calculating_ = false;
    UpdateCommandsAndStatus();
    if (std::exchange(closeRequested_, false))
        close();
}

void MainWindow::UpdateCommandsAndStatus() {
    for (const auto& [action, condition] : actions_)
        action->setEnabled(!calculating_ && (condition == nullptr || condition(workspace_)));
    status_->setText(ToQt(DescribeCurrentInput(workspace_.Input, workspace_.Folders)));
}

void MainWindow::timerEvent(QTimerEvent* /*event*/) {
    // During a command the jobs may be the output window's to report.
    if (!inCommand_)
        ReportFailedJobs(this, workspace_.Jobs);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!inCommand_) {
        DispatchMainCommand([&](QWidget*, Workspace&) { event->setAccepted(ExitProgram(*this, workspace_)); });
        if (event->isAccepted() && OnExit)
            OnExit();
        return;
    }
    // The command is further down the stack, and has to return first. A progress window takes this as its Cancel.
    for (QDialog* form : findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        if (!form->isModal())
            form->reject();
    closeRequested_ = true;
    event->ignore();
}

} // namespace varnel
