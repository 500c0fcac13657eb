#include "common/forms/launch.h"

#include "common/forms/application.h"
#include "common/forms/qt_text.h"
#include "common/forms/window_hints.h"
#include "common/platform/process.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <charconv>
#include <chrono>
#include <vector>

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

/// Waits until the window manager manages a window that has just been shown, for at most a few seconds: a utility
/// that looks before then belongs to no window. Mutter took 12 to 15 ms for the box that waits for Librarian, which
/// looks about 100 ms after its start; on a busy machine either may take longer.
void AwaitWindowManager(const QWidget& window) {
    constexpr auto longest = std::chrono::seconds(5);
    if (!window.isVisible() || !WindowManagerRuns())
        return;
    const unsigned long id = window.winId();
    const auto deadline = std::chrono::steady_clock::now() + longest;
    WaitUntil([&] { return IsManagedWindow(id) || std::chrono::steady_clock::now() > deadline; });
}

/// While a utility runs, the program's windows take no input. When the user clicks one, such as the main window's
/// title bar, the window manager gives it the keyboard, where no key does anything; it goes on to the utility's window
/// in front, with one request however many windows Qt tells of. A window manager that brings back a minimised window
/// gives it the keyboard before it shows the windows that belong to it (Metacity), so they are looked for a while.
class KeysToUtility : public QObject {
public:
    KeysToUtility() {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](const QWindow* window) {
            if (window != nullptr && !looking_) {
                looking_ = true;
                QTimer::singleShot(0, this, [this] { HandOn(Looks); });
            }
        });
    }

private:
    static constexpr int Looks = 20;
    static constexpr int LookEvery = 50; ///< milliseconds

    void HandOn(int looksLeft) {
        if (QGuiApplication::focusWindow() == nullptr) { // the keys went elsewhere
            looking_ = false;
            return;
        }
        std::vector<unsigned long> ours;
        for (const QWindow* window : QGuiApplication::topLevelWindows())
            if (window->handle() != nullptr)
                ours.push_back(window->winId());
        if (const unsigned long front = FrontWindowBelongingTo(ours); front != 0 || looksLeft <= 1) {
            looking_ = false;
            ActivateForUser(front);
            return;
        }
        QTimer::singleShot(LookEvery, this, [this, looksLeft] { HandOn(looksLeft - 1); });
    }

    bool looking_ = false;
};

/// The window that started a utility, or the one that that belongs to in turn (the main window, for a box that waits).
QWidget* OutermostWindow(const QWidget& starter) {
    QWidget* window = starter.window();
    while (window->parentWidget() != nullptr)
        window = window->parentWidget()->window();
    return window;
}

} // namespace

Outcome<int> RunProgramAndWait(const Path& program, const std::vector<std::string>& arguments, const QWidget* starter) {
    if (starter != nullptr)
        AwaitWindowManager(*starter->window());
    auto child = ChildProcess::Start(program, arguments, {}, {StartingWindowFor(starter)});
    if (!child)
        return child.Error();
    {
        const KeysToUtility keeper;
        WaitUntil([&] { return child->Poll().has_value(); });
    }
    // Where no window manager hands the keyboard on as the utility's window leaves the screen, it would go to the bare
    // screen, and no key would do anything until a click.
    if (starter != nullptr) {
        QWidget* window = OutermostWindow(*starter);
        if (window->isVisible() && window->windowHandle() != nullptr &&
            !WindowManagerChoosesKeyboard(*window->windowHandle()))
            window->activateWindow();
    }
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
