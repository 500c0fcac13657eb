#pragma once

#include "common/forms/application.h"
#include "common/forms/form.h"
#include "main/engine/speciation.h"

#include <QElapsedTimer>

#include <algorithm>

class QLabel;
class QListWidget;
class QProgressBar;

namespace varnel {

/// The largest errors of a calculation so far, which set the scales of the progress bars: they start empty at these,
/// and are full when the errors are small enough.
struct ProgressScales {
    double LargestError = 0; ///< mass-balance ratio − 1
    double LargestSolidsDeviation = 0;

    void Take(const IterationReport& report);
    void TakeSolids(double deviation) { LargestSolidsDeviation = std::max(LargestSolidsDeviation, deviation); }
};

/// Shows how a calculation comes along, and lets the user cancel it. Most calculations are over in a blink; for those
/// the window stays away.
class ProgressForm : public Form, public CalculationObserver {
public:
    /// Without `withSolids`, the lower half appears with the first report on solids. A window that opens during a
    /// calculation is given the scales of the iterations before.
    ProgressForm(QWidget* parent, bool withSolids, const ProgressScales& earlier = {});

    void OnIteration(const IterationReport& report) override;
    void OnSolids(double deviation, const std::vector<std::string>& present) override;
    bool Interrupted() override { return interrupted_; }
    bool RunsUntilCancelled() const override { return true; }

    /// Cancels the calculation; the window stays until that has ended.
    void reject() override { interrupted_ = true; }

private:
    QWidget* CreateSolutionGroup();
    QWidget* CreateSolidsGroup();
    void ShowConvergenceProgress(const IterationReport& report);

    QLabel* iteration_;
    QProgressBar* errorBar_;
    QLabel* error_;
    QLabel* component_;
    QLabel* ionicStrength_;
    QProgressBar* solidsBar_;
    QLabel* solidCount_;
    QListWidget* solids_;
    QWidget* solidsGroup_;

    QElapsedTimer sinceStart_;
    FrameTimer frames_;
    int iterationCount_ = 0;
    ProgressScales scales_;
    std::vector<std::string> presentSolids_;
    bool interrupted_ = false;
};

} // namespace varnel
