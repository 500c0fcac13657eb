#include "bindery/dat_files.h"
#include "main/data/input_file.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/scratch.h"

#include <benchmark/benchmark.h>

namespace varnel::test {
namespace {

void LoadDatabase(benchmark::State& state) {
    const ScratchUser user;
    if (const std::string problems = BuildDatFiles(SourceFolder() / "database", user.Home()).Messages;
        !problems.empty())
        state.SkipWithError(problems.c_str());
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(LoadDatabaseFiles(user.Home()));
}
BENCHMARK(LoadDatabase)->Unit(benchmark::kMillisecond);

void RebuildDatabase(benchmark::State& state) {
    const ScratchUser user;
    WriteFile(user.Home() / "UserData.ini", "[Remove]\nNumCompon=1\nCompon1=\"Li\",1\n");
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(BuildDatFiles(SourceFolder() / "database", user.Home()));
}
BENCHMARK(RebuildDatabase)->Unit(benchmark::kMillisecond);

void ReadInput(benchmark::State& state) {
    CurrentInput current;
    const Path file = ExampleFile("sea");
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(ReadInputFile(file, ShippedDatabase(), current));
}
BENCHMARK(ReadInput)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace varnel::test
