#pragma once

#include "main/results/result_set.h"
#include "tests/support/chemistry/chemistry.h"

// Calculations with the shipped database. These throw when one does not converge.

namespace varnel::test {

Calculation Calculate(const InputDataSet& input);
SharedResult ResultOf(const InputDataSet& input);
/// `ExampleResult("river")`
SharedResult ExampleResult(std::string_view name);

} // namespace varnel::test
