#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The records of the chemical database. In memory every table is indexed from 0; the files count from 1.

namespace varnel {

/// An index that names nothing.
inline constexpr int NoIndex = -1;

inline constexpr std::size_t ComponentNameLength = 39;
inline constexpr std::size_t EquilibriumNameLength = 99;

enum class ComponentType {
    Cation = 1,
    Electron = 2,
    Ligand = 3,
    AdsorptionSite = 4,
    RedoxSolid = 5,
    Gas = 6,
    OrganicSite = 7,
};

enum class EquilibriumType {
    Water = 1,
    Complex = 2,
    Adsorption = 3,
    RedoxCouple = 4,
    GasSolution = 5,
    Solid = 6,
    Organic = 7,
};

/// Such an equilibrium ties its components to one more, its partner.
constexpr bool HasPartner(EquilibriumType type) {
    return type == EquilibriumType::RedoxCouple || type == EquilibriumType::GasSolution;
}

enum class OrganicModel { None = 0, CabanissShuman = 1, Model5 = 2, Model6 = 3, Model7 = 4 };

/// Models 5, 6 and 7, which describe organic matter as a fulvic and a humic acid.
inline constexpr std::array HumicModels{OrganicModel::Model5, OrganicModel::Model6, OrganicModel::Model7};

constexpr bool IsHumicModel(OrganicModel model) {
    return model >= OrganicModel::Model5 && model <= OrganicModel::Model7;
}

/// The position of a humic model in HumicModels, and in every table that has an entry for each.
constexpr std::size_t HumicModelIndex(OrganicModel model) {
    return static_cast<std::size_t>(model) - static_cast<std::size_t>(OrganicModel::Model5);
}

/// 5, 6 or 7.
constexpr int HumicModelNumber(OrganicModel model) {
    return 5 + static_cast<int>(HumicModelIndex(model));
}

/// Indexes a PerAcid.
enum Acid : std::size_t { Fulvic, Humic };
inline constexpr std::array Acids{Fulvic, Humic};
template <typename T>
using PerAcid = std::array<T, 2>;

/// So many of one component. A negative coefficient is a product of the formation reaction.
struct Term {
    int Component = NoIndex;
    int Coefficient = 0;

    bool operator==(const Term&) const = default;
};

/// The non-zero terms of a formula, in ascending order of component.
using Stoichiometry = std::vector<Term>;

inline int CoefficientOf(const Stoichiometry& terms, int component) {
    for (const Term& term : terms)
        if (term.Component == component)
            return term.Coefficient;
    return 0;
}

struct Component {
    ComponentType Type = ComponentType::Cation;
    OrganicModel OrgModel = OrganicModel::None; ///< of an organic site
    std::string Name;
    int Charge = 0;
    double MolWeight = 0; ///< g/mol

    bool operator==(const Component&) const = default;
};

/// "; Model 7": how the database manager tells the sites of the humic models apart; nothing for other components.
inline std::string OrganicModelSuffix(const Component& component) {
    if (component.Type != ComponentType::OrganicSite || !IsHumicModel(component.OrgModel))
        return {};
    return "; Model " + std::to_string(HumicModelNumber(component.OrgModel));
}

/// Whether the user's files name this component: by its name or, for a site of a humic model, by that with the model.
inline bool NamesComponent(std::string_view name, const Component& component) {
    if (name == component.Name)
        return true;
    const std::string suffix = OrganicModelSuffix(component);
    return !suffix.empty() && name.size() == component.Name.size() + suffix.size() &&
           name.starts_with(component.Name) && name.ends_with(suffix);
}

struct Equilibrium {
    EquilibriumType Type = EquilibriumType::Complex;
    std::string Name;
    int Charge = 0;
    Stoichiometry Composition;
    int Davies = 0;                 ///< Σ ν·z² over the composition, less the product's z²
    double LogK = 0;                ///< of formation, at 25 °C and zero ionic strength
    int Ref = NoIndex;              ///< literature reference
    int PartnerComponent = NoIndex; ///< the other side of a redox couple, or the gas
    double StoichCf = 0;            ///< the partner's coefficient
    OrganicModel Model = OrganicModel::None;
    double Extra1 = 0; ///< ΔLK1 of Model 6
    double Extra2 = 0; ///< ΔLK2 of Models 6 and 7

    bool operator==(const Equilibrium&) const = default;
};

/// The three tables that refer to each other.
struct RecordTables {
    std::vector<Component> Components;
    std::vector<Equilibrium> Equilibria;
    std::vector<std::string> LiteratureRefs;

    bool operator==(const RecordTables&) const = default;
};

/// What Model 5, 6 or 7 knows of one acid.
struct AcidParameters {
    double PkA = 0;                ///< median pK of the type A (carboxylic) sites
    double SpreadA = 0;            ///< ΔpKA
    double PkB = 0;                ///< median pK of the type B (phenolic) sites
    double SpreadB = 0;            ///< ΔpKB
    double BidentateFraction = 0;  ///< of the proton sites
    double TridentateFraction = 0; ///< of the proton sites; Model 5 has none
    double SitesA = 0;             ///< mol/g
    double SitesB = 0;             ///< mol/g
    double ElectrostaticP = 0;
    double Radius = 0;             ///< m
    double MolWeight = 0;          ///< g/mol
    double DonnanChargeWeight = 0; ///< g/eq
    double MaxDonnanVolume = 0;    ///< L/L
};

/// By HumicModelIndex.
using HumicParameters = std::array<PerAcid<AcidParameters>, HumicModels.size()>;

} // namespace varnel
