#include "common/drawing/reaction.h"

#include "common/text/number_text.h"
#include "common/text/strings.h"

#include <cmath>

namespace varnel {
namespace {

constexpr std::string_view Plus = "  +  ";
constexpr std::string_view Times = "  x  ";

ReactionTerm PhaseTerm(std::string_view name, KFactor factor, const ReactionStyle& style) {
    ReactionTerm term{.Name = std::string(name), .Written = Spelling::Phase, .Factor = factor};
    if (const std::string_view mark = PhaseMarkOf(name); style.BlankBeforePhase && !mark.empty())
        term.Name = std::string(Trim(name.substr(0, name.size() - mark.size()))) + " " + std::string(mark);
    return term;
}

ReactionTerm OrganicTerm(const std::string& name, int charge, KFactor factor, const ReactionStyle& style) {
    if (style.OrganicInMoles)
        return {name, charge, 1, Spelling::Label, KFactor::Concentration};
    return {name, charge, 1, Spelling::ChargedLabel, factor};
}

ReactionTerm ComponentTerm(const Component& component, const ReactionStyle& style) {
    switch (component.Type) {
    case ComponentType::AdsorptionSite:
        return {component.Name, component.Charge, 1, Spelling::Surface};
    case ComponentType::RedoxSolid:
        return PhaseTerm(component.Name, style.RedoxSolid, style);
    case ComponentType::Gas:
        return PhaseTerm(component.Name, KFactor::Activity, style);
    case ComponentType::OrganicSite:
        return OrganicTerm(component.Name, component.Charge, KFactor::Activity, style);
    default:
        return {component.Name, component.Charge};
    }
}

const Component* Find(std::span<const Component> components, int index) {
    return index >= 0 && index < std::ssize(components) ? &components[index] : nullptr;
}

ReactionTerm SpeciesTerm(const Equilibrium& equilibrium, const Component* partner, const ReactionStyle& style) {
    switch (equilibrium.Type) {
    case EquilibriumType::Water:
        return PhaseTerm("H2O", style.PurePhase, style);
    case EquilibriumType::Adsorption:
        return {equilibrium.Name, equilibrium.Charge, 1, Spelling::Surface, style.Species};
    case EquilibriumType::RedoxCouple: {
        ReactionTerm term =
            partner != nullptr ? ComponentTerm(*partner, style) : ReactionTerm{.Written = Spelling::Label};
        term.Coefficient = equilibrium.StoichCf > 0 ? equilibrium.StoichCf : 1;
        term.Factor = style.Species;
        return term;
    }
    case EquilibriumType::GasSolution:
        return PhaseTerm(partner != nullptr ? partner->Name : equilibrium.Name, KFactor::PartialPressure, style);
    case EquilibriumType::Solid:
        return PhaseTerm(equilibrium.Name, style.PurePhase, style);
    case EquilibriumType::Organic:
        return OrganicTerm(equilibrium.Name, equilibrium.Charge, style.Species, style);
    default:
        return {equilibrium.Name, equilibrium.Charge, 1, Spelling::Dissolved, style.Species};
    }
}

Notation WithCoefficient(const ReactionTerm& term) {
    return Notation(term.Coefficient == 1 ? "" : NumberWithLeadingZero(term.Coefficient) + " ")
        .Print(PrintSubstance(term));
}

Notation WithoutExponent(ReactionTerm term) {
    switch (term.Factor) {
    case KFactor::Activity:
        // Within braces a neutral site needs no "(aq)".
        if (term.Written == Spelling::ChargedLabel && term.Charge == 0)
            term.Written = Spelling::Label;
        return Notation("{ ").Print(PrintSubstance(term)).Print(" }");
    case KFactor::Concentration:
        return Notation("[").Print(PrintSubstance(term)).Print("]");
    case KFactor::PartialPressure:
        return Notation("partial pressure of ").Print(PrintSubstance(term));
    case KFactor::Unity:
        return Notation("1");
    default:
        return PrintSubstance(term);
    }
}

Notation AsFactor(ReactionTerm term) {
    if (term.Coefficient == 1)
        return WithoutExponent(term);
    // An exponent right behind a charge would be read as part of it.
    if (term.Factor == KFactor::Bare && term.Written != Spelling::Phase)
        term.Factor = KFactor::Activity;
    return WithoutExponent(term).PrintSuperscript(NumberWithLeadingZero(term.Coefficient));
}

template <typename Printer>
Notation Joined(const std::vector<ReactionTerm>& terms, std::string_view separator, Printer print) {
    Notation line;
    for (const ReactionTerm& term : terms)
        line.Print(&term == terms.data() ? "" : separator).Print(print(term));
    return line;
}

std::vector<ReactionTerm> RightSide(const Reaction& reaction) {
    std::vector<ReactionTerm> terms{reaction.Species};
    terms.insert(terms.end(), reaction.Products.begin(), reaction.Products.end());
    return terms;
}

} // namespace

Reaction DescribeReaction(const Equilibrium& equilibrium, std::span<const Component> components,
                          const ReactionStyle& style) {
    Reaction reaction{.Species = SpeciesTerm(equilibrium, Find(components, equilibrium.PartnerComponent), style)};
    for (const Term& part : equilibrium.Composition) {
        const Component* component = Find(components, part.Component);
        if (component == nullptr || part.Coefficient == 0)
            continue;
        ReactionTerm term = ComponentTerm(*component, style);
        term.Coefficient = std::fabs(part.Coefficient);
        (part.Coefficient > 0 ? reaction.Reactants : reaction.Products).push_back(std::move(term));
    }
    return reaction;
}

Notation PrintSubstance(const ReactionTerm& term) {
    Notation name;
    if (term.Written == Spelling::Label || term.Written == Spelling::ChargedLabel)
        name.Print(term.Name);
    else
        name.PrintFormulaWithPhase(term.Name);

    const bool hasPhase = !PhaseMarkOf(term.Name).empty();
    const bool always = term.Written == Spelling::ChargedLabel || (term.Written == Spelling::Dissolved && !hasPhase);
    const bool never = term.Written == Spelling::Phase || term.Written == Spelling::Label;
    if (always || (!never && term.Charge != 0))
        name.PrintCharge(term.Charge);
    return name;
}

Notation PrintReaction(const Reaction& reaction) {
    return Joined(reaction.Reactants, Plus, WithCoefficient)
        .DrawEquilibriumArrow()
        .Print(Joined(RightSide(reaction), Plus, WithCoefficient));
}

Notation PrintReactionSide(const Reaction& reaction) {
    return Joined(RightSide(reaction), Times, AsFactor);
}

Notation PrintKDefinition(const Reaction& reaction) {
    return Joined(reaction.Reactants, Times, AsFactor);
}

} // namespace varnel
