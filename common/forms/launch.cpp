#include "common/forms/launch.h"

#include "common/forms/application.h"
#include "common/forms/qt_text.h"
#include "common/forms/window_hints.h"
#include "common/platform/process.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <charconv>

namespace varnel {
namespace {

/// Names, in a utility's environment, the X window of the program that started it and waits for it.
constexpr const char* StartingWindowVariable = "VARNEL_STARTING_WINDOW";

/// The variable as a program that is started has it: set to the window of `starter`, or else left out, so that it
/// never reaches the programs that a utility starts in turn.
std::string StartingWindowFor(const QWidget* starter) {
    std::string variable(StartingWindowVariable);
    if (starter != nullptr)
        variable += "=" + std::to_string(starter->window()->winId());
    return variable;
}

} // namespace

Outcome<int> RunProgramAndWait(const Path& program, const std::vector<std::string>& arguments, const QWidget* starter) {
    auto child = ChildProcess::Start(program, arguments, {}, {StartingWindowFor(starter)});
    if (!child)
        return child.Error();
    WaitUntil([&] { return child->Poll().has_value(); });
    return child->Wait();
}

Outcome<ProgramEnd> RunProgramAndCollectErrors(const Path& program, const std::vector<std::string>& arguments) {
    auto folder = TemporaryFolder::Create();
    if (!folder)
        return folder.Error();
    const Path errorFile = folder->Location() / "errors";
    auto child = ChildProcess::Start(program, arguments, errorFile, {StartingWindowFor(nullptr)});
    if (!child)
        return child.Error();
    WaitUntil([&] { return child->Poll().has_value(); });
    const auto errors = ReadFileBytes(errorFile);
    return ProgramEnd{.ExitCode = child->Wait(), .Errors = errors ? *errors : std::string()};
}

void BelongToStartingWindow(QWidget& form) {
    const std::string text = qEnvironmentVariable(StartingWindowVariable).toStdString();
    const char* end = text.data() + text.size();
    unsigned long id = 0;
    if (const auto [last, error] = std::from_chars(text.data(), end, id);
        text.empty() || error != std::errc() || last != end || !IsManagedWindow(id))
        return;
    // Told once the form is on the screen: as Qt shows a window, it names an owner of its own for a dialog, and none
    // for a main window. Qt itself knows nothing of the owner, so that it places the form and blocks windows as ever.
    form.winId();
    QWindow* window = form.windowHandle();
    QObject::connect(
        window, &QWindow::visibleChanged, window,
        [window, id](bool visible) {
            if (visible)
                SetOwnerHint(*window, id);
        },
        Qt::QueuedConnection);
}

bool OpenAddress(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(ToQt(url)));
}

bool OpenWithDefaultProgram(const Path& fileOrFolder) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(PathText(fileOrFolder)));
}

} // namespace varnel
