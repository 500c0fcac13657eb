#include "main/output_view/output_window.h"

#include "common/forms/controls.h"
#include "common/forms/icons.h"
#include "common/platform/setting_keys.h"
#include "main/output_view/job_status.h"
#include "main/output_view/other_info_window.h"
#include "main/output_view/result_panes.h"

#include <QScreen>

namespace varnel {
namespace {

constexpr int OutputHelpContext = 2002;

class OutputForm : public Form {
public:
    OutputForm(QWidget* parent, const ResultSet& result, const Folders& folders, OutputJobs& jobs,
               const OutputCommands& commands)
        : Form("OUTPUTFORM", "View output", parent), result_(result), settings_(folders),
          equilibriumInfo_(this, result), pies_(this) {
        setWindowIcon(Icon("output"));
        SetHelpContext(OutputHelpContext);
        AllowMaximize();
        setMinimumSize(700, 400);

        // The controls join the window in the order in which Tab visits them.
        auto* column = new QVBoxLayout(this);
        QHBoxLayout* buttons = MakeButtons(commands);
        column->addLayout(buttons);
        buttons->addWidget(new JobStatus(this, jobs, commands, folders.OutputFolder), 1);
        buttons->addStretch();
        panes_ = new ResultPanes(result, Options(), equilibriumInfo_, pies_);
        column->addWidget(panes_, 1);
        graphs_->setFocus();
        RestoreOutputWindowLayout();
    }

    void done(int result) override {
        SaveOutputWindowLayout();
        pies_.ShowPieGraphWindows(false);
        Form::done(result);
    }

private:
    OutputOptions Options() const { return ReadOutputOptions(settings_.Read()); }

    QHBoxLayout* MakeButtons(const OutputCommands& commands) {
        // The print dialog and the options utility can both change the options.
        const auto commandButton = [this](const char* icon, const QString& toolTip,
                                          const OutputCommands::Command& command) {
            QPushButton* button = MakeImageButton(icon, toolTip, [this, &command] {
                command(this);
                panes_->SetOptions(Options());
            });
            button->setEnabled(command != nullptr);
            return button;
        };
        graphs_ =
            MakeImageButton("pie", "Show/hide graphs", [this] { pies_.ShowPieGraphWindows(graphs_->isChecked()); });
        graphs_->setCheckable(true);
        QPushButton* otherInfo = MakeButton(
            "Other info", [this] { ShowOtherInfoWindow(this, result_, Options(), equilibriumInfo_, pies_); });
        otherInfo->setFixedHeight(graphs_->height());

        return Row({MakeImageButton("confirm", "Return to menu", [this] { accept(); }),
                    commandButton("save", "Save in VARNEL-format", commands.SaveOutputFile),
                    commandButton("csv", "Save as .CSV-file", commands.ExportOutputCsv),
                    commandButton("xml", "Save as .XML-file", commands.ExportOutputXml),
                    commandButton("print", "Print...", commands.ShowPrintDialog),
                    commandButton("options", "Display options...", commands.LaunchOutputOptionsUtility), graphs_,
                    MakeImageButton("help", "Help", [this] { ShowHelp(); }), otherInfo});
    }

    void RestoreOutputWindowLayout() {
        const SettingValues stored = settings_.Read().IfRemembered(keys::RememberWindows);
        const auto storedOr = [&](const SettingKey& key, int fallback) {
            return stored.Has(key) ? stored.Integer(key) : std::max(stored.Integer(key), fallback);
        };
        const QSize size = screen()->availableSize() * 0.95;
        SetPreferredSize(storedOr(keys::OutputWindowWidth, size.width()),
                         storedOr(keys::OutputWindowHeight, size.height()));
        CentreOnScreen();
        const QSize bars = panes_->RoomyBars();
        panes_->SetBars({storedOr(keys::VertBarLeft, bars.width()), storedOr(keys::HorBarTop, bars.height())});
    }

    void CentreOnScreen() {
        constexpr QPoint halfFrame(1, 14);
        move(screen()->availableGeometry().center() - rect().center() - halfFrame);
    }

    void SaveOutputWindowLayout() {
        if (!settings_.Read().IsOn(keys::RememberWindows))
            return;
        const QSize window = isMaximized() ? screen()->availableSize() : size();
        // Losing the layout is not worth a message on the way out.
        std::ignore = settings_.Update([&](SettingValues& values) {
            values.SetNumber(keys::OutputWindowWidth, window.width());
            values.SetNumber(keys::OutputWindowHeight, window.height());
            values.SetNumber(keys::VertBarLeft, panes_->Bars().width());
            values.SetNumber(keys::HorBarTop, panes_->Bars().height());
        });
    }

    const ResultSet& result_;
    Settings settings_;
    EquilibriumInfo equilibriumInfo_;
    PieWindows pies_;
    QPushButton* graphs_ = nullptr;
    ResultPanes* panes_ = nullptr;
};

} // namespace

void ShowOutputWindow(QWidget* parent, const ResultSet& result, const Folders& folders, OutputJobs& jobs,
                      const OutputCommands& commands) {
    OutputForm(parent, result, folders, jobs, commands).RunModal();
}

} // namespace varnel
