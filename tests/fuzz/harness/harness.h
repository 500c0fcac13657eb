#pragma once

#include "common/platform/files.h"

#include <vector>

namespace varnel::test {

/// Gives any bytes to one reader, and follows what it accepts as far as a user could take it.
struct Harness {
    std::string_view Name;
    /// Throws when the suite breaks a promise. A refusal with a reason is no fault.
    void (*Run)(const std::string& bytes);
    /// Sound inputs to start from.
    std::vector<std::string> (*Seeds)();
};

Harness InputHarness();
Harness OutputHarness();
Harness DatabaseHarness();
Harness UserDataHarness();
Harness SettingsHarness();
Harness BatchHarness();
Harness UpdateListHarness();

std::vector<Harness> Harnesses();

/// The inputs that once showed a fault: the files in fixtures/<name>/.
std::vector<Path> FixturesOf(const Harness& harness);

} // namespace varnel::test
