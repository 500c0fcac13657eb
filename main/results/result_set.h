#pragma once

#include "main/engine/calculation.h"

#include <map>
#include <memory>

// All that is shown, printed or exported of one calculation, whether it is fresh or read from a file. Amounts are in
// mol/L. Hydrogen is always component HIndex, and every index names a row of its table unless it is NoIndex.

namespace varnel {

struct ResultComponent {
    ComponentType Type = ComponentType::Cation;
    std::string Name;
    std::string DisplayName; ///< for a redox chain all its members; for a gas, with redox off, its ligand
    int Charge = 0;
    double MolWeight = 0; ///< g/mol, of what DisplayName names first; NaN when a file's reader cannot find it
    long double InputValue = 0;
    varnel::InputType InputType = InputType::Total;
    long double GivenTotal = 0;
    long double FreeConc = 0;

    long double Dissolved = 0;
    long double Adsorbed = 0;
    long double Solid = 0;
    PerAcid<long double> Donnan{};
    PerAcid<long double> OrganicPart{};
    long double OrganicTotal = 0;
    long double CalcTotal = 0;
};

struct ResultSpecies { // NOLINT(clang-analyzer-optin.performance.Padding): ordered for the reader
    SpeciesType Type = SpeciesType::Free;
    std::string Name;
    int Charge = 0;
    Stoichiometry Terms; ///< in ResultSet::Components
    /// The reaction as the database writes it, in ResultSet::DatabaseComponents. Empty where the database has none
    /// (hydroxide, sites, extrapolated complexes) and in files of format version 1.
    Stoichiometry DatabaseTerms;
    int DbDavies = 0;
    long double LogK = 0;
    long double CondLogK = 0;
    long double DbLogK = 0;
    int LitRef = NoIndex; ///< for ResultSet::LiteratureText
    long double Conc = 0; ///< per litre of solution outside the Donnan layers
    long double Activity = 0;
    PerAcid<long double> DonnanConc{};
    int OrgLink1 = NoIndex;

    // For a gas's ligand and a redox species, the product of its reaction: either a component or a species.
    int PartnerComponent = NoIndex;
    int PartnerSpecies = NoIndex;
};

struct ResultGeneral {
    int Iterations = 0;
    double CationCharge = 0; ///< eq/L
    double AnionCharge = 0;  ///< eq/L, not negative
    double SolutionVolume = 1;
    double DaviesF = 0; ///< log activity coefficient of a singly charged ion
    PerAcid<AcidState> Acids;
};

/// The conditions that were calculated, with what the calculation made of them.
struct ResultInput : SampleConditions {
    bool ProtonTotalGiven = false;                    ///< the pH was calculated
    long double CalculatedIonicStrength = 0;          ///< also where the input fixes the one that the activities follow
    std::array<int, 2> CitationRef{NoIndex, NoIndex}; ///< of the organic model in use
    int FirstCsComponent = NoIndex;                   ///< a row of the database that the result was made with
    std::string ExtrapolationInfo;
};

/// A solid that could form, while precipitation is off.
struct ResultSaturationSolid {
    std::string Name;
    double SaturationIndex = 0;
    double LogK = 0;
    double CondLogK = 0;
    std::string Literature;
    Stoichiometry DatabaseTerms; ///< in ResultSet::DatabaseComponents; empty in files before format version 3
};

/// A dissolved ligand with the pressure of its gas that would be in equilibrium with it.
struct ResultGasLigand {
    std::string Name;       ///< "CO2(g) / CO3 2-"
    double GasPressure = 0; ///< atm
    double FreeLigand = 0;
    double LogK = 0;
    double CondLogK = 0;
    std::string Literature;
};

struct ResultInputValue {
    std::string Name;
    ComponentType Type = ComponentType::Cation;
    double Value = 0;
    double MolWeight = 0;
    varnel::InputType InputType = InputType::Total;
};

struct ResultDatabaseComponent {
    std::string Name;
    int Charge = 0;
    ComponentType Type = ComponentType::Cation;
};

struct ResultSet {
    std::vector<ResultComponent> Components;
    std::vector<ResultSpecies> Species;
    ResultGeneral General;
    ResultInput Input;
    std::vector<ResultSaturationSolid> SaturationSolids;
    std::vector<ResultGasLigand> GasLigands;
    std::vector<ResultInputValue> InputValues;
    std::vector<ResultDatabaseComponent> DatabaseComponents;
    std::map<int, std::string> Literature; ///< the references that are cited
    int LiteratureCount = 0;               ///< how many the database had

    /// Empty for an unknown reference.
    std::string LiteratureText(int ref) const;
};

/// A result never changes, so windows and jobs on any thread can share it.
using SharedResult = std::shared_ptr<const ResultSet>;

/// The result of a calculation that converged. It refers to neither argument afterwards.
SharedResult TakeResultSnapshot(const Database& database, const Calculation& calculation);

/// The component or site whose free form a species is: "CO3" for "free CO3". Other names stay as they are.
std::string_view NameWithoutFree(const ResultSpecies& species);

} // namespace varnel
