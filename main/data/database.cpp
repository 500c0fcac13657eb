#include "main/data/database.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace varnel {
namespace {

/// The run of records in which a field has this value; an empty range when none has.
template <typename Record, typename Field>
IndexRange RangeOf(const std::vector<Record>& records, Field Record::*field, Field value) {
    const auto first = std::ranges::find(records, value, field);
    const auto end = std::find_if(first, records.end(), [&](const Record& record) { return record.*field != value; });
    return IndexRange(static_cast<int>(first - records.begin()), static_cast<int>(end - records.begin()));
}

void LinkGases(Database& database) {
    for (const int index : database.EquilibriumRange(EquilibriumType::GasSolution)) {
        const Equilibrium& equilibrium = database.Equilibria[index];
        const auto ligand = std::ranges::find_if(equilibrium.Composition, [&](const Term& term) {
            return term.Coefficient > 0 && database.Components[term.Component].Type == ComponentType::Ligand;
        });
        if (ligand != equilibrium.Composition.end()) {
            database.Links[ligand->Component].GasOfLigand = equilibrium.PartnerComponent;
            database.Links[equilibrium.PartnerComponent].LigandOfGas = ligand->Component;
        }
    }
}

/// For each component, a number that it shares with all components that redox couples turn it into. Electrons and the
/// ions of water take part in every chain and belong to none.
std::vector<int> NumberRedoxChains(const Database& database) {
    std::vector<int> chainOf(database.Components.size());
    std::iota(chainOf.begin(), chainOf.end(), 0);
    for (const int index : database.EquilibriumRange(EquilibriumType::RedoxCouple)) {
        const Equilibrium& couple = database.Equilibria[index];
        for (const auto [component, coefficient] : couple.Composition) {
            if (component == database.IndexOfH || component == database.IndexOfOH ||
                component == database.IndexOfElectron)
                continue;
            const int absorbed = chainOf[component];
            const int kept = chainOf[couple.PartnerComponent];
            std::ranges::replace(chainOf, absorbed, kept);
        }
    }
    return chainOf;
}

void LinkRedoxChains(Database& database) {
    const std::vector<int> chainOf = NumberRedoxChains(database);
    std::vector<int> lastMember(chainOf.size(), NoIndex);
    for (int component = 0; component < std::ssize(chainOf); ++component) {
        const int previous = std::exchange(lastMember[chainOf[component]], component);
        database.Links[component].RedoxPrev = previous;
        if (previous != NoIndex)
            database.Links[previous].RedoxNext = component;
    }
}

} // namespace

IndexRange Database::ComponentRange(ComponentType type) const {
    return RangeOf(Components, &Component::Type, type);
}

IndexRange Database::ComponentRange(OrganicModel model) const {
    return RangeOf(Components, &Component::OrgModel, model);
}

IndexRange Database::EquilibriumRange(EquilibriumType type) const {
    return RangeOf(Equilibria, &Equilibrium::Type, type);
}

IndexRange Database::EquilibriumRange(OrganicModel model) const {
    return RangeOf(Equilibria, &Equilibrium::Model, model);
}

int Database::FindComponent(std::string_view name) const {
    const auto found = std::ranges::find(Components, name, &Component::Name);
    return found == Components.end() ? NoIndex : static_cast<int>(found - Components.begin());
}

std::array<int, 2> Database::CitationRef(OrganicModel model) const {
    const IndexRange range = EquilibriumRange(model);
    const int first = range.empty() ? NoIndex : Equilibria[range.front()].Ref;
    return {first, first == NoIndex || first + 1 == std::ssize(LiteratureRefs) ? NoIndex : first + 1};
}

std::string Database::LiteratureText(int ref) const {
    return ref >= 0 && ref < std::ssize(LiteratureRefs) ? LiteratureRefs[ref] : std::string();
}

Database IndexDatabase(RecordTables tables, const HumicParameters& modelParameters) {
    Database database{std::move(tables), modelParameters};
    database.WaterEquilibrium = database.EquilibriumRange(EquilibriumType::Water).front();
    const Stoichiometry& water = database.Equilibria[database.WaterEquilibrium].Composition;
    database.IndexOfH = water[0].Component;
    database.IndexOfOH = water[1].Component;
    database.IndexOfElectron = database.ComponentRange(ComponentType::Electron).front();
    if (const IndexRange complexes = database.EquilibriumRange(OrganicModel::CabanissShuman); !complexes.empty()) {
        const Stoichiometry& terms = database.Equilibria[complexes.front()].Composition;
        database.FirstCsComponent =
            terms[terms.size() > 1 && terms[0].Component == database.IndexOfH ? 1 : 0].Component;
    }
    database.Links.resize(database.Components.size());
    LinkGases(database);
    LinkRedoxChains(database);
    return database;
}

Outcome<Database> ParseDatabase(const DatabaseTexts& texts) {
    auto tables = ParseRecordTables(texts);
    if (!tables)
        return tables.Error();
    const auto parameters = ParseModelParameters(texts);
    if (!parameters)
        return parameters.Error();
    return IndexDatabase(std::move(*tables), *parameters);
}

Outcome<Database> LoadDatabaseFiles(const Path& dataFolder) {
    // Under the lock, the six files are of one rebuild.
    const auto texts = [&] {
        const FolderLock lock(dataFolder);
        return ReadDatabaseTexts(dataFolder, Edition::User);
    }();
    if (!texts)
        return Failure{texts.Reason()};
    return ParseDatabase(*texts);
}

} // namespace varnel
