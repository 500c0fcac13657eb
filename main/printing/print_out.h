#pragma once

#include "main/printing/print_settings.h"
#include "main/results/output_options.h"

#include <functional>

namespace varnel {

/// What a print-out is made from.
struct PrintSource {
    SharedResult Result;
    OutputOptions Options;
    PrintSettings Settings;
};

/// A result with the stored options and print settings.
PrintSource ReadPrintSource(const SettingValues& stored, SharedResult result);

/// Prints the title block, the chosen components and the other information. It may run on any thread; `onPage` is told
/// the number of each page that begins.
Status PrintOutput(
    const PrintSource& source, const std::function<void(int)>& onPage = [](int) {});

} // namespace varnel
