#include "tests/support/fonts.h"

#include <stdexcept>

namespace varnel::test {
namespace {

/// A rule that puts the face first for a pattern that asks for the generic family.
std::string Prefer(const char* generic, const std::string& face) {
    return R"(  <match target="pattern">
    <test name="family"><string>)" +
           std::string(generic) + R"(</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>)" +
           face + R"(</string></edit>
  </match>
)";
}

TemporaryFolder NewFolder() {
    auto folder = TemporaryFolder::Create();
    if (!folder)
        throw std::runtime_error("temporary folder: " + folder.Reason());
    return *std::move(folder);
}

} // namespace

// The system's own choice follows the fonts installed: Noto Sans where it is, else DejaVu Sans. A family that is bound
// strongly is taken before the system's preferences, which are bound weakly, though they stand before it in the list.
ChosenFonts::ChosenFonts(const std::string& family)
    : folder_(NewFolder()), variable_("FONTCONFIG_FILE", (folder_.Location() / "fonts.conf").string()) {
    WriteFile(folder_.Location() / "fonts.conf", R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
)" + Prefer("sans-serif", family) + Prefer("serif", "DejaVu Serif") +
                                                     Prefer("monospace", "DejaVu Sans Mono") + "</fontconfig>\n");
    // As Qt asks for the face of its windows; a family that is not installed would give way to another.
    const std::string chosen = RunProgram("fc-match", {"--format=%{family[0]}", "Sans Serif"}).Output;
    if (chosen != family)
        throw std::runtime_error(family + " is not installed: the windows would show " + chosen);
}

} // namespace varnel::test
