#pragma once

#include "main/data/input_data_set.h"
#include "main/engine/species_type.h"

// The tables of one calculation. Concentrations are in mol/L and logarithms are decimal.

namespace varnel {

/// Hydrogen is always the first component and the first species.
inline constexpr int HIndex = 0;

/// A quantity whose free concentration is given or solved for.
struct CalcComponent {
    ComponentType Type = ComponentType::Cation;
    std::string Name;
    int Charge = 0;
    double MolWeight = 0;
    long double InputValue = 0;
    varnel::InputType InputType = InputType::Total;
    int DbComponent = NoIndex; ///< for a redox chain, its head
    int ChainMember = NoIndex; ///< the database component whose free value fixes a redox chain
    long double GivenTotal = 0;
    long double FreeConc = 0;

    // Where the component is, per litre of the whole water.
    long double DissolvedVol = 0;
    long double AdsorbedVol = 0;
    long double SolidVol = 0;
    PerAcid<long double> Donnan{};      ///< in the acid's Donnan layer
    PerAcid<long double> OrganicPart{}; ///< bound to the acid's sites
    long double OrganicTotal = 0;
    long double CalcTotal = 0;
};

/// A form that components take.
struct CalcSpecies {
    SpeciesType Type = SpeciesType::Free;
    std::string Name;
    int Charge = 0;
    Stoichiometry Terms; ///< in calculation components
    int DaviesCoef = 0;  ///< CondLogK = LogK + DaviesCoef × DaviesFactor
    int DbDavies = 0;
    long double LogK = 0; ///< of formation from the calculation components, at zero ionic strength
    long double CondLogK = 0;
    long double DbLogK = 0; ///< as the database writes the reaction
    int LitRef = NoIndex;
    int DbComponent = NoIndex;   ///< the database component whose free form this is
    int DbEquilibrium = NoIndex; ///< the equilibrium that it is made from or, for a free form, that defines it
    long double Conc = 0;
    PerAcid<long double> DonnanConc{};
    int OrgLink1 = NoIndex; ///< of a humic complex: the species of the metal hydroxide that is bound
    int OrgLink2 = NoIndex; ///< of a humic complex: the species that stands for the metal
};

/// What became of a database component.
struct ComponentUse {
    bool Included = false;
    int Component = NoIndex; ///< its calculation component, unless it is expressed through others
    int Species = NoIndex;   ///< its free species
};

/// The state of one acid of Model 5, 6 or 7.
struct AcidState {
    double AcidAmount = 0;   ///< g/L
    double HumicCharge = 0;  ///< eq/g
    double DonnanFactor = 0; ///< enrichment of a singly charged counter-ion in the layer
    double DonnanVolume = 0; ///< L/L

    // Where its sites are. Components, empty sites and protonated sites each follow the order of the model's sites.
    int FirstSiteComponent = NoIndex;
    int FirstSiteSpecies = NoIndex;
    int FirstProtonSpecies = NoIndex;
    std::vector<int> MetalBlocks; ///< for each metal or metal hydroxide that it binds, the first of its species

    bool Present() const { return FirstSiteComponent != NoIndex; }
};

struct Calculation {
    InputDataSet Input; ///< what was set up
    std::vector<CalcComponent> Components;
    std::vector<CalcSpecies> Species;
    std::vector<ComponentUse> Uses; ///< one for each database component
    std::vector<int> SpeciesIndex;  ///< for each database equilibrium, its species or NoIndex

    /// Protons that the given redox species and hydroxide take from hydrogen's total.
    long double RedoxProtonExcess = 0;
    bool ProtonTotalGiven = false;
    std::string ExtrapolationInfo; ///< how the Cabaniss & Shuman constants were extrapolated

    int IterationCount = 0;
    long double IonicStrength = 0;           ///< the value that the activities follow
    long double CalculatedIonicStrength = 0; ///< from the species, also where the input fixes the other
    long double DaviesFactor = 0;            ///< log activity coefficient of a singly charged ion
    double CationChargeSum = 0;
    double AnionChargeSum = 0;
    double SolutionVolume = 1; ///< litres outside the Donnan layers
    PerAcid<AcidState> Acids;
};

/// γ(z) × c with the Davies coefficient of the species' charge; a bound species' concentration.
long double GetSpeciesActivity(const Calculation& calculation, int species);

/// The component's name; for a redox chain the names of all its members, joined by " / ".
std::string GetCalcComponentDisplayName(const Database& database, const Calculation& calculation, int component);

} // namespace varnel
