#include "main/shell/command_line.h"

#include "common/text/strings.h"

#include <array>

namespace varnel {
namespace {

struct Switch {
    std::string_view Text;
    RunMode Mode;
};

constexpr std::array Switches{Switch{"/RUN:", RunMode::Run}, Switch{"/BATCH:", RunMode::Batch},
                              Switch{"/PRINT:", RunMode::Print}};

/// A launcher that does not go through a shell may leave the quotes on.
std::string BareName(std::string_view argument) {
    return std::string(Trim(argument, " \""));
}

/// The first name follows the switch's colon, in the same argument or in the next.
CommandLine ParseSwitch(const Switch& given, std::vector<std::string> names) {
    names.front().erase(0, given.Text.size());
    if (names.front().empty())
        names.erase(names.begin());
    names.resize(2);
    return {given.Mode, BareName(names[0]), BareName(names[1])};
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    const std::string line = BareName(Join(arguments, " "));
    if (line.empty())
        return {};
    for (const Switch& candidate : Switches)
        if (StartsWithIgnoringCase(arguments.front(), candidate.Text))
            return ParseSwitch(candidate, arguments);
    if (EndsWithIgnoringCase(line, ".inp"))
        return {RunMode::OpenInput, line};
    if (EndsWithIgnoringCase(line, ".rsq2"))
        return {RunMode::OpenOutput, line};
    return {RunMode::Ignored};
}

} // namespace varnel
