#pragma once

#include "main/data/database.h"

namespace varnel {

/// A line of the browser's list.
struct BrowserLine {
    std::string Text;
    int Equilibrium = NoIndex; ///< the one that the line names
};
using BrowserLines = std::vector<BrowserLine>;

/// Cabaniss & Shuman or one of the humic models. Organic records of any other model are not shown.
bool HasKnownModel(OrganicModel model);

/// The name of a record with " (Model 5)" or the like, where it belongs to one of those models.
std::string NameWithModel(const std::string& name, OrganicModel model);

/// The component's properties, and the equilibria that hold it or have it as their partner.
BrowserLines ListComponentProperties(const Database& database, int component);
BrowserLines ListEquilibriaOfType(const Database& database, EquilibriumType type);
BrowserLines ListEquilibriaOfReference(const Database& database, int reference);

} // namespace varnel
