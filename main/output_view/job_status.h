#pragma once

#include "main/output_view/output_window.h"

#include <QPushButton>
#include <QTimer>

namespace varnel {

/// The status line of the output window. It starts the automatic saving and printing, names the jobs while they run,
/// and then leads to the files that were written. It is hidden when it has nothing to say.
class JobStatus : public QPushButton {
public:
    JobStatus(QWidget* window, OutputJobs& jobs, const OutputCommands& commands, Path outputFolder);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CheckOutputJobs();
    void ShowOutputJobStatus(const std::string& text);
    void ShowSavedOutputFiles();

    OutputJobs& jobs_;
    const OutputCommands& commands_;
    Path outputFolder_;
    std::string savedFiles_;
    QTimer timer_;
};

} // namespace varnel
