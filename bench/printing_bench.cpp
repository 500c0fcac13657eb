#include "common/forms/application.h"
#include "main/printing/print_out.h"
#include "tests/support/results/example_result.h"
#include "tests/support/scratch.h"

#include <benchmark/benchmark.h>

namespace varnel::test {
namespace {

/// With pies and the other information. The aim is 2 s.
void PrintSeaToPdf(benchmark::State& state) {
    const ScratchUser user;
    const ScopedVariable platform("QT_QPA_PLATFORM", "offscreen");
    const Application application("Benchmark", BuiltProgramFolder());
    PrintSource source = ReadPrintSource({}, ExampleResult("sea"));
    source.Settings.Printer = user.Home() / "sea.pdf";
    for ([[maybe_unused]] const auto step : state)
        if (const Status printed = PrintOutput(source); !printed)
            state.SkipWithError(printed.Reason().c_str());
}
BENCHMARK(PrintSeaToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace varnel::test
