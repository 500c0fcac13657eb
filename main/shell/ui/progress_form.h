#pragma once

#include "common/forms/application.h"
#include "common/forms/form.h"
#include "main/engine/speciation.h"

#include <QElapsedTimer>

class QLabel;
class QListWidget;
class QProgressBar;

namespace varnel {

/// Shows how a calculation comes along, and lets the user cancel it. Most calculations are over in a blink; for those
/// the window stays away.
class ProgressForm : public Form, public CalculationObserver {
public:
    /// Without `withSolids`, the lower half appears with the first report on solids.
    ProgressForm(QWidget* parent, bool withSolids);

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
    double largestError_ = 0;
    double largestSolidsDeviation_ = 0;
    std::vector<std::string> presentSolids_;
    bool interrupted_ = false;
};

} // namespace varnel
