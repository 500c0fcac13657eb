#pragma once

#include "main/engine/calculation.h"
#include "main/engine/numerics.h"

#include <utility>

// The working state of one run of the iteration. The concentrations themselves are kept in the calculation's tables.

namespace varnel::engine {

/// The criterion that every calculation meets first, before it is tightened to the input's.
inline constexpr double FirstCriterion = 1.0001;
/// Hydrogen's own update waits until every other balance is this close.
inline constexpr float ProtonWaitsUntil = 1.0001f;

/// The part of a mass balance in which a species counts.
enum class Phase { Dissolved, Adsorbed, Solid, Organic, OnFulvic, OnHumic, None };

/// Σ |ν|·c of one component, phase by phase.
struct PhaseSums {
    std::array<long double, static_cast<std::size_t>(Phase::None) + 1> InPhase{};
    PerAcid<long double> Donnan{};
    long double Total = 0; ///< per litre of the whole water

    long double& operator[](Phase phase) { return InPhase[static_cast<std::size_t>(phase)]; }
    long double operator[](Phase phase) const { return InPhase[static_cast<std::size_t>(phase)]; }
};

/// Notices when a value that is being adjusted turns round, which calls for more damping.
class Oscillation {
public:
    /// Whether this change goes the other way than the one before.
    bool Reverses(long double change) {
        const int previous = std::exchange(direction_, (change > 0) - (change < 0));
        return previous * direction_ < 0;
    }

    /// The new value, weighed against Damping times the old one.
    long double Damped(long double old, long double fresh) const { return (fresh + Damping * old) / (1 + Damping); }

    long double Damping = 0;

private:
    int direction_ = 0;
};

/// A component with a given total, whose free concentration is solved for.
struct Unknown {
    int Component = NoIndex;
    bool MovedBySolid = false; ///< a solid's change has set its free concentration
};

struct PresentSolid {
    int Species = NoIndex;
    int NegativeSteps = 0; ///< for how many Newton steps in a row its amount should have become negative
};

struct SpeciesConstant {
    Phase CountsIn = Phase::None;
    long double Intrinsic = 1;   ///< 10^LogK
    long double Conditional = 1; ///< 10^CondLogK
};

/// Where hydrogen's own update last left [H], and the protons given and taken then.
struct ProtonMove {
    bool Known = false;
    long double LnH = 0;
    long double LnDonors = 0;
    long double LnAcceptors = 0;
};

struct ComponentStep {
    int Exponent = 1; ///< the largest power in which the component enters a complex
    Oscillation Swing;
};

struct AcidCharge {
    bool Started = false;
    Oscillation Swing;
};

// NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): one per calculation, so grouped by meaning
struct Iteration {
    /// Takes the totals and constants from the tables as they are now, and gives every unknown a starting value.
    Iteration(const Database& database, Calculation& calculation);

    const Database& Db;
    Calculation& Tables;
    OrganicModel Model;

    std::vector<int> MassActionSpecies; ///< all but the solids and the species of a humic model
    std::vector<int> DissolvedSpecies;
    std::vector<int> Solids;
    std::vector<SpeciesConstant> Constants; ///< one for each species

    std::vector<Unknown> Unknowns;       ///< without the sites of a humic model, which have a step of their own
    std::vector<int> UnknownOfComponent; ///< NoIndex for the others
    std::vector<PresentSolid> PresentSolids;
    int LastAddedSolid = NoIndex;

    /// One for each component. Hydrogen's holds only the species that have a proton to give.
    std::vector<PhaseSums> Sums;
    /// The species that lack protons, such as hydroxide.
    PhaseSums ProtonAcceptors;

    bool RedoxWithProtonTotal = false;
    double TargetCriterion = FirstCriterion;
    double CurrentCriterion = FirstCriterion;
    bool Converged = false; ///< the mass balances close within CurrentCriterion
    bool Settled = false;   ///< nothing else changed by more than the criterion in this iteration
    bool Overflowed = false;
    double WorstRatio = 1;
    double PreviousWorstRatio = 1;
    double WorstRatioOther = 1; ///< of the balances but hydrogen's
    int WorstComponent = HIndex;

    std::vector<ComponentStep> Steps; ///< one for each component
    Oscillation IonicSwing;
    ProtonMove LastProtonMove;
    PerAcid<AcidCharge> Charges;
    float StagnationCount = 0;
    int NewtonGrace = 0; ///< iterations for which the Newton step is taken even if it stagnates

    long double& FreeConc(int component) const { return Tables.Components[component].FreeConc; }
    bool IsTotal(int component) const { return Tables.Components[component].InputType == InputType::Total; }
    const PhaseSums& ProtonDonors() const { return Sums[HIndex]; }

    /// What the component's mass balance must add up to.
    long double TargetTotal(int component) const {
        return Tables.Components[component].GivenTotal - (component == HIndex ? Tables.RedoxProtonExcess : 0);
    }
};

/// Drops every value that an iteration has left in the tables.
void ForgetStartingValues(Calculation& calculation);

} // namespace varnel::engine
