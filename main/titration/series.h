#pragma once

#include "common/text/outcome.h"

namespace varnel {

/// How a quantity gets from its first value to its last.
struct Series {
    double InitialValue = 0;
    double FinalValue = 0;
    bool AddStep = true; ///< else each step multiplies
    double StepOrFactor = 0;
};

/// The distance from the initial to the final value in steps, which need not be whole. 0 when they never get there.
double StepsToFinalValue(const Series& series);

/// Fails for a series that cannot reach its final value. One that starts there is a single run.
Status CheckSeries(const Series& series);

/// The runs of a sound series: up to the first value that reaches or passes the final one. A real number, because a
/// mistyped step gives more runs than an integer holds.
double CountRuns(const Series& series);

/// The value of a run, counted from 0. Each is worked out from the initial value, so that no error builds up.
double SeriesValue(const Series& series, int run);

/// a + b, but exactly 0 where the two cancel except for rounding.
long double SumOrZero(long double a, long double b);

} // namespace varnel
