#include "bench/river_ph_titration.h"
#include "main/titration/runner.h"

#include <benchmark/benchmark.h>

namespace varnel {
namespace {

void ThousandPhSteps(benchmark::State& state) {
    const Database& database = test::ShippedDatabase();
    const TitrationDefinition definition = RiverPhTitration();
    const InputDataSet river = test::ExampleInput("river");
    CalculationObserver observer;
    for ([[maybe_unused]] const auto repetition : state) {
        TitrResults results = EmptyResults(database, definition);
        if (!RunSeries(database, definition, river, results, observer).Messages.empty())
            state.SkipWithError("not every run converged");
    }
}
BENCHMARK(ThousandPhSteps)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnel
