#include "common/forms/application.h"
#include "librarian/storage.h"
#include "librarian/ui/librarian_form.h"
#include "librarian/ui/search_form.h"
#include "tests/support/scratch.h"

#include <QLineEdit>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace varnel::test {
namespace {

struct Desktop {
    ScratchUser User;
    ScopedVariable Platform{"QT_QPA_PLATFORM", "offscreen"};
    Application Program{"Benchmark", BuiltProgramFolder()};
};

/// From reading the shipped database until the main window is painted. The aim is 0.5 s for the whole process.
void StartLibrarian(benchmark::State& state) {
    const Desktop desktop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [] {
        if (QWidget* window = QApplication::activeModalWidget()) {
            benchmark::DoNotOptimize(window->grab());
            window->close();
        }
    });
    poll.start();
    for ([[maybe_unused]] const auto step : state)
        ShowLibrarian(desktop.User.UserFolders());
}
BENCHMARK(StartLibrarian)->Unit(benchmark::kMillisecond);

/// A keystroke with many hits, until they are painted. A fast typist leaves 80 ms.
void SearchKeystroke(benchmark::State& state) {
    const Desktop desktop;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        auto* text = window->findChild<QLineEdit*>("text");
        for ([[maybe_unused]] const auto step : state) {
            text->setText(text->text() == "o" ? "(" : "o");
            benchmark::DoNotOptimize(window->grab());
        }
        window->close();
    });
    bool useArrows = false;
    ShowSearch(nullptr, LoadDatabase(desktop.User.UserFolders()).Tables, useArrows);
}
BENCHMARK(SearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnel::test
