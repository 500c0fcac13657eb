#pragma once

#include "common/platform/folders.h"
#include "tests/support/scratch.h"

#include <string>

namespace varnel::test {

/// The family of the windows' texts unless a test chooses another.
inline constexpr const char* DefaultFont = "DejaVu Sans";

/// A font configuration of the tests' own, for this process and the programs it starts while it lives: the system's,
/// with the family as sans-serif, the face of the windows, and DejaVu's faces as serif and monospace, whatever other
/// fonts are installed. Throws when the family is not installed.
class ChosenFonts {
public:
    explicit ChosenFonts(const std::string& family = DefaultFont);

private:
    TemporaryFolder folder_;
    ScopedVariable variable_;
};

} // namespace varnel::test
