#pragma once

#include "main/engine/calculation.h"

#include <optional>

namespace varnel {

enum class TitrProperty {
    // Of a species.
    Concentration,
    Activity,
    SaturationIndex,
    ConditionalK,
    // Of a component.
    Dissolved,
    FulvicBound,
    HumicBound,
    Organic,
    Adsorbed,
    Precipitated,
    Total,
    // Of the whole solution.
    IonicStrength,
    NegativeCharge,
    PositiveCharge,
    FulvicDonnanVolume,
    HumicDonnanVolume,
    WaterVolume,
    FulvicCharge,
    HumicCharge,
};

/// A species or a component in terms of the database, because its row in the calculation may differ from run to run.
/// An organic species, of which the database has no record of its own, goes by its name alone.
struct TitrSubject {
    std::string Name;          ///< as lists and labels show it
    int Component = NoIndex;   ///< a component, or the one whose free form the species is
    int Equilibrium = NoIndex; ///< that forms the species
};

/// A quantity that is recorded after every run.
struct TitrDepVar {
    TitrProperty Property = TitrProperty::IonicStrength;
    TitrSubject Subject; ///< empty for a property of the whole solution
};

/// A subject that the user can choose, with the properties that it has.
struct RecordableSubject {
    TitrSubject Subject;
    std::vector<TitrProperty> Properties;
};

/// The species of a set-up. With precipitation off, the solids that its components could form come after them.
std::vector<RecordableSubject> RecordableSpecies(const Database& database, const Calculation& calculation);
/// The cations and ligands of a set-up.
std::vector<RecordableSubject> RecordableComponents(const Database& database, const Calculation& calculation);

/// Gives the recorded components their names in this set-up. Switching redox on or off changes what one stands for: a
/// whole chain, or only its head.
void RenameComponents(const Database& database, const Calculation& calculation, std::vector<TitrDepVar>& variables);

/// The species' name with its charge, which a solid and a neutral humic site go without.
std::string SpeciesListName(const CalcSpecies& species);
std::string GetTitrDepVarName(const TitrDepVar& variable);

/// The variable's value in a converged calculation; nothing when that does not hold its subject.
std::optional<double> RecordedValue(const Database& database, const Calculation& calculation,
                                    const TitrDepVar& variable);

} // namespace varnel
