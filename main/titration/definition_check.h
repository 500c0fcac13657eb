#pragma once

#include "main/titration/definition.h"

namespace varnel {

/// Fails for a coefficient of 0, and for one beyond 16 bits.
Status CheckCoefficient(int coefficient);

/// Fails unless the second component can make up for the charge of the first.
Status CheckReplacement(const Database& database, const std::vector<TitrIndepVar>& variables);

/// Says why a titration cannot be run, or would not do what its labels claim. The recorded variables, and the second
/// variable of a double titration, need not be there yet.
Status CheckDefinition(const Database& database, const TitrationDefinition& definition, const InputDataSet& start);

} // namespace varnel
