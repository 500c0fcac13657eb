#include "tests/fuzz/harness/harness.h"
#include "tests/support/scratch.h"

#include <gtest/gtest.h>

namespace varnel::test {
namespace {

class FuzzReplayTest : public testing::TestWithParam<Harness> {};

TEST_P(FuzzReplayTest, SeedsAndFormerFaultsPass) {
    const Harness& harness = GetParam();
    for (const std::string& seed : harness.Seeds())
        EXPECT_NO_THROW(harness.Run(seed)) << seed;
    for (const Path& fixture : FixturesOf(harness))
        EXPECT_NO_THROW(harness.Run(ReadFile(fixture))) << fixture;
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzReplayTest, testing::ValuesIn(Harnesses()),
                         [](const auto& test) { return std::string(test.param.Name); });

} // namespace
} // namespace varnel::test
