#include "main/output_view/job_status.h"

#include "common/forms/launch.h"
#include "common/forms/message_box.h"
#include "common/forms/qt_text.h"
#include "common/text/strings.h"
#include "main/results/output_jobs.h"

namespace varnel {

JobStatus::JobStatus(QWidget* window, OutputJobs& jobs, const OutputCommands& commands, Path outputFolder)
    : QPushButton(window), jobs_(jobs), commands_(commands), outputFolder_(std::move(outputFolder)) {
    setObjectName("status");
    setFlat(true);
    setAutoDefault(false);
    setStyleSheet("#status { text-align: left; padding: 0 8px; }");
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(this, &QPushButton::clicked, this, &JobStatus::ShowSavedOutputFiles);

    // The timer is wound up anew for every look, so that it rests while a failure is being reported.
    timer_.setSingleShot(true);
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &JobStatus::CheckOutputJobs);

    ShowOutputJobStatus(commands_.StartOutputJobs ? "Preparing to save and/or print output..." : "");
    QTimer::singleShot(0, this, [this, window] {
        if (commands_.StartOutputJobs)
            commands_.StartOutputJobs(window);
        CheckOutputJobs();
    });
}

void JobStatus::CheckOutputJobs() {
    // Asked first, so that a job which ends in between is still collected at the next look.
    const std::string running = jobs_.ListRunningOutputJobs();
    for (const FinishedJob& job : jobs_.CollectFinished()) {
        if (job.Result && job.Kind != JobKind::Print)
            savedFiles_ += Crlf + job.File.string() + std::string(SavedFileLabel(job.Kind));
        if (commands_.ReportFinishedJob)
            commands_.ReportFinishedJob(window(), job);
    }
    if (!running.empty()) {
        ShowOutputJobStatus(running);
        timer_.start();
    } else {
        ShowOutputJobStatus(
            savedFiles_.empty() ? "" : "Click left here to show file names.\nClick right here to show in Explorer.");
    }
}

void JobStatus::ShowOutputJobStatus(const std::string& text) {
    setText(ToQt(ReplaceAll(text, "&", "&&")).trimmed());
    setVisible(!text.empty());
}

void JobStatus::ShowSavedOutputFiles() {
    if (!savedFiles_.empty())
        ShowMessage(window(), {MessageIcon::Information, "Saved output", "Output has been saved in:" + savedFiles_});
}

void JobStatus::contextMenuEvent(QContextMenuEvent* /*event*/) {
    if (!OpenWithDefaultProgram(outputFolder_))
        ShowError(window(), "Can not open the folder " + outputFolder_.string() + ".");
}

} // namespace varnel
