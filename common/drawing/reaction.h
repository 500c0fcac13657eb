#pragma once

#include "common/database/records.h"
#include "common/drawing/notation.h"

#include <span>

namespace varnel {

/// How a substance is written.
enum class Spelling {
    Dissolved,   ///< formula and charge, with "(aq)" for no charge
    Surface,     ///< formula, and the charge unless it is 0
    Phase,       ///< formula and no charge; a final "(s)" or "(g)" in italics
    Label,       ///< the name as it stands, since the digits of an organic site are no counts
    ChargedLabel ///< the same with its charge
};

/// What stands for a substance in the definition of K.
enum class KFactor {
    Activity,        ///< "{ X }"
    Concentration,   ///< "[X]"
    Bare,            ///< "X"
    PartialPressure, ///< "partial pressure of X"
    Unity            ///< "1"
};

struct ReactionTerm {
    std::string Name;
    int Charge = 0;
    double Coefficient = 1; ///< positive on either side
    Spelling Written = Spelling::Dissolved;
    KFactor Factor = KFactor::Activity;
};

/// Reactants ⇆ Species + Products.
struct Reaction {
    std::vector<ReactionTerm> Reactants;
    ReactionTerm Species; ///< what is formed
    std::vector<ReactionTerm> Products;
};

/// The conventions in which the windows differ.
struct ReactionStyle {
    bool BlankBeforePhase; ///< "CO2 (g)" for "CO2(g)"
    KFactor Species;       ///< of a complex, or the partner of a redox couple
    KFactor PurePhase;     ///< of water or a saturation solid that is formed
    KFactor RedoxSolid;    ///< as a reactant
    bool OrganicInMoles;   ///< organic sites and complexes count by concentration, and show no charge
};

inline constexpr ReactionStyle BrowserStyle{true, KFactor::Bare, KFactor::Bare, KFactor::Activity, false};
inline constexpr ReactionStyle LibrarianStyle{true, KFactor::Activity, KFactor::Unity, KFactor::Activity, false};
inline constexpr ReactionStyle ResultStyle{false, KFactor::Activity, KFactor::Unity, KFactor::Bare, true};

/// The reaction of an equilibrium whose composition and partner index `components`. The terms keep the order of the
/// composition, and those that name no component are left out. A caller may change any term afterwards.
Reaction DescribeReaction(const Equilibrium& equilibrium, std::span<const Component> components,
                          const ReactionStyle& style);

/// One substance, without its coefficient.
Notation PrintSubstance(const ReactionTerm& term);
/// The whole reaction on one line.
Notation PrintReaction(const Reaction& reaction);
/// The numerator of K: what is formed.
Notation PrintReactionSide(const Reaction& reaction);
/// The denominator of K: the reactants.
Notation PrintKDefinition(const Reaction& reaction);

} // namespace varnel
