#include "common/text/strings.h"
#include "main/results/output_file.h"
#include "main/results/result_rows.h"
#include "main/results/saturation_index.h"
#include "tests/main/results/fixtures.h"
#include "tests/support/chemistry/reference_answers.h"
#include "tests/support/results/example_result.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

#include <cmath>

// The results of real calculations.

namespace varnel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

template <typename Row>
int IndexOfName(const std::vector<Row>& rows, std::string_view name) {
    const auto found = std::ranges::find(rows, name, &Row::Name);
    if (found == rows.end())
        throw std::runtime_error("the result has no " + std::string(name));
    return static_cast<int>(found - rows.begin());
}

/// The number beside a label.
double ValueIn(const OtherInfoBlock& block, std::string_view label) {
    for (const OtherInfoRow& row : block.Rows)
        if (row.Cells[0].Text == label)
            return row.Cells[1].Number.value();
    throw std::runtime_error(block.TabName + " has no " + std::string(label));
}

/// Per litre of solution outside the Donnan layers.
double ListedConcentration(const ResultSet& result, const OtherInfoBlock& organic, const std::string& name) {
    const ResultSpecies& species = result.Species[IndexOfName(result.Species, name)];
    if (species.Type == SpeciesType::CsSite) { // the row below the site's name
        const auto texts = TextsOf(organic);
        return organic.Rows.at(std::ranges::find(texts, NameWithoutFree(species)) - texts.begin() + 1)
            .Cells[1]
            .Number.value();
    }
    const auto rows = BuildDetailRows(result, species.Terms.back().Component, {.OutpShowAll = true});
    const auto row = std::ranges::find_if(rows, [&](const DetailRow& candidate) {
        return candidate.Text == name || candidate.Text == name + GetChargeSuffix(species.Charge);
    });
    return rows.at(row - rows.begin()).Conc / result.General.SolutionVolume;
}

/// What the lists and blocks show for a reference answer.
double Shown(const ResultSet& result, const OtherInfoTable& table, const ReferenceAnswer& answer) {
    switch (answer.Quantity) {
    case ReferenceQuantity::IonicStrength:
        return ValueIn(table[GeneralBlock], "Ionic strength:");
    case ReferenceQuantity::Species:
        return ListedConcentration(result, table[OrganicBlock], answer.Name);
    case ReferenceQuantity::Solid:
        return ValueIn(table[SolidsBlock], answer.Name) / result.General.SolutionVolume;
    case ReferenceQuantity::SaturationIndex:
        return ValueIn(table[SolidsBlock], answer.Name);
    case ReferenceQuantity::HumicCharge:
        return ValueIn(table[GeneralBlock], "Charge on " + answer.Name + " acids:");
    case ReferenceQuantity::DonnanVolume:
        return ValueIn(table[GeneralBlock], answer.Name == "fulvic" ? "FA-DDL-volume" : "HA-DDL-volume");
    case ReferenceQuantity::OrganicTotal:
        break;
    }
    const auto rows = BuildSummaryRows(result, IndexOfName(result.Components, answer.Name));
    return rows.at(std::ranges::find(rows, RowColour::Organic, &SummaryRow::Colour) - rows.begin()).Value;
}

/// Hydrogen apart, whose species count with either sign, all rows but the last make up the whole component.
void ExpectListsToAddUp(const ResultSet& result, int component) {
    const ResultComponent& amounts = result.Components[component];
    const auto summary = BuildSummaryRows(result, component);
    long double sum = 0;
    for (const SummaryRow& row : summary | std::views::take(summary.size() - 1))
        sum += row.Value;
    EXPECT_NEAR(sum, summary.back().Value, 1e-9 * std::fabs(amounts.CalcTotal) + 1e-17) << amounts.Name;
    if (component == HIndex)
        return;

    const auto details = BuildDetailRows(result, component, {.OutpShowAll = true});
    double shares = 0;
    for (const DetailRow& row : details | std::views::take(details.size() - 1))
        shares += row.Percentage.value();
    EXPECT_NEAR(shares, details.back().Percentage.value(), 1e-6) << amounts.Name;
    EXPECT_NEAR(shares, 1, 2e-4) << amounts.Name;
}

std::vector<int> ListedComponents(const ResultSet& result) {
    std::vector<int> listed;
    for (int i = 0; i < std::ssize(result.Components); ++i)
        for (const ComponentType type : {ComponentType::Cation, ComponentType::Ligand, ComponentType::Gas})
            if (result.Components[i].Type == type)
                listed.push_back(i);
    return listed;
}

std::vector<std::string> EverythingShown(const ResultSet& result, const OutputOptions& options) {
    std::vector<std::string> texts;
    const auto add = [&](const std::vector<std::string>& more) { texts.insert(texts.end(), more.begin(), more.end()); };
    for (const int component : ListedComponents(result)) {
        add(SummaryTexts(result, component, options));
        add(DetailTexts(result, component, options));
    }
    for (const OtherInfoBlock& block : BuildOtherInfoTable(result, options)) {
        add({block.TabName, block.Heading});
        add(TextsOf(block));
    }
    // Of a neutral water, that is the rounding error of two numbers which the file holds to 15 digits.
    std::erase_if(texts, [](const std::string& text) { return text.starts_with("Charge difference:"); });
    return texts;
}

class ReferenceWater : public testing::TestWithParam<std::string> {};

TEST_P(ReferenceWater, IsShownWholeAndTheSameAfterSaving) {
    const SharedResult fresh = ExampleResult(GetParam());
    const OtherInfoTable table = BuildOtherInfoTable(*fresh, {});
    for (const ReferenceAnswer& answer : ReferenceAnswers(GetParam()))
        EXPECT_NEAR(Shown(*fresh, table, answer), answer.Value, answer.Tolerance) << answer.Name;
    for (const int component : ListedComponents(*fresh))
        ExpectListsToAddUp(*fresh, component);

    const ScratchUser user;
    ASSERT_TRUE(WriteOutputFile(*fresh, user.Home() / "water.rsq2", Flush::Later));
    const auto read = ReadOutputFile(user.Home() / "water.rsq2", ShippedDatabase());
    ASSERT_TRUE(read) << read.Error().Text;
    EXPECT_TRUE(OutputFileText(**read) == OutputFileText(*fresh));
    for (const OutputOptions& options : {OutputOptions(), {OutputUnit::GramsPerLitre, OutputOrder::Micro, 6, true}})
        EXPECT_THAT(EverythingShown(**read, options), testing::ContainerEq(EverythingShown(*fresh, options)));
}

INSTANTIATE_TEST_SUITE_P(Results, ReferenceWater, testing::ValuesIn(ExampleNames()),
                         [](const auto& water) { return ReplaceAll(water.param, "-", "_"); });

TEST(OutputFile, GivesABoundSpeciesItsConcentrationAsActivity) {
    // A surface complex and whatever sits on the sites of a humic model have no activity coefficient; ions keep theirs.
    const std::array<std::string_view, 4> cases[]{{"ferric-oxide-surface", "HFO-sOCu", "HFO-wOH2", "free Cu(II)"},
                                                  {"river-model-6", "Ca-FA6-mono-1", "free FA6-1", "free Ca"}};
    for (const auto& [water, complex, site, ion] : cases) {
        const ScratchUser user;
        ASSERT_TRUE(WriteOutputFile(*ExampleResult(water), user.Home() / "water.rsq2", Flush::Later));
        const auto read = ReadOutputFile(user.Home() / "water.rsq2", ShippedDatabase());
        ASSERT_TRUE(read) << read.Error().Text;
        const auto species = [&](std::string_view name) -> const ResultSpecies& {
            return (*read)->Species[IndexOfName((*read)->Species, name)];
        };
        for (const std::string_view bound : {complex, site}) {
            EXPECT_NE(species(bound).Charge, 0) << bound;
            EXPECT_EQ(species(bound).Activity, species(bound).Conc) << bound << " in " << water;
        }
        const double daviesF = (*read)->General.DaviesF;
        ASSERT_LT(daviesF, -0.01) << water;
        EXPECT_NEAR(species(ion).Activity / species(ion).Conc, std::pow(10, 4 * daviesF), 1e-12) << ion;
    }
}

/// "2 H + 1 CO3 -> CO2(g)", where a reaction has a product other than the species itself.
std::string ReactionOf(const ResultSet& result, std::string_view name) {
    const ResultSpecies& species = result.Species[IndexOfName(result.Species, name)];
    std::vector<std::string> terms;
    for (const Term& term : species.DatabaseTerms)
        terms.push_back(std::to_string(term.Coefficient) + " " + result.DatabaseComponents.at(term.Component).Name);
    std::string reaction = Join(terms, " + ");
    if (species.PartnerComponent != NoIndex)
        reaction += " -> " + result.Components.at(species.PartnerComponent).Name;
    if (species.PartnerSpecies != NoIndex)
        reaction += " -> " + result.Species.at(species.PartnerSpecies).Name;
    return reaction;
}

TEST(Snapshot, KeepsEachReactionAsTheDatabaseWritesIt) {
    const std::array<std::string_view, 3> cases[]{{"river", "free Ca", "1 Ca"},
                                                  {"river", "free OH", ""},
                                                  {"river", "CaOH", "1 Ca + 1 OH"},
                                                  {"calcite-open", "free CO3", "2 H + 1 CO3 -> CO2(g)"},
                                                  {"calcite-open", "HCO3", "1 H + 1 CO3"},
                                                  {"nitrification", "free NH3", "9 H + 8 e + 1 NO3 -> free NH3"},
                                                  {"iron-redox", "free Fe(III)", "1 Fe(III) + 1 e -> Fe(II)"}};
    for (const auto& [water, species, reaction] : cases)
        EXPECT_EQ(ReactionOf(*ExampleResult(water), species), reaction);

    const SharedResult river = ExampleResult("river");
    const auto& calcite = river->SaturationSolids[IndexOfName(river->SaturationSolids, "CaCO3 (calcite) (s)")];
    EXPECT_THAT(calcite.DatabaseTerms, ElementsAre(Term{IndexOfName(river->DatabaseComponents, "Ca"), 1},
                                                   Term{IndexOfName(river->DatabaseComponents, "CO3"), 1}));
}

TEST(Snapshot, GivesBackThePressureThatALigandIsInEquilibriumWith) {
    InputDataSet input = ExampleInput("calcite-open");
    input.RedoxIncluded = true;
    const SharedResult open = ResultOf(input);
    EXPECT_THAT(open->GasLigands, IsEmpty());
    EXPECT_THAT(TextsOf(BuildOtherInfoTable(*open, {})[GasesBlock]), ElementsAre(StartsWith("CO2(g) / CO3 2-|")));

    const ResultComponent& gas = open->Components[IndexOfName(open->Components, "CO2(g)")];
    SetComponent(input, "CO2(g)", 0);
    SetComponent(input, "CO3", gas.CalcTotal);
    SetComponent(input, "H", open->Components[HIndex].FreeConc, InputType::FreeConcentration);
    const OtherInfoBlock closed = BuildOtherInfoTable(*ResultOf(input), {})[GasesBlock];
    EXPECT_NEAR(ValueIn(closed, "CO2(g) / CO3 2-") / gas.InputValue, 1, 0.005);
}

TEST(Snapshot, WeighsAGasControlledLigandAsWhatItIsNamed) {
    const SharedResult rain = ExampleResult("rain");
    const ResultComponent& gas = rain->Components[IndexOfName(rain->Components, "CO2(g)")];
    EXPECT_EQ(gas.DisplayName, "CO3");
    EXPECT_NEAR(gas.MolWeight, 60.01, 0.01);
}

TEST(SaturationIndex, IsTheSameFromTheSpeciesAndFromTheDatabase) {
    const Calculation calculation = Calculate(ExampleInput("lime-softening"));
    int solids = 0;
    for (const int index : ShippedDatabase().EquilibriumRange(EquilibriumType::Solid)) {
        const auto fromDatabase = ComputeSaturationIndex(calculation, ShippedDatabase().Equilibria[index]);
        const int species = calculation.SpeciesIndex[index];
        ASSERT_EQ(fromDatabase.has_value(), species != NoIndex);
        if (species == NoIndex)
            continue;
        EXPECT_NEAR(*fromDatabase, ComputeSaturationIndex(calculation, species), 1e-4);
        ++solids;
    }
    EXPECT_GT(solids, 5);

    const OtherInfoBlock block =
        BuildOtherInfoTable(*TakeResultSnapshot(ShippedDatabase(), calculation), {})[SolidsBlock];
    ASSERT_EQ(block.Rows.size(), solids);
    for (const OtherInfoRow& row : block.Rows)
        EXPECT_EQ(row.Cells[4].Text, calculation.Species.at(row.Species).Conc > 0 ? InEquilibrium : Undersaturated);
}

TEST(Lists, KnowWhenRedoxSpeciesCancelTheProtonTotal) {
    InputDataSet input = ProgramDefaults(ShippedDatabase());
    input.RedoxIncluded = true;
    SetComponent(input, "e", 1e-3L);
    SetComponent(input, "CrO4", 1e-7L);
    SetComponent(input, "H", 1e-3L, InputType::Total);
    const long double excess = Calculate(input).RedoxProtonExcess;
    ASSERT_GT(excess, 0);
    EXPECT_TRUE(BuildSummaryRows(*ResultOf(input), HIndex).back().Percentage);
    SetComponent(input, "H", excess);
    EXPECT_FALSE(BuildSummaryRows(ParseResult(OutputFileText(*ResultOf(input))), HIndex).back().Percentage);
}

TEST(OtherInfo, LoadsTheFiveSitesOfCabanissAndShuman) {
    InputDataSet input = ExampleInput("cabaniss-extrapolated");
    SetComponent(input, "Cu(II)", 0);
    const OtherInfoBlock block = BuildOtherInfoTable(ParseResult(OutputFileText(*ResultOf(input))), {})[OrganicBlock];
    EXPECT_THAT(block.Rows.at(1).Cells[4].Text, StartsWith("Cabaniss & Shuman"));
    EXPECT_THAT(block.Heading,
                StartsWith("Organic complexation: load of sites\r\nInformation about the extrapolation:"));
    std::vector<std::string> sites;
    double amount = 0;
    for (const OtherInfoRow& row : block.Rows) {
        const std::string& label = row.Cells[0].Text;
        if (!label.empty() && label[0] != ' ')
            sites.push_back(label);
        if (label == "  Unbound:" || label == "  Bound:")
            amount += row.Cells[1].Number.value();
    }
    std::vector<std::string> expected;
    for (const int site : ShippedDatabase().ComponentRange(OrganicModel::CabanissShuman))
        expected.push_back(ShippedDatabase().Components[site].Name);
    EXPECT_EQ(sites, expected);
    EXPECT_NEAR(amount / input.CsParameters.ConcentrationOfSites, 1, 2e-4);
}

} // namespace
} // namespace varnel::test
