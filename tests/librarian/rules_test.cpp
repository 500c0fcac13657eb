#include "librarian/switching.h"
#include "tests/librarian/fixture.h"

namespace varnel::test {
namespace {

using enum ComponentType;
using Kind = EquilibriumType;
using testing::HasSubstr;

using Switching = LibrarianTest;

TEST_F(Switching, WhatEveryCalculationNeedsIsFixed) {
    for (const char* name : {"H", "OH", "e", "L1", "FA7"})
        EXPECT_NE(WhyFixed(Tables, TablePart::DefaultComponents, ComponentNamed(name)), "") << name;
    EXPECT_EQ(WhyFixed(Tables, TablePart::DefaultComponents, ComponentNamed("Ca")), "");
    for (const char* name : {"H2O", "Cu(II)-L1"})
        EXPECT_NE(WhyFixed(Tables, TablePart::DefaultEquilibria, EquilibriumNamed(name)), "") << name;
}

TEST_F(Switching, OffReachesPartnersAndAddedEquilibria) {
    AddComponent(Cation, "Fe(VI)", 6);
    const int couple = AddEquilibrium(Kind::RedoxCouple, {{1, "Fe(VI)"}, {4, "e"}}, "Fe(II)");
    const std::vector<std::string> report = SwitchOffComponent(Tables, ComponentNamed("Fe(II)"));
    EXPECT_THAT(report,
                testing::IsSupersetOf({"Fe(III) / Fe(II) (redox couple)", "Fe(II)-HA6 (organic complex; Model 6)"}));
    EXPECT_THAT(std::vector(report.end() - 3, report.end()),
                testing::ElementsAre("Below you will see the user species/equilibria switched off.", "",
                                     "Fe(VI) / Fe(II) 2+ (redox couple; user added)"));
    for (const int row : {couple, EquilibriumNamed("Fe(III) / Fe(II)")}) {
        EXPECT_THAT(SwitchOnEquilibrium(Tables, row).Reason(), HasSubstr("component Fe(II) is switched off"));
        EXPECT_FALSE(Tables.Equilibria[row].On);
    }
}

TEST_F(Switching, OnRevivesOnlyCompleteEquilibriaThatHoldTheComponent) {
    const int oxalate = AddComponent(Ligand, "oxalate", -2);
    const int complex = AddEquilibrium(Kind::Complex, {{1, "Ca"}, {1, "oxalate"}});
    Tables.Equilibria[EquilibriumNamed("MgSO4")].On = false;
    const ManagedTables before = Tables;

    SwitchOffComponent(Tables, ComponentNamed("Ca"));
    EXPECT_THAT(SwitchOffComponent(Tables, oxalate), testing::IsEmpty());
    SwitchOnComponent(Tables, ComponentNamed("Ca"));
    EXPECT_FALSE(Tables.Equilibria[complex].On);
    SwitchOnComponent(Tables, oxalate);
    EXPECT_TRUE(Tables == before);
}

TEST_F(Switching, AGasAndItsLigandKeepOneEquilibrium) {
    AddComponent(Gas, "other(g)", 0);
    EXPECT_FALSE(CheckGasIsFree(Tables, Compose(Kind::GasSolution, {{2, "H"}, {1, "CO3"}}, "other(g)")));
    EXPECT_TRUE(CheckGasIsFree(Tables, Compose(Kind::GasSolution, {{1, "H"}, {1, "CN"}}, "other(g)")));

    const int shipped = EquilibriumNamed("CO2(g)");
    Tables.Equilibria[shipped].On = false;
    const int own = AddEquilibrium(Kind::GasSolution, {{2, "H"}, {1, "CO3"}}, "CO2(g)");
    EXPECT_FALSE(SwitchOnEquilibrium(Tables, shipped));
    SwitchOffComponent(Tables, ComponentNamed("CO3"));
    SwitchOnComponent(Tables, ComponentNamed("CO3"));
    EXPECT_TRUE(Tables.Equilibria[own].On);
    EXPECT_FALSE(Tables.Equilibria[shipped].On);
}

TEST_F(Switching, TwoComponentsKeepOneRedoxCouple) {
    // Either way round, a second couple between Fe(III) and Fe(II) would never be used.
    EXPECT_EQ(CheckCoupleIsFree(Tables, Compose(Kind::RedoxCouple, {{1, "Fe(III)"}, {1, "e"}}, "Fe(II)")).Reason(),
              "Fe(III) already has a redox couple (Fe(III) / Fe(II)). Switch it off first.");
    EXPECT_FALSE(CheckCoupleIsFree(Tables, Compose(Kind::RedoxCouple, {{1, "Fe(II)"}, {-1, "e"}}, "Fe(III)")));
    EXPECT_TRUE(CheckCoupleIsFree(Tables, Compose(Kind::RedoxCouple, {{1, "Co(III)"}, {1, "e"}}, "Fe(II)")));

    const int shipped = EquilibriumNamed("Fe(III) / Fe(II)");
    Tables.Equilibria[shipped].On = false;
    const int own = AddEquilibrium(Kind::RedoxCouple, {{1, "Fe(III)"}, {1, "e"}}, "Fe(II)");
    EXPECT_THAT(SwitchOnEquilibrium(Tables, shipped).Reason(), HasSubstr("Fe(III) already has a redox couple"));
    SwitchOffComponent(Tables, ComponentNamed("Fe(III)"));
    SwitchOnComponent(Tables, ComponentNamed("Fe(III)"));
    EXPECT_TRUE(Tables.Equilibria[own].On);
    EXPECT_FALSE(Tables.Equilibria[shipped].On);
}

using Composing = LibrarianTest;

TEST_F(Composing, ReproducesEveryShippedInorganicReaction) {
    for (const ManagedEquilibrium& row : Tables.Equilibria) {
        const Equilibrium& shipped = row.Current;
        if (shipped.Type == Kind::Organic)
            continue;
        Equilibrium composed = StartComposition(Tables, shipped.Type, shipped.PartnerComponent);
        for (const Term& term : shipped.Composition)
            ASSERT_TRUE(AddToComposition(Tables, composed, term));
        EXPECT_EQ(composed.Charge, shipped.Charge) << shipped.Name;
        EXPECT_EQ(composed.Davies, shipped.Davies) << shipped.Name;
        EXPECT_EQ(CheckReaction(Tables, composed).Reason(), "") << shipped.Name;
    }
}

TEST_F(Composing, AddsUpRepeatedComponents) {
    const Equilibrium complex =
        Compose(Kind::Complex, {{1, "Cl"}, {1, "Na"}, {1, "Pb"}, {2, "Cl"}, {-1, "Na"}, {-1, "H"}});
    EXPECT_EQ(complex.Name, "Cl3Pb");
    EXPECT_EQ(complex.Composition.size(), 3);
    EXPECT_EQ(complex.Charge, -2);
}

TEST_F(Composing, CountsAShippedSiteInTheNameButNotAnAddedOne) {
    AddComponent(AdsorptionSite, "XOH", 0);
    EXPECT_EQ(Compose(Kind::Adsorption, {{2, "HFO-wOH"}, {1, "Zn"}}).Name, "HFO-wOH2Zn");
    EXPECT_EQ(Compose(Kind::Adsorption, {{2, "XOH"}, {1, "Zn"}}).Name, "XOHZn");
}

TEST_F(Composing, RefusesWhatCannotBeCalculated) {
    const std::vector<std::tuple<Kind, Formula, const char*>> cases{
        {Kind::Complex, {}, ""},
        {Kind::Complex, {{60, "Ca"}}, ""},
        {Kind::Solid, {{1, "Ca"}, {1, "Cl"}}, ""},
        {Kind::GasSolution, {{1, "H"}, {1, "CO3"}}, "CO2(g)"},
        {Kind::GasSolution, {{4, "H"}, {2, "CO3"}}, "CO2(g)"},
        {Kind::GasSolution, {{1, "Ca"}, {1, "CO3"}}, "CO2(g)"},
        {Kind::GasSolution, {{1, "H"}, {1, "OH"}}, "CO2(g)"},
        {Kind::RedoxCouple, {{1, "e"}, {1, "H"}}, "Fe(II)"},
        {Kind::RedoxCouple, {{2, "Fe(III)"}, {1, "e"}}, "Fe(II)"},
        {Kind::RedoxCouple, {{1, "Fe(III)"}, {1, "Cl"}, {1, "e"}}, "Fe(II)"},
        {Kind::RedoxCouple, {{1, "Fe(II)"}, {1, "e"}}, "Fe(II)"},
    };
    for (const auto& [type, formula, partner] : cases)
        EXPECT_FALSE(CheckReaction(Tables, Compose(type, formula, partner))) << testing::PrintToString(formula);
}

using Editing = LibrarianTest;

TEST_F(Editing, RefusesComponentsThatCannotBeKept) {
    Tables.Components[ComponentNamed("Ca")].Current.Name = "calcium";
    const std::vector<std::pair<ComponentEntry, const char*>> cases{
        {{Ligand, " ", -1, 1}, "You should supply a name for the ligand."},
        {{Ligand, "calcium", -1, 1}, "belongs to another component"},
        {{Ligand, "Ca ", -1, 1}, "belongs to another component"},
        {{Ligand, "a\"b", -1, 1}, "double quotes"},
        {{Ligand, "a\nb", -1, 1}, "control characters"},
        {{Ligand, "a:b", -1, 1}, "input file"},
        {{Ligand, "ionic STRENGTH", -1, 1}, "input file"},
        {{Ligand, "x", 1, 1}, "The charge of the ligand can not be positive."},
        {{Cation, "x", 0.4, 1}, "The charge of the cation must be positive."},
        {{Cation, "x", 1e12, 1}, "must lie between"},
        {{Gas, "x", 1, 0}, "The charge of the gas must be zero."},
        {{Cation, "x", std::nullopt, 1}, "charge must be a number"},
        {{Cation, "x", 1, 1e400L}, "weight must be a number"},
        {{AdsorptionSite, "x", 1, 0}, "The molecular weight of the adsorption site must be positive."},
    };
    for (const auto& [entry, reason] : cases)
        EXPECT_THAT(CheckComponent(Tables, NoIndex, entry).Reason(), HasSubstr(reason)) << entry.Name;
}

TEST_F(Editing, EveryShippedRecordPassesUnchanged) {
    for (const int row : Tables.Rows(TablePart::DefaultComponents)) {
        const Component& shipped = Tables.Components[row].Current;
        if (shipped.Type != OrganicSite) {
            EXPECT_EQ(*CheckComponent(Tables, row, {{}, shipped.Name, {}, shipped.MolWeight}), shipped);
        }
    }
    for (const ManagedEquilibrium& row : Tables.Equilibria)
        EXPECT_EQ(*CheckEquilibrium(row.Current, {row.Current.Name, row.Current.LogK, row.Current.Ref}), row.Current);
}

TEST_F(Editing, EquilibriaFollowANewChargeThatSuitsThem) {
    const int oxalate = AddComponent(Ligand, "oxalate", -2);
    const int complex = AddEquilibrium(Kind::Complex, {{1, "Ca"}, {1, "oxalate"}});
    const int solid = AddEquilibrium(Kind::Solid, {{1, "Mg"}, {1, "oxalate"}});
    const ComponentEntry entry{Ligand, "Hox", -1, 89};
    EXPECT_THAT(CheckComponent(Tables, oxalate, entry).Reason(), HasSubstr("does not suit Mgoxalate"));

    Tables.Equilibria[solid].On = false;
    StoreComponent(Tables, oxalate, *CheckComponent(Tables, oxalate, entry));
    EXPECT_EQ(Tables.Equilibria[complex].Current.Charge, 1);
    EXPECT_EQ(Tables.Equilibria[complex].Current.Davies, 4 + 1 - 1);
    EXPECT_THAT(SwitchOnEquilibrium(Tables, solid).Reason(), HasSubstr("must be zero"));
}

} // namespace
} // namespace varnel::test
