#pragma once

#include "common/platform/folders.h"
#include "main/data/input_data_set.h"

namespace varnel {

/// The input that the user is working on. `CurrentInput{ProgramDefaults(database)}` is a fresh one.
struct CurrentInput {
    InputDataSet Data;
    bool InputModified = false; ///< it has changes that are not saved
    Path CurrentInputPath;      ///< where it came from or was saved to; empty when it belongs to no file
};

/// defaults.inp in the Input folder, whatever the case of its name there.
Path UserDefaultsFile(const Folders& folders);

/// For the status bar: "Input file: <path> (modified)."
std::string DescribeCurrentInput(const CurrentInput& current, const Folders& folders);

} // namespace varnel
