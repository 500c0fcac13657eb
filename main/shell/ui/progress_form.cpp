#include "main/shell/ui/progress_form.h"

#include "common/forms/controls.h"
#include "common/forms/qt_text.h"
#include "common/text/number_mask.h"

#include <QFormLayout>
#include <QListWidget>
#include <QProgressBar>

#include <cmath>

namespace varnel {
namespace {

constexpr int BarStart = 3;
constexpr int BarEnd = 300;
constexpr int MillisecondsBeforeShowing = 100;
/// A solid counts as saturated within 0.000499 log units: 10^0.000499 − 1.
constexpr double SaturationTolerance = 0.00114965;

QProgressBar* MakeBar() {
    auto* bar = new QProgressBar;
    bar->setRange(1, BarEnd);
    bar->setTextVisible(false);
    bar->setMinimumWidth(360);
    return bar;
}

/// The bars are logarithmic, from the largest error so far to the one that is good enough.
int BarPosition(double error, double largest, double goal) {
    if (error <= goal)
        return BarEnd;
    const double done = std::log(largest / error) / std::log(largest / goal);
    return done > 0 && done < 1 ? BarStart + static_cast<int>(std::lround(done * (BarEnd - BarStart))) : BarStart;
}

/// As many as it takes to see a ratio reach the criterion: 4 for 1.0001.
int ErrorDecimals(double criterion) {
    constexpr double roundingSlack = 1e-4; // 1.0001 − 1 is a hair below 0.0001
    const double decimals = -std::floor(std::log10(std::max(criterion - 1, 1e-10)) + roundingSlack);
    return std::max(1, static_cast<int>(decimals));
}

} // namespace

void ProgressScales::Take(const IterationReport& report) {
    if (std::isfinite(report.WorstRatio))
        LargestError = std::max(LargestError, report.WorstRatio - 1);
}

ProgressForm::ProgressForm(QWidget* parent, bool withSolids, const ProgressScales& earlier)
    : Form("PROGRESSFORM", "Progress", parent), iteration_(MakeLabel("...")), errorBar_(MakeBar()),
      error_(MakeLabel("...")), component_(MakeLabel("...")), ionicStrength_(MakeLabel("...")), solidsBar_(MakeBar()),
      solidCount_(MakeLabel("(none so far)")), solids_(new QListWidget), scales_(earlier) {
    RemoveCloseBox();
    errorBar_->setObjectName("errorBar");
    error_->setObjectName("error");
    solids_->setObjectName("solids");
    solidsGroup_ = CreateSolidsGroup();
    QPushButton* cancel = MakeButton("Cancel", [this] { reject(); });
    setLayout(Column({Row({MakeLabel("Iteration:"), {iteration_, 1}, cancel}), CreateSolutionGroup(), solidsGroup_}));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    solidsGroup_->setVisible(withSolids);
    cancel->setFocus();
    sinceStart_.start();
}

QWidget* ProgressForm::CreateSolutionGroup() {
    auto* rows = new QFormLayout;
    rows->addRow(errorBar_);
    rows->addRow("Highest mass balance error:", error_);
    rows->addRow("Component concerned:", component_);
    rows->addRow("Ionic strength:", ionicStrength_);
    return Group("Solution:", rows);
}

QWidget* ProgressForm::CreateSolidsGroup() {
    solids_->setSelectionMode(QAbstractItemView::NoSelection);
    solids_->setFixedHeight(120);
    return Group("Solids:", Column({solidsBar_, Row({MakeLabel("Number of solids:"), {solidCount_, 1}}), solids_}));
}

void ProgressForm::OnIteration(const IterationReport& report) {
    iterationCount_ = report.Iteration;
    scales_.Take(report);
    if (!frames_.IsDue())
        return;
    ShowConvergenceProgress(report);
    if (sinceStart_.hasExpired(MillisecondsBeforeShowing))
        show();
    PumpWaitingMessages();
}

void ProgressForm::ShowConvergenceProgress(const IterationReport& report) {
    iteration_->setText(QString::number(report.Iteration));
    errorBar_->setValue(BarPosition(report.WorstRatio - 1, scales_.LargestError, report.TargetCriterion - 1));
    error_->setText(ToQt(FormatByMask(report.WorstRatio, ScientificMask(ErrorDecimals(report.TargetCriterion)))));
    component_->setText(ToQt(report.WorstComponent));
    ionicStrength_->setText(ToQt(FormatByMask(report.IonicStrength, "##.###^^^^^ M")));
}

void ProgressForm::OnSolids(double deviation, const std::vector<std::string>& present) {
    solidsGroup_->show();
    scales_.TakeSolids(deviation);
    if (!present.empty())
        solidsBar_->setValue(BarPosition(deviation, scales_.LargestSolidsDeviation, SaturationTolerance));
    if (present == presentSolids_)
        return;
    for (const std::string& solid : present)
        if (std::ranges::count(presentSolids_, solid) == 0)
            solids_->addItem(QString("Solid added in iteration %1: ").arg(iterationCount_) + ToQt(solid));
    solids_->scrollToBottom();
    solidCount_->setText(QString::number(present.size()));
    presentSolids_ = present;
}

} // namespace varnel
