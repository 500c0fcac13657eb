#include "tests/support/results/example_result.h"

#include "main/engine/speciation.h"

#include <stdexcept>

namespace varnel::test {

Calculation Calculate(const InputDataSet& input) {
    Calculation calculation;
    CalculationObserver observer;
    if (!CalculateSpeciation(ShippedDatabase(), input, calculation, observer).Converged())
        throw std::runtime_error("no result for " + input.Description);
    return calculation;
}

SharedResult ResultOf(const InputDataSet& input) {
    return TakeResultSnapshot(ShippedDatabase(), Calculate(input));
}

SharedResult ExampleResult(std::string_view name) {
    return ResultOf(ExampleInput(name));
}

} // namespace varnel::test
