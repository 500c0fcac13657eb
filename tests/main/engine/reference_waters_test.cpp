#include "common/text/strings.h"
#include "main/engine/iteration/mass_balances.h"
#include "main/engine/safeguard/safeguarded_iteration.h"
#include "tests/main/engine/audit.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/chemistry/reference_answers.h"

#include <gmock/gmock.h>

namespace varnel::test {
namespace {

long double Found(const Calculation& result, const ReferenceAnswer& answer) {
    const AcidState& acid = result.Acids[answer.Name == "fulvic" ? Fulvic : Humic];
    switch (answer.Quantity) {
    case ReferenceQuantity::IonicStrength:
        return result.CalculatedIonicStrength;
    case ReferenceQuantity::SaturationIndex:
        return LogProduct(result, ShippedDatabase().Equilibria[EquilibriumIndex(answer.Name, EquilibriumType::Solid)]);
    case ReferenceQuantity::OrganicTotal:
        return result.Components.at(result.Uses[ComponentIndex(answer.Name)].Component).OrganicTotal;
    case ReferenceQuantity::HumicCharge:
        return acid.HumicCharge;
    case ReferenceQuantity::DonnanVolume:
        return acid.DonnanVolume;
    default:
        return SpeciesNamed(result, answer.Name).Conc;
    }
}

void ExpectReferenceAnswers(const Calculation& result, const std::string& water) {
    std::vector<std::string> listedSolids, presentSolids;
    for (const ReferenceAnswer& answer : ReferenceAnswers(water)) {
        EXPECT_NEAR(static_cast<double>(Found(result, answer)), answer.Value, answer.Tolerance) << answer.Name;
        if (answer.Quantity == ReferenceQuantity::Solid)
            listedSolids.push_back(answer.Name);
    }
    for (const CalcSpecies& species : result.Species)
        if (species.Type == SpeciesType::Solid && species.Conc > 0)
            presentSolids.push_back(species.Name);
    EXPECT_THAT(presentSolids, testing::UnorderedElementsAreArray(listedSolids));
    EXPECT_THAT(Audit(ShippedDatabase(), result), testing::IsEmpty());
}

class ReferenceWater : public testing::TestWithParam<std::string> {};

TEST_P(ReferenceWater, GivesItsAnswers) {
    ExpectReferenceAnswers(Calculate(ExampleInput(GetParam())), GetParam());
}

// Which waters stall cannot be foreseen, so the safeguard must be able to solve any.
TEST_P(ReferenceWater, GivesItsAnswersInTheSafeguardedIteration) {
    using Progress = engine::SafeguardedIteration::Progress;
    Calculation calculation = *SetUpCalculation(ShippedDatabase(), ExampleInput(GetParam()));
    engine::Iteration state(ShippedDatabase(), calculation);
    engine::SafeguardedIteration iteration(state);
    Progress progress = Progress::Going;
    for (int count = 0; count < 100 && progress == Progress::Going; ++count)
        progress = iteration.Advance(10'000'000);
    ASSERT_EQ(progress, Progress::Complete);
    engine::CalcEndTotals(state);
    ExpectReferenceAnswers(calculation, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Examples, ReferenceWater, testing::ValuesIn(ExampleNames()),
                         [](const auto& water) { return ReplaceAll(water.param, "-", "_"); });

} // namespace
} // namespace varnel::test
