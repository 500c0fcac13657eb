#include "main/titration/series.h"

#include <algorithm>
#include <cmath>

namespace varnel {
namespace {

/// A run that misses the final value by less than this part of a step has reached it.
constexpr double StepTolerance = 1e-6;

Status CheckFactor(const Series& series) {
    if (series.InitialValue <= 0 || series.FinalValue <= 0)
        return Failure{"To multiply by a number, both the initial and the final value must be above zero."};
    if (series.StepOrFactor <= 0 || series.StepOrFactor == 1)
        return Failure{"The factor must be above zero, and can not be 1."};
    if (StepsToFinalValue(series) == 0)
        return Failure{"This factor leads away from the final value. Use a factor above 1 to go up, and one below 1 to "
                       "go down."};
    return {};
}

Status CheckStep(const Series& series) {
    if (series.StepOrFactor == 0)
        return Failure{"The stepsize can not be zero."};
    if (StepsToFinalValue(series) == 0)
        return Failure{"This stepsize leads away from the final value. Use a positive stepsize to go up, and a "
                       "negative one to go down."};
    return {};
}

} // namespace

double StepsToFinalValue(const Series& series) {
    const double first = series.InitialValue;
    const double last = series.FinalValue;
    const double step = series.StepOrFactor;
    double steps = 0;
    if (series.AddStep && step != 0)
        steps = (last - first) / step;
    else if (!series.AddStep && first > 0 && last > 0 && step > 0 && step != 1)
        steps = (std::log(last) - std::log(first)) / std::log(step);
    return steps > 0 ? steps : 0;
}

Status CheckSeries(const Series& series) {
    if (!std::isfinite(series.InitialValue) || !std::isfinite(series.FinalValue) || !std::isfinite(series.StepOrFactor))
        return Failure{"One of the values is too large to calculate with."};
    if (series.InitialValue == series.FinalValue)
        return {};
    return series.AddStep ? CheckStep(series) : CheckFactor(series);
}

double CountRuns(const Series& series) {
    const double steps = StepsToFinalValue(series);
    return steps == 0 ? 1 : 1 + std::max(1.0, std::ceil(steps - StepTolerance));
}

double SeriesValue(const Series& series, int run) {
    if (run == 0)
        return series.InitialValue;
    if (std::abs(run - StepsToFinalValue(series)) <= StepTolerance)
        return series.FinalValue;
    if (series.AddStep)
        return static_cast<double>(SumOrZero(series.InitialValue, static_cast<long double>(run) * series.StepOrFactor));
    return static_cast<double>(series.InitialValue * std::pow(static_cast<long double>(series.StepOrFactor), run));
}

long double SumOrZero(long double a, long double b) {
    const long double sum = a + b;
    return std::abs(sum) <= 1e-14L * std::abs(a) ? 0 : sum;
}

} // namespace varnel
