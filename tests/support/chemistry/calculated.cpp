#include "tests/support/chemistry/calculated.h"

#include "main/engine/speciation.h"
#include "tests/support/chemistry/chemistry.h"

namespace varnel::test {

Calculation Calculated(const InputDataSet& input) {
    Calculation calculation;
    CalculationObserver unobserved;
    if (!CalculateSpeciation(ShippedDatabase(), input, calculation, unobserved).Converged())
        throw std::runtime_error("no result for " + input.Description);
    return calculation;
}

SharedResult ResultOf(const InputDataSet& input) {
    return TakeResultSnapshot(ShippedDatabase(), Calculated(input));
}

SharedResult ExampleResult(std::string_view name) {
    return ResultOf(ExampleInput(name));
}

} // namespace varnel::test
