#include "main/output_view/equilibrium_info.h"

namespace varnel {
namespace {

template <typename Row>
const Row* Find(const std::vector<Row>& table, int index) {
    return index >= 0 && index < std::ssize(table) ? &table[index] : nullptr;
}

template <typename Row>
Component AsComponent(const Row& row) {
    return {.Type = row.Type, .Name = row.Name, .Charge = row.Charge};
}

template <typename Row>
std::vector<Component> AsComponents(const std::vector<Row>& table) {
    std::vector<Component> components;
    std::ranges::transform(table, std::back_inserter(components), AsComponent<Row>);
    return components;
}

/// What the reaction of a gas's ligand or a redox species forms, which need not be the species itself.
std::optional<Component> PartnerOf(const ResultSet& result, const ResultSpecies& species) {
    if (const ResultComponent* component = Find(result.Components, species.PartnerComponent))
        return AsComponent(*component);
    const ResultSpecies* partner = Find(result.Species, species.PartnerSpecies);
    if (partner == nullptr)
        return std::nullopt;
    return Component{.Type =
                         partner->Type == SpeciesType::RedoxSolid ? ComponentType::RedoxSolid : ComponentType::Cation,
                     .Name = std::string(NameWithoutFree(*partner)),
                     .Charge = partner->Charge};
}

EquilibriumType KindOfEquilibrium(SpeciesType type) {
    switch (type) {
    case SpeciesType::Hydroxide:
        return EquilibriumType::Water;
    case SpeciesType::GasLigand:
        return EquilibriumType::GasSolution;
    case SpeciesType::Redox:
    case SpeciesType::RedoxSolid:
        return EquilibriumType::RedoxCouple;
    case SpeciesType::CsComplex:
    case SpeciesType::CsExtrapolated:
        return EquilibriumType::Organic;
    case SpeciesType::Adsorbed:
        return EquilibriumType::Adsorption;
    case SpeciesType::Solid:
        return EquilibriumType::Solid;
    default:
        return EquilibriumType::Complex;
    }
}

/// It has no reactants when the result does not tell the whole reaction.
Reaction ReactionOf(const ResultSet& result, const ResultSpecies& species) {
    Equilibrium equilibrium{KindOfEquilibrium(species.Type), species.Name, species.Charge, species.DatabaseTerms};
    std::vector<Component> components = AsComponents(result.DatabaseComponents);
    if (species.Type == SpeciesType::Hydroxide) {
        components = {{.Name = "H", .Charge = 1}, {.Type = ComponentType::Ligand, .Name = "OH", .Charge = -1}};
        equilibrium.Composition = {{0, 1}, {1, 1}};
    } else if (species.Type == SpeciesType::CsExtrapolated || species.Type == SpeciesType::Adsorbed) {
        // Their constants are of formation from the components of the calculation, such as the head of a redox chain.
        components = AsComponents(result.Components);
        equilibrium.Composition = species.Terms;
    } else if (equilibrium.Type == EquilibriumType::GasSolution || equilibrium.Type == EquilibriumType::RedoxCouple) {
        const std::optional<Component> partner = PartnerOf(result, species);
        if (!partner)
            return {};
        equilibrium.PartnerComponent = static_cast<int>(components.size());
        components.push_back(*partner);
    }
    return DescribeReaction(equilibrium, components, ResultStyle);
}

Notation NameOf(const ResultSpecies& species, const Reaction& reaction) {
    switch (species.Type) {
    case SpeciesType::GasLigand: {
        Notation gas = reaction.Species.Name.empty() ? Notation() : PrintSubstance(reaction.Species).Print(" / ");
        return gas.Print(PrintSubstance({std::string(NameWithoutFree(species)), species.Charge}));
    }
    case SpeciesType::Redox:
        return PrintSubstance({species.Name, species.Charge});
    case SpeciesType::RedoxSolid:
        return PrintSubstance({.Name = species.Name, .Written = Spelling::Phase});
    default:
        return PrintSubstance(reaction.Species);
    }
}

NotationPage MakePage(const Notation& name, const Reaction& reaction, EquilibriumType type) {
    NotationPage page;
    page.AddLine(Notation("Information about ").Print(name));
    if (reaction.Reactants.empty())
        return page;
    page.AddRule().AddDefinition(reaction, "Definition of K:");
    if (type == EquilibriumType::Solid)
        page.AddText("Activity of solids is 1 by definition");
    if (type == EquilibriumType::Water)
        page.AddText("Activity of water is 1 by definition");
    return page;
}

} // namespace

NotationPage DescribeResultSpecies(const ResultSet& result, const ResultSpecies& species) {
    const Reaction reaction = ReactionOf(result, species);
    return MakePage(NameOf(species, reaction), reaction, KindOfEquilibrium(species.Type))
        .AddConstant(static_cast<double>(species.DbLogK), result.LiteratureText(species.LitRef));
}

NotationPage DescribeSaturationSolid(const ResultSet& result, const ResultSaturationSolid& solid) {
    const Equilibrium equilibrium{EquilibriumType::Solid, solid.Name, 0, solid.DatabaseTerms};
    const Reaction reaction = DescribeReaction(equilibrium, AsComponents(result.DatabaseComponents), ResultStyle);
    return MakePage(PrintSubstance(reaction.Species), reaction, equilibrium.Type)
        .AddConstant(solid.LogK, solid.Literature);
}

void EquilibriumInfo::ShowResultSpeciesInfo(int species) {
    if (const ResultSpecies* row = Find(result_.Species, species))
        Show(DescribeResultSpecies(result_, *row));
}

void EquilibriumInfo::ShowSaturationSolidInfo(int solid) {
    if (const ResultSaturationSolid* row = Find(result_.SaturationSolids, solid))
        Show(DescribeSaturationSolid(result_, *row));
}

void EquilibriumInfo::Show(NotationPage page) {
    if (!IsOpen()) {
        form_ = new NotationForm("FRMEQDEFOUTP", "Information about equilibrium reaction", home_);
        form_->MoveTo(*owner_);
    }
    form_->SetPage(std::move(page));
    form_->ShowModeless();
}

void EquilibriumInfo::SetOwner(QWidget* owner) {
    owner_ = owner;
    if (IsOpen())
        form_->MoveTo(*owner);
}

} // namespace varnel
