#pragma once

#include "common/forms/please_wait.h"
#include "main/shell/command_line.h"
#include "main/shell/ui/progress_form.h"

namespace varnel {

/// What /RUN: and /BATCH: show of themselves where there is a display. Starting the windowing system takes longer than
/// most runs do, so that is put off until the run has lasted long enough to leave a user wondering.
class UnattendedProgress : public CalculationObserver {
public:
    UnattendedProgress(RunMode mode, Path programFolder);

    void OnIteration(const IterationReport& report) override;
    void OnSolids(double deviation, const std::vector<std::string>& present) override;
    bool Interrupted() override { return progress_ && progress_->Interrupted(); }

private:
    void OpenPleaseWait();

    RunMode mode_;
    Path programFolder_;
    bool hasDisplay_;
    QElapsedTimer sinceRunStart_;
    QElapsedTimer sinceCalculationStart_;
    FrameTimer frames_;
    std::optional<Application> application_;
    std::optional<PleaseWait> pleaseWait_;
    std::optional<ProgressForm> progress_;
    ProgressScales scales_; ///< of the calculation from its first iteration, before the window opens
};

} // namespace varnel
