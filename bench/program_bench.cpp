#include "common/text/number_text.h"
#include "common/text/strings.h"
#include "main/shell/ui/progress_form.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/virtual_display.h"

#include <benchmark/benchmark.h>

#include <thread>

// The main program as a whole process, from its start. The user's database has been built by an earlier start.

namespace varnel::test {
namespace {

Path MainProgram() {
    return BuiltProgramFolder() / "VARNEL2";
}

/// 0 once the program has ended.
double PeakMegabytes(const ChildProcess& program) {
    constexpr std::string_view label = "VmHWM:";
    const auto status = ReadFileBytes("/proc/" + std::to_string(program.Id()) + "/status");
    const std::size_t place = status ? status->find(label) : std::string::npos;
    return place == std::string::npos ? 0 : ReadInteger(Trim(status->substr(place + label.size()))) / 1024.0;
}

void TimeRuns(benchmark::State& state, const std::string& argument) {
    using namespace std::chrono_literals;
    RunProgram(MainProgram(), {"/RUN:" + ExampleFile("rain").string()});
    double peak = 0;
    for (auto _ : state) {
        ChildProcess program = *ChildProcess::Start(MainProgram(), {argument});
        for (; !program.Poll(); std::this_thread::sleep_for(1ms))
            peak = std::max(peak, PeakMegabytes(program));
        if (program.Wait() != 0)
            state.SkipWithError("the run failed");
    }
    state.counters["peak_MB"] = peak;
}

/// Goal: 60 ms.
void OneRun(benchmark::State& state) {
    const ScratchUser user;
    TimeRuns(state, "/RUN:" + ExampleFile("river").string());
}

/// Goal: 50 MB, for the model with the most species.
void OneRunOfModel6(benchmark::State& state) {
    const ScratchUser user;
    TimeRuns(state, "/RUN:" + ExampleFile("river-model-6").string());
}

/// Goal: 0.5 s for 1,000 waters, in memory that does not grow with their number.
void Batch(benchmark::State& state) {
    const ScratchUser user;
    std::string lines;
    for (int i = 0; i < state.range(0); ++i)
        lines += Quoted(ExampleFile("river").string()) + " " + Quoted(std::to_string(i) + ".rsq2") + Crlf;
    WriteFile(user.Home() / "batch.txt", lines);
    TimeRuns(state, "/BATCH:" + (user.Home() / "batch.txt").string());
}

void BatchWithDisplay(benchmark::State& state) {
    const VirtualDisplay display;
    Batch(state);
}

/// Goal: 0.5 s and 150 MB.
void MainWindowUp(benchmark::State& state) {
    const ScratchUser user;
    VirtualDisplay display;
    RunProgram(MainProgram(), {"/RUN:" + ExampleFile("rain").string()});
    const auto isUp = [] { return VirtualDisplay::Shows("^Varnel Atlas$"); };
    for (auto _ : state) {
        ChildProcess& program = display.Start(MainProgram());
        if (!Eventually(isUp))
            state.SkipWithError("no window appeared");
        state.PauseTiming();
        state.counters["peak_MB"] = PeakMegabytes(program);
        program.Terminate();
        Eventually(std::not_fn(isUp));
        state.ResumeTiming();
    }
}

/// Goal: showing the progress (argument 1) at most doubles the time of a long calculation.
void LongCalculation(benchmark::State& state) {
    InputDataSet water = ExampleInput("river-model-6");
    water.PrecipitationIncluded = true;
    for (const int metal : ShippedDatabase().ComponentRange(ComponentType::Cation))
        if (water.Components[metal].Value == 0)
            water.Components[metal].Value = 1e-5;
    const VirtualDisplay display;
    const Application application("Benchmark", BuiltProgramFolder());
    for (auto _ : state) {
        ProgressForm shown(nullptr, true);
        CalculationObserver unseen;
        Calculation calculation;
        if (!CalculateSpeciation(ShippedDatabase(), water, calculation, state.range(0) ? shown : unseen).Converged())
            state.SkipWithError("no convergence");
    }
}

BENCHMARK(OneRun)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OneRunOfModel6)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Batch)->Arg(1000)->Arg(4000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BatchWithDisplay)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MainWindowUp)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LongCalculation)->Arg(0)->Arg(1)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnel::test
