#pragma once

#include "main/printing/print_out.h"
#include "main/results/output_jobs.h"

class QWidget;

namespace varnel {

/// A print-out as a job for OutputJobs. Until the job has ended, a please-wait window over `owner` counts its pages.
OutputJob PrintJob(QWidget& owner, PrintSource source);

} // namespace varnel
