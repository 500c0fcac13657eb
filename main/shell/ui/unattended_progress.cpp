#include "main/shell/ui/unattended_progress.h"

#include "common/platform/process.h"

namespace varnel {
namespace {

constexpr int MillisecondsBeforeShowing = 1000;

/// Qt ends the process when it cannot reach the display, as after a lost remote login. With a last resort that needs
/// none, the run goes on unseen.
void AllowForUnreachableDisplay() {
    const QByteArray usual = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "wayland;xcb";
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", (chosen.isEmpty() ? usual : chosen) + ";offscreen");
}

} // namespace

UnattendedProgress::UnattendedProgress(RunMode mode, Path programFolder)
    : mode_(mode), programFolder_(std::move(programFolder)), hasDisplay_(HasDisplay()) {
    sinceRunStart_.start();
    sinceCalculationStart_.start();
}

void UnattendedProgress::OnIteration(const IterationReport& report) {
    if (report.Iteration == 1) {
        progress_.reset();
        scales_ = {};
        sinceCalculationStart_.start();
    }
    scales_.Take(report);
    if (!hasDisplay_ || !sinceRunStart_.hasExpired(MillisecondsBeforeShowing))
        return;
    if (!application_)
        OpenPleaseWait();
    // Shown without taking the keys, which the user may be typing into another program.
    if (!progress_ && sinceCalculationStart_.hasExpired(MillisecondsBeforeShowing))
        progress_.emplace(nullptr, false, scales_).setAttribute(Qt::WA_ShowWithoutActivating);

    if (progress_)
        progress_->OnIteration(report);
    else if (frames_.IsDue())
        PumpWaitingMessages();
}

void UnattendedProgress::OnSolids(double deviation, const std::vector<std::string>& present) {
    scales_.TakeSolids(deviation);
    if (progress_)
        progress_->OnSolids(deviation, present);
}

void UnattendedProgress::OpenPleaseWait() {
    AllowForUnreachableDisplay();
    application_.emplace("VARNEL2", programFolder_);
    pleaseWait_.emplace(nullptr, mode_ == RunMode::Batch ? "Calculating in batch mode..." : "Calculating...");
}

} // namespace varnel
