#pragma once

#include "main/data/input_data_set.h"
#include "main/titration/recorded_variable.h"
#include "main/titration/series.h"

namespace varnel {

enum class TitrType {
    Single,
    Double,       ///< the second variable runs through its series for every value of the first
    Replace,      ///< the second component makes up for the charge of the first
    ChemCorrect,  ///< the constituents of a compound rise together
    VolumeChange, ///< a solution of a compound is added
};

enum class IndepKind { Component, Pe, IonicStrength, LogK, Doc, FulvicFraction, SitesPerMgC, Volume };

/// A quantity of the input that changes from run to run. One that follows the first variable uses no more of its
/// series than the initial value.
struct TitrIndepVar : Series {
    IndepKind Kind = IndepKind::Component;
    int Index = NoIndex; ///< the component or, for a log K, the equilibrium
    varnel::InputType InputType = InputType::Total;
    OrganicModel Model = OrganicModel::None; ///< of an organic parameter
    int Coefficient = 1;                     ///< in the added compound; in a replacement, the size of the charge
};

/// What a titration does to its starting solution, and what it records.
struct TitrationDefinition {
    TitrType Type = TitrType::Single;
    std::vector<TitrIndepVar> IndepVars; ///< the stepped ones first, then those that follow
    std::vector<TitrDepVar> DepVars;
    double TitrantConcentration = 0; ///< mol/L of the compound

    /// How many of IndepVars run through a series of their own.
    std::size_t SteppedCount() const { return Type == TitrType::Double ? IndepVars.size() : 1; }
};

/// Components with their coefficients, in the order in which the user wrote them. One may occur more than once.
using Compound = std::vector<Term>;

/// A total concentration for each component of the compound, with the sum of its coefficients.
std::vector<TitrIndepVar> Constituents(const Compound& compound);

/// Hydroxide's value is always a total, whatever its type says.
bool IsGivenAsTotal(const Database& database, const InputDataSet& input, int component);

/// Only a pE, a log K and hydrogen's total, which is an excess of acid over base, can be below zero.
bool MayBeNegative(const Database& database, const TitrIndepVar& variable);

std::string GetTitrIndepVarName(const Database& database, const TitrIndepVar& variable);

} // namespace varnel
