#include "main/printing/print_job.h"

#include "common/forms/please_wait.h"
#include "common/text/strings.h"

#include <atomic>

namespace varnel {
namespace {

constexpr const char* Printing = "Printing output...";

/// The page that the job's thread is on. The job alone keeps it alive, so its end tells the job's end.
using PageCounter = std::atomic<int>;

/// Lives on the GUI thread, and deletes itself when the job has ended.
class PrintProgress : public QObject {
public:
    PrintProgress(QWidget& owner, std::weak_ptr<const PageCounter> page)
        : QObject(&owner), page_(std::move(page)), wait_(&owner, Printing) {
        startTimer(50);
    }

protected:
    void timerEvent(QTimerEvent* /*event*/) override {
        if (const auto page = page_.lock(); !page)
            delete this;
        else if (*page > 0)
            wait_.SetText(Printing + std::string(Crlf) + "Page " + std::to_string(*page) + "...");
    }

private:
    std::weak_ptr<const PageCounter> page_;
    PleaseWait wait_;
};

} // namespace

OutputJob PrintJob(QWidget& owner, PrintSource source) {
    auto counter = std::make_shared<PageCounter>(0);
    new PrintProgress(owner, counter);
    const std::string& printer = source.Settings.Printer;
    return {.Kind = JobKind::Print,
            .Description = printer.empty() ? Printing : "Printing output to " + printer + "...",
            .Work = [source = std::move(source), counter = std::move(counter)]() mutable {
                const auto page = std::move(counter);
                return PrintOutput(source, [&](int number) { *page = number; });
            }};
}

} // namespace varnel
