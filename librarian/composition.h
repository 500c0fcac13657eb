#pragma once

#include "common/text/outcome.h"
#include "librarian/tables.h"

// Building the reaction of an equilibrium that the user adds.

namespace varnel {

/// Fails with "<subject> must lie between ..." for a value beyond one of the database's limits.
Status CheckMagnitude(const std::string& subject, double value, int largest);

/// The rows of the components of one type that are switched on.
std::vector<int> AvailableComponents(const ManagedTables& tables, ComponentType type);
/// Those of them that can be the reduced species of a couple, or the gas of a gas solution equilibrium.
std::vector<int> AvailablePartners(const ManagedTables& tables, ComponentType type);

/// An equilibrium without terms. A redox couple and a gas solution equilibrium need a partner.
Equilibrium StartComposition(const ManagedTables& tables, EquilibriumType type, int partner = NoIndex);
/// Adds to the component's coefficient; a sum of 0 takes the component out.
Status AddTerm(Stoichiometry& terms, const Term& term);
/// AddTerm, after which the proposed name, the charge and the Davies sum are renewed.
Status AddToComposition(const ManagedTables& tables, Equilibrium& equilibrium, const Term& term);
/// Derives both from the charges that the components have now.
void UpdateChargeAndDavies(const ManagedTables& tables, Equilibrium& equilibrium);

/// Fails for a reaction with which the speciation cannot be calculated.
Status CheckReaction(const ManagedTables& tables, const Equilibrium& equilibrium);
/// Fails when the equilibrium is a gas's and another that is switched on has the same gas or the same ligand.
Status CheckGasIsFree(const ManagedTables& tables, const Equilibrium& equilibrium);
/// Fails when the equilibrium is a redox couple and another that is switched on joins the same two components: a
/// calculation would use only one of them.
Status CheckCoupleIsFree(const ManagedTables& tables, const Equilibrium& equilibrium);

} // namespace varnel
