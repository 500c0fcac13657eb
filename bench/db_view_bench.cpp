#include "common/forms/application.h"
#include "main/db_view/database_browser.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/scratch.h"

#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace varnel::test {
namespace {

/// Until the first component is painted. That is hydrogen, which has the longest list. The aim is 100 ms.
void OpenDatabaseBrowser(benchmark::State& state) {
    const ScopedVariable platform("QT_QPA_PLATFORM", "offscreen");
    const Application application("Benchmark", BuiltProgramFolder());
    const Database& database = ShippedDatabase();
    for ([[maybe_unused]] const auto step : state) {
        QTimer::singleShot(0, [] {
            QWidget* browser = QApplication::activeModalWidget();
            benchmark::DoNotOptimize(browser->grab());
            browser->close();
        });
        ViewDatabase(nullptr, database);
    }
}
BENCHMARK(OpenDatabaseBrowser)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnel::test
