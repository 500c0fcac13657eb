#include "tests/support/virtual_display.h"

#include "common/platform/setting_keys.h"
#include "common/platform/settings.h"
#include "common/text/number_text.h"
#include "common/text/strings.h"

#include <chrono>
#include <map>
#include <ranges>
#include <stdexcept>
#include <thread>

namespace varnel::test {
namespace {

void Require(bool holds, const std::string& what) {
    if (!holds)
        throw std::runtime_error(what);
}

std::string FindWindow(const std::string& caption) {
    const ProgramRun search = RunProgram("xdotool", {"search", "--onlyvisible", "--limit", "1", "--name", caption});
    return search.ExitCode == 0 ? std::string(Trim(search.Output, "\n")) : "";
}

/// A number that xwininfo reports for a window, as in "  Absolute upper-left X:  31".
int WindowInfo(const std::string& window, std::string_view label) {
    const std::string info = RunProgram("xwininfo", {"-id", window}).Output;
    const std::size_t start = info.find(label);
    Require(start != std::string::npos, "xwininfo tells no " + std::string(label));
    return std::stoi(info.substr(start + label.size() + 1));
}

std::string WindowName(std::string_view window) {
    return std::string(Trim(RunProgram("xdotool", {"getwindowname", std::string(window)}).Output, "\n"));
}

} // namespace

bool Eventually(const std::function<bool()>& condition) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

VirtualDisplay::VirtualDisplay(int width, int height) : folder_(*TemporaryFolder::Create()) {
    // The server picks a free display and writes its number when it is ready.
    const Path number = folder_.Location() / "display";
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    Start("/bin/sh",
          {"-c", R"(exec Xvfb -displayfd 3 -noreset -screen 0 "$1" 3>"$0" >/dev/null 2>&1)", number, screen});
    Require(Eventually([&] { return FileExists(number) && ReadFile(number).ends_with('\n'); }), "Xvfb did not start");
    display_.emplace("DISPLAY", ":" + std::string(Trim(ReadFile(number), "\n")));

    const Path ready = folder_.Location() / "ready";
    Start("/bin/sh", {"-c", R"(exec openbox --sm-disable --startup "touch '$0'" >/dev/null 2>&1)", ready});
    Require(Eventually([&] { return FileExists(ready); }), "Openbox did not start");
}

VirtualDisplay::~VirtualDisplay() {
    for (const auto& child : children_ | std::views::reverse) {
        child->Terminate();
        child->Wait();
    }
}

ChildProcess& VirtualDisplay::Start(const Path& program, const std::vector<std::string>& arguments) {
    auto child = ChildProcess::Start(program, arguments);
    Require(static_cast<bool>(child), program.string() + ": " + child.Reason());
    return *children_.emplace_back(std::make_unique<ChildProcess>(*child));
}

bool VirtualDisplay::Shows(const std::string& caption) {
    return !FindWindow(caption).empty();
}

void VirtualDisplay::Activate(const std::string& caption) {
    const auto isActive = [&] {
        const std::string window = FindWindow(caption);
        return !window.empty() && RunProgram("xdotool", {"windowactivate", window}).ExitCode == 0 &&
               Trim(RunProgram("xdotool", {"getwindowfocus"}).Output, "\n") == window;
    };
    Require(Eventually(isActive), "no window " + Quoted(caption));
}

void VirtualDisplay::Press(const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
        Require(RunProgram("xdotool", {"key", key}).ExitCode == 0, "could not press " + key);
}

void VirtualDisplay::Type(const std::string& text) {
    Require(RunProgram("xdotool", {"type", "--", text}).ExitCode == 0, "could not type " + text);
}

void VirtualDisplay::Click(const std::string& caption, int x, int y) {
    const std::string window = FindWindow(caption);
    Require(!window.empty(), "no window " + Quoted(caption));
    Require(RunProgram("xdotool", {"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"})
                    .ExitCode == 0,
            "could not click " + Quoted(caption));
}

void VirtualDisplay::ClickTitleBar(const std::string& caption) {
    const std::string window = FindWindow(caption);
    Require(!window.empty(), "no window " + Quoted(caption));
    // The window manager's frame holds the window below the title bar, which is as high as the window's offset within
    // the frame. Near its top edge, a window that stands on this one covers the least of it; a quarter of the way
    // along, it is clear of the buttons at its ends.
    const int x = WindowInfo(window, "Absolute upper-left X:") + WindowInfo(window, "Width:") / 4;
    const int y = WindowInfo(window, "Absolute upper-left Y:") - WindowInfo(window, "Relative upper-left Y:") * 3 / 4;
    Require(RunProgram("xdotool", {"mousemove", std::to_string(x), std::to_string(y), "click", "1"}).ExitCode == 0,
            "could not click the title bar of " + Quoted(caption));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
}

ChildProcess& VirtualDisplay::StartMainProgram(const Folders& folders, const Path& input) {
    Require(CreateUserFolders(folders) &&
                Settings(folders).Update([](SettingValues& values) { values.SetNumber(keys::OfferGetStarted, 0); }),
            "could not prepare the user's folders");
    ChildProcess& program = Start(BuiltProgramFolder() / "VARNEL2", {input.string()});
    Activate("^Varnel Atlas$");
    return program;
}

bool VirtualDisplay::ClickBlocked(const std::string& blocked, int x, int y, const std::string& front) {
    Click(blocked, x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return Eventually([&] { return Focused(front); });
}

bool VirtualDisplay::Focused(const std::string& caption) {
    const std::string focused(Trim(RunProgram("xdotool", {"getwindowfocus"}).Output, "\n"));
    return !focused.empty() && focused == FindWindow(caption);
}

WindowBox VirtualDisplay::Geometry(const std::string& caption) {
    const std::string window = FindWindow(caption);
    Require(!window.empty(), "no window " + Quoted(caption));
    // Lines such as X=63 and HEIGHT=552.
    std::map<std::string, int, std::less<>> values;
    for (const std::string_view line :
         SplitLines(RunProgram("xdotool", {"getwindowgeometry", "--shell", window}).Output))
        if (const std::size_t equals = line.find('='); equals != std::string_view::npos)
            values[std::string(line.substr(0, equals))] = ReadInteger(line.substr(equals + 1));
    Require(values.contains("HEIGHT"), "no geometry of " + Quoted(caption));
    return {.Left = values["X"], .Top = values["Y"], .Width = values["WIDTH"], .Height = values["HEIGHT"]};
}

std::vector<std::string> VirtualDisplay::Stacking() {
    // The window manager lists its windows as: _NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x400019, 0x40001e
    const std::string list = RunProgram("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}).Output;
    const std::size_t start = list.find('#');
    std::vector<std::string> captions;
    if (start == std::string::npos)
        return captions;
    for (std::string_view window : Split(std::string_view(list).substr(start + 1), ","))
        if (window = Trim(window, " \n"); !window.empty())
            captions.push_back(WindowName(window));
    return captions;
}

} // namespace varnel::test
