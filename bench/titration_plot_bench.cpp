#include "bench/river_ph_titration.h"
#include "main/titration/ui/progress_form.h"
#include "tests/support/virtual_display.h"

#include <benchmark/benchmark.h>

namespace varnel {
namespace {

/// The aim is at most twice the time without the window.
void ThousandPhStepsWithLivePlot(benchmark::State& state) {
    const test::VirtualDisplay display;
    const Application application("titration_plot_bench", {});
    const TitrationDefinition definition = RiverPhTitration();
    const InputDataSet river = test::ExampleInput("river");
    for ([[maybe_unused]] const auto repetition : state) {
        TitrProgressForm titration(nullptr, test::ShippedDatabase(), definition);
        if (!titration.Run(river).Messages.empty())
            state.SkipWithError("not every run converged");
        PumpWaitingMessages();
    }
}
BENCHMARK(ThousandPhStepsWithLivePlot)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace varnel
