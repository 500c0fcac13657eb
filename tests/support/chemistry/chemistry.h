#pragma once

#include "main/data/input_data_set.h"

// The shipped database and the example waters, read from the source tree. These throw when they fail.

namespace varnel::test {

/// The bytes of the six .RAW files.
const DatabaseTexts& ShippedTexts();
/// Read once. For a variant, change a copy of its RecordTables and give that to IndexDatabase.
const Database& ShippedDatabase();

/// The names of the waters in examples/, without ".inp", sorted.
std::vector<std::string> ExampleNames();
Path ExampleFile(std::string_view name);
/// `ExampleInput("river")`
InputDataSet ExampleInput(std::string_view name, const Database& database = ShippedDatabase());

int ComponentIndex(std::string_view name, const Database& database = ShippedDatabase());
int EquilibriumIndex(std::string_view name, EquilibriumType type, const Database& database = ShippedDatabase());

/// Keeps the component's input type: by default a total, but an activity for H and e and a pressure for a gas.
void SetComponent(InputDataSet& input, std::string_view name, long double value,
                  const Database& database = ShippedDatabase());
void SetComponent(InputDataSet& input, std::string_view name, long double value, InputType type,
                  const Database& database = ShippedDatabase());

} // namespace varnel::test
