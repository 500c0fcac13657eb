#include "main/engine/speciation.h"
#include "tests/support/chemistry/chemistry.h"

#include <benchmark/benchmark.h>

namespace varnel {
namespace {

void SetUp(benchmark::State& state, const char* water) {
    const InputDataSet input = test::ExampleInput(water);
    for (auto _ : state)
        benchmark::DoNotOptimize(SetUpCalculation(test::ShippedDatabase(), input));
}
BENCHMARK_CAPTURE(SetUp, river, "river")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SetUp, river_model_6, "river-model-6")->Unit(benchmark::kMicrosecond);

void Calculate(benchmark::State& state, const char* water) {
    const InputDataSet input = test::ExampleInput(water);
    Calculation calculation;
    CalculationObserver observer;
    for (auto _ : state)
        if (!CalculateSpeciation(test::ShippedDatabase(), input, calculation, observer).Converged())
            state.SkipWithError("no result");
    state.counters["steps"] = calculation.IterationCount;
}
// A batch of 1,000 rivers has 0.5 s for everything; the other three have 20, 100 and 200 ms.
BENCHMARK_CAPTURE(Calculate, river, "river")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Calculate, plating_waste, "plating-waste")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculate, river_model_7, "river-model-7")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculate, river_model_6, "river-model-6")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnel
