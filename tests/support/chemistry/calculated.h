#pragma once

#include "main/results/result_set.h"

// Waters calculated with the shipped database. These throw unless the calculation converges.

namespace varnel::test {

Calculation Calculated(const InputDataSet& input);
SharedResult ResultOf(const InputDataSet& input);
/// `ExampleResult("river")`
SharedResult ExampleResult(std::string_view name);

} // namespace varnel::test
