#include "librarian/ui/reaction_pages.h"

#include "common/drawing/notation_view.h"

namespace varnel {
namespace {

std::vector<Component> ComponentsByKeyName(const ManagedTables& tables) {
    std::vector<Component> components;
    components.reserve(tables.Components.size());
    for (const ManagedComponent& component : tables.Components)
        components.push_back(component.Shipped.value_or(component.Current));
    return components;
}

} // namespace

void ShowEquilibriumDefinition(QWidget* parent, const ManagedTables& tables, int row) {
    const Equilibrium& equilibrium = tables.Equilibria[row].Current;
    const bool isShipped = !tables.Equilibria[row].IsAdded();
    std::vector<Component> components = ComponentsByKeyName(tables);
    // What is formed goes by the name that the user gave it.
    if (const int partner = equilibrium.PartnerComponent; isShipped && partner != NoIndex)
        components[partner] = tables.Components[partner].Current;
    Reaction reaction = DescribeReaction(equilibrium, components, LibrarianStyle);
    if (isShipped && equilibrium.Type == EquilibriumType::RedoxCouple)
        reaction.Species.Factor = KFactor::Bare;

    auto* form = new NotationForm("FRMEQDEF", "View equilibrium definition", parent);
    form->SetPage(NotationPage().AddDefinition(reaction));
    form->MoveBesideParent();
    form->ShowModeless();
}

NotationPage ComposedReactionPage(const ManagedTables& tables, const Equilibrium& equilibrium) {
    const bool isEmpty = equilibrium.Composition.empty();
    const bool isGas = equilibrium.Type == EquilibriumType::GasSolution;
    const bool isSolid = equilibrium.Type == EquilibriumType::Solid;
    NotationPage page;
    if (isEmpty && equilibrium.PartnerComponent == NoIndex)
        return page;

    Reaction reaction = DescribeReaction(equilibrium, ComponentsByKeyName(tables), LibrarianStyle);
    ReactionTerm& species = reaction.Species;
    if (isSolid && equilibrium.Charge != 0)
        species = {equilibrium.Name, equilibrium.Charge};
    else if ((isSolid || isGas) && PhaseMarkOf(species.Name).empty())
        species.Name += isGas ? " (g)" : " (s)";
    page.AddLine(PrintReaction(reaction));

    if (isGas && isEmpty)
        page.AddText("Please compose equilibrium...");
    else if ((isGas || isSolid) && equilibrium.Charge != 0)
        page.AddText("Charge is not zero yet...");
    return page;
}

} // namespace varnel
