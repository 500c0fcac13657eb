#include "common/text/strings.h"
#include "main/data/input_consistency.h"
#include "main/data/input_file.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

#include <set>

namespace varnel::test {
namespace {

TEST(ShippedData, EveryReactionBalancesInChargeAndHasItsDaviesCoefficient) {
    const Database& database = ShippedDatabase();
    ASSERT_EQ(database.Components.size(), 114);
    ASSERT_EQ(database.Equilibria.size(), 2084);
    for (const Equilibrium& equilibrium : database.Equilibria) {
        SCOPED_TRACE(equilibrium.Name);
        int charge = 0;
        // A surface complex has no activity coefficient of its own.
        int davies = equilibrium.Type == EquilibriumType::Adsorption ? 0 : -equilibrium.Charge * equilibrium.Charge;
        for (const auto [component, coefficient] : equilibrium.Composition) {
            const int z = database.Components[component].Charge;
            charge += coefficient * z;
            davies += coefficient * z * z;
        }
        EXPECT_EQ(equilibrium.Charge, charge);
        // The constants of Cabaniss & Shuman are conditional ones.
        EXPECT_EQ(equilibrium.Davies, equilibrium.Model == OrganicModel::CabanissShuman ? 0 : davies);
        if (HasPartner(equilibrium.Type)) {
            EXPECT_EQ(database.Components[equilibrium.PartnerComponent].Charge, charge);
            EXPECT_EQ(equilibrium.StoichCf, 1);
        }
        EXPECT_NE(database.LiteratureText(equilibrium.Ref), "");
    }
}

TEST(ShippedData, NamesAreUnique) {
    const auto expectUnique = [](const auto& records) {
        std::set<std::string> seen;
        for (const auto& record : records)
            EXPECT_TRUE(seen.insert(record.Name).second) << record.Name;
    };
    expectUnique(ShippedDatabase().Components);
    expectUnique(ShippedDatabase().Equilibria);
}

TEST(ShippedData, RedoxChainsAndGasesLinkUp) {
    const Database& database = ShippedDatabase();
    std::vector<std::string> chains;
    std::vector<std::string> gases;
    for (int index = 0; index < std::ssize(database.Links); ++index) {
        const ComponentLinks& links = database.Links[index];
        std::string names = database.Components[index].Name;
        if (links.LigandOfGas != NoIndex) {
            gases.push_back(names + " " + database.Components[links.LigandOfGas].Name);
            EXPECT_EQ(database.Links[links.LigandOfGas].GasOfLigand, index);
        }
        if (links.RedoxPrev != NoIndex || links.RedoxNext == NoIndex)
            continue;
        for (int member = links.RedoxNext; member != NoIndex; member = database.Links[member].RedoxNext)
            names += " " + database.Components[member].Name;
        chains.push_back(names);
    }
    EXPECT_THAT(chains, testing::ElementsAre("V(V)O2 V(IV)O V(III) V(II)", "Cr(III) Cr(II) CrO4",
                                             "Mn(II) Mn(III) Mn(VII)O4 Mn(VI)O4", "Fe(II) Fe(III)", "Co(II) Co(III)",
                                             "Cu(II) Cu(I)", "Zn Zn(s)", "Cd Cd(s)", "Sn(II) Sn(IV)", "Tl(I) Tl(III)",
                                             "U(VI)O2 U(V)O2 U(IV) U(III)", "NO3 NO2 NH3", "SO4 HS", "AsO4 H3AsO3",
                                             "SeO4 SeO3 HSe", "Sb(OH)6 Sb(OH)3"));
    EXPECT_THAT(gases, testing::ElementsAre("CO2(g) CO3", "NH3(g) NH3", "H2S(g) HS", "H2Se(g) HSe"));
}

TEST(ShippedData, OrganicModelsHaveTheirParametersAndReferences) {
    const Database& database = ShippedDatabase();
    EXPECT_EQ(database.FirstCsComponent, ComponentIndex("Cu(II)"));
    const auto [own, extrapolated] = database.CitationRef(OrganicModel::CabanissShuman);
    EXPECT_THAT(database.LiteratureText(own), testing::StartsWith("Cabaniss"));
    EXPECT_THAT(database.LiteratureText(extrapolated), testing::StartsWith("Extrapolated"));

    // Model 5 has one parameter fewer, which shifts those after it.
    EXPECT_THAT(
        database.ModelParameters[HumicModelIndex(OrganicModel::Model5)][Humic],
        testing::FieldsAre(4.02, 1.78, 8.55, 3.43, 0.5, 0, 0.00329, 0.001645, -374, 1.72e-9, 15000, 1000, 0.25));
    EXPECT_THAT(database.ModelParameters[HumicModelIndex(OrganicModel::Model7)][Fulvic],
                testing::FieldsAre(3.7, 3.1, 9.6, 4.4, 0.42, 0.03, 0.0052, 0.0026, -119, 8e-10, 1500, 1000, 0.25));
}

TEST(ShippedData, TheWritersReproduceTheFiles) {
    const Database& database = ShippedDatabase();
    const auto stamp = [](DatabaseFile file) {
        const auto lines = SplitLines(ShippedTexts()[file].Bytes);
        return FileStamp{std::string(lines[1].substr(9)), std::string(lines[2].substr(6)),
                         std::string(lines[3].substr(6))};
    };
    EXPECT_EQ(FormatComponents(database.Components, stamp(ComponentFile)), ShippedTexts()[ComponentFile].Bytes);
    EXPECT_EQ(FormatEquilibria(database.Equilibria, stamp(EquilibriumFile)), ShippedTexts()[EquilibriumFile].Bytes);
    EXPECT_EQ(FormatLiteratureRefs(database.LiteratureRefs, stamp(LiteratureFile)),
              ShippedTexts()[LiteratureFile].Bytes);
}

TEST(ShippedData, EveryExampleIsSoundAndWritesBackByteForByte) {
    ASSERT_GE(ExampleNames().size(), 34);
    for (const std::string& name : ExampleNames()) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadFile(ExampleFile(name));
        const auto [input, report] = ParseInput(ShippedDatabase(), bytes);
        EXPECT_EQ(report.Code, input.Extrapolate ? InputFileCode::ExtrapolationNote : InputFileCode::None);
        EXPECT_FALSE(report.HasErrors);
        EXPECT_FALSE(CheckInputConsistency(ShippedDatabase(), input).Any());
        EXPECT_EQ(FormatInput(ShippedDatabase(), input), bytes);
    }
}

} // namespace
} // namespace varnel::test
