#pragma once

#include "main/data/database.h"

namespace varnel {

/// The redox potential of one unit of pE at 25 °C: ln(10)·RT/F.
inline constexpr double MillivoltsPerPe = 59.159;

enum class InputType {
    NotSpecified = 0, ///< OH only; a value then counts as a total
    FreeConcentration = 1,
    FreeActivity = 2,
    Total = 3,
    PartialPressure = 4,
    // Only in a calculation: a redox chain that is fixed by the free value of one member.
    ChainMemberActivity = 5,
    ChainMemberConcentration = 6,
};

struct ComponentInput {
    long double Value = 0; ///< mol/L, or atm for a gas; 0 is "not given"
    InputType Type = InputType::Total;

    bool operator==(const ComponentInput&) const = default;
};

enum class SolidKind { NotFound = 0, RedoxSolid = 1, SaturationSolid = 2 };

struct CabanissShumanInput {
    double ConcentrationOfC = 0;     ///< mg/L
    double SitesPerMgC = 8e-6;       ///< mol/mg
    double ConcentrationOfSites = 0; ///< mol/L

    /// Both the DOC and the sites per mg C are given. Without either there are no sites, whatever the concentration
    /// of sites says: the input check warns that organic complexation is then not included.
    bool SitesGiven() const { return ConcentrationOfC * SitesPerMgC != 0; }

    bool operator==(const CabanissShumanInput&) const = default;
};

struct HumicInput {
    double DocConcentration = 0; ///< mg/L of C
    double FractionFulvic = 0.5;

    bool operator==(const HumicInput&) const = default;
};

/// The switches and values that hold for the whole sample. They start at the program defaults.
struct SampleConditions {
    std::string Description;
    bool IonicStrengthFixed = false;
    long double FixedIonicStrength = 0; ///< mol/L
    double Criterion = 1.0001;          ///< largest ratio between a given and a calculated total

    bool AdsorptionIncluded = false;
    bool AdsorptionLinked = false; ///< the surface follows the amount of solid
    bool LinkToOneSolid = true;
    SolidKind LinkedSolidKind = SolidKind::SaturationSolid;
    std::string LinkedSolidName;
    double AdsorptionRatio = 0.05;
    std::string AdsorptionSite;

    bool PrecipitationIncluded = false;
    bool RedoxIncluded = false;

    bool OrganicIncluded = false;
    varnel::OrganicModel OrganicModel = OrganicModel::Model7;
    bool Extrapolate = false; ///< Cabaniss & Shuman: from copper to other metals
    CabanissShumanInput CsParameters;
    std::array<HumicInput, 3> HumicInputs; ///< by HumicModelIndex

    /// The model that takes part: None while organic complexation is off or the model code is unknown.
    varnel::OrganicModel ModelInUse() const {
        const bool known = OrganicModel == OrganicModel::CabanissShuman || IsHumicModel(OrganicModel);
        return OrganicIncluded && known ? OrganicModel : OrganicModel::None;
    }

    bool operator==(const SampleConditions&) const = default;
};

/// One water, as the user describes it.
struct InputDataSet : SampleConditions {
    std::vector<ComponentInput> Components; ///< one for each component of the database

    bool operator==(const InputDataSet&) const = default;
};

/// The program defaults: pure water at pH 7 and pE 0.
InputDataSet ProgramDefaults(const Database& database);

} // namespace varnel
