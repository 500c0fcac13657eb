#include "common/text/number_text.h"
#include "common/text/strings.h"
#include "librarian/switching.h"
#include "main/data/input_file.h"
#include "main/engine/speciation.h"
#include "tests/librarian/fixture.h"

#include <random>
#include <set>

namespace varnel::test {
namespace {

/// Does at random what the windows let a user do.
class RandomUser {
public:
    RandomUser(ManagedTables& tables, unsigned seed) : tables_(tables), random_(seed) {}

    void Act() {
        const int action = Between(0, 9);
        if (action == 0)
            SwitchComponent(Row(tables_.Components));
        else if (action == 1)
            SwitchEquilibrium(Row(tables_.Equilibria));
        else if (action <= 4)
            EditComponent(action == 2 ? Row(tables_.Components) : NoIndex);
        else if (action == 5)
            EditEquilibrium(Row(tables_.Equilibria));
        else
            AddEquilibrium();
    }

private:
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    auto OneOf(const auto& choices) { return choices[Between(0, static_cast<int>(choices.size()) - 1)]; }

    /// Half of the time one of the last rows, where the additions are.
    int Row(const auto& table) {
        const int last = static_cast<int>(table.size()) - 1;
        return Between(Between(0, 1) == 0 ? 0 : last - 5, last);
    }

    /// Of pieces that mean something in one of the files.
    std::string Text() {
        constexpr std::array pieces{"Ca",
                                    "OH",
                                    "x",
                                    "7",
                                    " ",
                                    ",",
                                    "=",
                                    ";",
                                    "[",
                                    ":",
                                    "\"",
                                    "α",
                                    "(s)",
                                    "Name=",
                                    "; Model 5",
                                    "Description",
                                    "extrapolated",
                                    "; ratio",
                                    "0123456789abcdefghij"};
        std::string text;
        for (int count = Between(0, 4); count > 0; --count)
            text += OneOf(pieces);
        return text;
    }

    long double Number() { return std::uniform_real_distribution<long double>(-3, 12)(random_); }

    void SwitchComponent(int row) {
        if (!tables_.Components[row].On)
            SwitchOnComponent(tables_, row);
        else if (WhyFixed(tables_, TablePart::DefaultComponents, row).empty())
            SwitchOffComponent(tables_, row);
    }

    void SwitchEquilibrium(int row) {
        if (!WhyFixed(tables_, TablePart::DefaultEquilibria, row).empty())
            return;
        if (tables_.Equilibria[row].On)
            tables_.Equilibria[row].On = false;
        else
            static_cast<void>(SwitchOnEquilibrium(tables_, row));
    }

    void EditComponent(int row) {
        if (row != NoIndex &&
            (!tables_.Components[row].On || tables_.Components[row].Current.Type == ComponentType::OrganicSite))
            return;
        const ComponentEntry entry{OneOf(AddableComponentTypes), Text(), OneOf(std::array{-2, -1, 0, 0, 0, 1, 2}),
                                   Number()};
        if (const auto component = CheckComponent(tables_, row, entry))
            StoreComponent(tables_, row, *component);
    }

    void EditEquilibrium(int row) {
        if (tables_.Equilibria[row].On && tables_.Equilibria[row].Current.Type != EquilibriumType::Organic)
            Finish(row, tables_.Equilibria[row].Current);
    }

    /// Mostly the last one, which is the newest addition.
    int Favourite(const std::vector<int>& rows) {
        return rows.empty() ? NoIndex : Between(0, 1) == 0 ? rows.back() : OneOf(rows);
    }

    void AddEquilibrium() {
        using enum ComponentType;
        const EquilibriumType type = OneOf(AddableEquilibriumTypes);
        const bool isCouple = type == EquilibriumType::RedoxCouple;
        const ComponentType partnerType = isCouple ? OneOf(std::array{Cation, Ligand, RedoxSolid}) : Gas;
        const int partner = HasPartner(type) ? Favourite(AvailablePartners(tables_, partnerType)) : NoIndex;
        if (HasPartner(type) && partner == NoIndex)
            return;
        Equilibrium equilibrium = StartComposition(tables_, type, partner);
        const auto add = [&](int component, int coefficient) {
            if (component != NoIndex)
                static_cast<void>(AddToComposition(tables_, equilibrium, {component, coefficient}));
        };
        // Not H or OH: a species made of nothing but water, with a random constant, leaves no water to calculate.
        add(Favourite(AvailablePartners(tables_, OneOf(std::array{Cation, Ligand, Ligand}))), 1);
        if (isCouple)
            add(tables_.FindComponent("e"), Between(1, 3));
        else if (!HasPartner(type))
            add(Favourite(AvailablePartners(tables_, type == EquilibriumType::Adsorption ? AdsorptionSite : Cation)),
                Between(1, 2));
        add(tables_.FindComponent("H"), Between(0, 1) == 0 ? -equilibrium.Charge : Between(-1, 1));
        if (CheckGasIsFree(tables_, equilibrium) && CheckCoupleIsFree(tables_, equilibrium) &&
            CheckReaction(tables_, equilibrium))
            Finish(NoIndex, equilibrium);
    }

    void Finish(int row, const Equilibrium& equilibrium) {
        if (const auto text = CheckLitRef(Text()); text && !text->empty())
            tables_.LitRefs.push_back(*text);
        const int ref = row == NoIndex && Between(0, 4) == 0 ? NoIndex : Row(tables_.LitRefs);
        if (const auto checked = CheckEquilibrium(equilibrium, {Text(), Number(), ref}))
            StoreEquilibrium(tables_, row, *checked);
    }

    ManagedTables& tables_;
    std::mt19937 random_;
};

std::string Describe(const Component& c, const RecordTables& /*tables*/) {
    return Join(
        {std::to_string(static_cast<int>(c.Type)), c.Name, std::to_string(c.Charge), CompactNumber(c.MolWeight, 17)},
        "|");
}

/// By names and texts instead of numbers, which differ from one set of tables to the next.
std::string Describe(const Equilibrium& e, const RecordTables& tables) {
    std::set<std::string> terms;
    for (const Term& term : e.Composition)
        terms.insert(std::to_string(term.Coefficient) + " " + tables.Components.at(term.Component).Name);
    return Join({std::to_string(static_cast<int>(e.Type)), e.Name, std::to_string(e.Charge), std::to_string(e.Davies),
                 CompactNumber(e.LogK, 17), Join({terms.begin(), terms.end()}, "+"),
                 e.PartnerComponent == NoIndex ? "" : tables.Components.at(e.PartnerComponent).Name,
                 e.Ref == NoIndex ? "" : tables.LiteratureRefs.at(e.Ref)},
                "|");
}

std::multiset<std::string> Records(const Database& database) {
    const RecordTables tables{database.Components, database.Equilibria, database.LiteratureRefs};
    std::multiset<std::string> lines;
    for (const Component& component : tables.Components)
        lines.insert(Describe(component, tables));
    for (const Equilibrium& equilibrium : tables.Equilibria)
        lines.insert(Describe(equilibrium, tables));
    return lines;
}

struct Shown {
    std::multiset<std::string> On;
    std::multiset<std::string> ShippedOff;

    explicit Shown(const ManagedTables& managed) {
        RecordTables tables{.LiteratureRefs = managed.LitRefs};
        for (const ManagedComponent& component : managed.Components)
            tables.Components.push_back(component.Current);
        const auto list = [&](const auto& rows) {
            for (const auto& row : rows)
                if (row.On || !row.IsAdded())
                    (row.On ? On : ShippedOff).insert(Describe(row.Current, tables));
        };
        list(managed.Components);
        list(managed.Equilibria);
    }
};

std::vector<std::string> Differences(const std::multiset<std::string>& a, const std::multiset<std::string>& b) {
    std::vector<std::string> lines;
    std::ranges::set_symmetric_difference(a, b, std::back_inserter(lines));
    return lines;
}

void ExpectEveryNameSurvivesAnInputFile(const Database& database) {
    InputDataSet input = ProgramDefaults(database);
    for (ComponentInput& component : input.Components)
        component.Value = 0.25;
    const ParsedInput read = ParseInput(database, FormatInput(database, input));
    EXPECT_EQ(read.Report.Text, "");
    EXPECT_TRUE(read.Input == input);
}

/// A trace of every added component, with all kinds of equilibria included. Gases are left out: with a random constant,
/// a fixed pressure may demand any amount of its ligand.
void ExpectAdditionsCanBeCalculated(const Database& database, const ManagedTables& tables) {
    InputDataSet input = ProgramDefaults(database);
    input.AdsorptionIncluded = input.RedoxIncluded = input.PrecipitationIncluded = true;
    for (const int row : tables.Rows(TablePart::UserComponents)) {
        const Component& added = tables.Components[row].Current;
        if (tables.Components[row].On && added.Type != ComponentType::Gas)
            input.Components.at(database.FindComponent(added.Name)).Value = 1e-6;
    }
    Calculation calculation;
    CalculationObserver observer;
    const CalculationReport report = CalculateSpeciation(database, input, calculation, observer);
    EXPECT_TRUE(report.Converged()) << report.Messages.at(0).Text;
}

class RandomEdits : public LibrarianTest, public testing::WithParamInterface<unsigned> {};

TEST_P(RandomEdits, ReachTheMainProgramAndTheNextStart) {
    RandomUser user(Tables, GetParam());
    for (int save = 0; save < 6; ++save) {
        for (int action = 0; action < 80; ++action)
            user.Act();
        const Shown shown(Tables);
        ASSERT_EQ(SaveDatabase(UserFolders, Tables).Reason(), "");

        const Outcome<Database> database = LoadDatabaseFiles(UserFolders.DataFolder);
        ASSERT_EQ(database.Reason(), "");
        EXPECT_THAT(Differences(Records(*database), shown.On), testing::IsEmpty());
        ExpectEveryNameSurvivesAnInputFile(*database);
        ExpectAdditionsCanBeCalculated(*database, Tables);

        LoadedTables restarted = LoadDatabase(UserFolders);
        EXPECT_EQ(restarted.Problem, std::nullopt);
        const Shown shownAgain(restarted.Tables);
        EXPECT_THAT(Differences(shownAgain.On, shown.On), testing::IsEmpty());
        EXPECT_THAT(Differences(shownAgain.ShippedOff, shown.ShippedOff), testing::IsEmpty());
        if (save % 2 == 1)
            Tables = std::move(restarted.Tables);
    }
    EXPECT_GT(Tables.Rows(TablePart::UserEquilibria).size(), 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdits, testing::Range(0U, 4U));

} // namespace
} // namespace varnel::test
