#include "main/results/exports.h"
#include "main/results/output_file.h"
#include "main/results/spreadsheet/workbook.h"
#include "tests/support/results/example_result.h"

#include <benchmark/benchmark.h>

namespace varnel {
namespace {

void Snapshot(benchmark::State& state, const char* water) {
    const Calculation calculation = test::Calculate(test::ExampleInput(water));
    for (auto _ : state)
        benchmark::DoNotOptimize(TakeResultSnapshot(test::ShippedDatabase(), calculation));
}
BENCHMARK_CAPTURE(Snapshot, river, "river")->Unit(benchmark::kMicrosecond);

void OutputFile(benchmark::State& state, const char* water) {
    const SharedResult result = test::ExampleResult(water);
    for (auto _ : state)
        benchmark::DoNotOptimize(OutputFileText(*result));
}
BENCHMARK_CAPTURE(OutputFile, river, "river")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OutputFile, model6, "river-model-6")->Unit(benchmark::kMillisecond);

/// Target: 50 ms.
void XmlExportOfAllSpecies(benchmark::State& state) {
    const SharedResult result = test::ExampleResult("river-model-6");
    for (auto _ : state)
        benchmark::DoNotOptimize(OutputXmlText(*result, {.OutpShowAll = true}, ""));
}
BENCHMARK(XmlExportOfAllSpecies)->Unit(benchmark::kMillisecond);

/// The time should grow linearly with the number of cells.
void WorkbookOfCells(benchmark::State& state) {
    constexpr int columns = 10;
    for (auto _ : state) {
        Workbook workbook;
        Worksheet& sheet = workbook.AddWorksheet("Numbers");
        for (int cell = 0; cell < state.range(); ++cell)
            sheet.SetCell(cell / columns, cell % columns, cell / 7.0, {.Bold = cell % columns == 0});
        benchmark::DoNotOptimize(workbook.Xml());
    }
    state.SetComplexityN(state.range());
}
BENCHMARK(WorkbookOfCells)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnel
