#include "tests/fuzz/harness/harness.h"

#include "tests/support/scratch.h"

namespace varnel::test {

std::vector<Harness> Harnesses() {
    return {InputHarness(),    OutputHarness(), DatabaseHarness(),  UserDataHarness(),
            SettingsHarness(), BatchHarness(),  UpdateListHarness()};
}

std::vector<Path> FixturesOf(const Harness& harness) {
    const Path folder = SourceFolder() / "tests" / "fuzz" / "fixtures" / harness.Name;
    if (!std::filesystem::exists(folder))
        return {};
    return {std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()};
}

} // namespace varnel::test
