#pragma once

#include "common/database/database_files.h"

#include <ranges>

namespace varnel {

/// Consecutive indexes, to loop over.
using IndexRange = std::ranges::iota_view<int, int>;

/// How a component is tied to others by gas equilibria and redox couples.
struct ComponentLinks {
    int GasOfLigand = NoIndex;
    int LigandOfGas = NoIndex;
    int RedoxNext = NoIndex; ///< a chain lists its members in database order
    int RedoxPrev = NoIndex;
};

/// The user's chemical database. It does not change once it is loaded, and keeps the rules of FindBrokenRule.
struct Database : RecordTables {
    HumicParameters ModelParameters;

    std::vector<ComponentLinks> Links; ///< one for each component
    int IndexOfH = NoIndex;
    int IndexOfOH = NoIndex;
    int IndexOfElectron = NoIndex;
    int WaterEquilibrium = NoIndex;
    int FirstCsComponent = NoIndex; ///< the reference cation of the Cabaniss & Shuman model

    // The records of one type, and the organic ones of one model, stand together.
    IndexRange ComponentRange(ComponentType type) const;
    IndexRange ComponentRange(OrganicModel model) const;
    IndexRange EquilibriumRange(EquilibriumType type) const;
    IndexRange EquilibriumRange(OrganicModel model) const;

    /// NoIndex when no component has exactly this name.
    int FindComponent(std::string_view name) const;
    /// The reference of a model's first equilibrium and the one after it.
    std::array<int, 2> CitationRef(OrganicModel model) const;
    /// Empty for an unknown reference.
    std::string LiteratureText(int ref) const;
};

/// Finds the special records and links the components. The tables must keep the rules of FindBrokenRule.
Database IndexDatabase(RecordTables tables, const HumicParameters& modelParameters);

/// The reason of a failure names the file and the record.
Outcome<Database> ParseDatabase(const DatabaseTexts& texts);
/// Loads the six .DAT files. It takes the folder's FolderLock, so the caller must not hold that.
Outcome<Database> LoadDatabaseFiles(const Path& dataFolder);

} // namespace varnel
