#pragma once

#include "common/platform/recent_files.h"
#include "common/platform/vendor.h"
#include "main/data/current_input.h"
#include "main/results/output_jobs.h"

namespace varnel {

/// All that the main program works on. The database and the input are empty until InitializeProgram has run.
struct Workspace {
    varnel::Folders Folders;
    varnel::Settings Settings{Folders};
    varnel::Vendor Vendor = ReadVendor(Folders.ProgramFolder);
    RecentFiles RecentInputFiles{RecentFiles::Kind::Input, Settings.Read()};
    RecentFiles RecentOutputFiles{RecentFiles::Kind::Output, Settings.Read()};

    varnel::Database Database;
    CurrentInput Input;
    SharedResult Result; ///< the last one calculated or opened; null while there is none
    OutputJobs Jobs;
};

} // namespace varnel
