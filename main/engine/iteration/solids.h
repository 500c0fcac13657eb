#pragma once

#include "main/engine/iteration/iteration.h"

// A solid is present, and then saturated, or absent and not oversaturated. The present ones are unknowns of the Newton
// step; which they are is decided here, each time the mass balances have closed.

namespace varnel::engine {

/// log10 (ion activity product / solubility product)
long double SaturationIndex(const Iteration& state, int solid);

struct SolidFault {
    int Species = NoIndex;
    /// By what factor the free concentration of each of its components is off, on average.
    long double Deviation = 1;
};

struct SolidsSurvey {
    SolidFault WorstPresent; ///< the furthest from saturation
    SolidFault WorstAbsent;  ///< the most oversaturated

    bool Consistent() const { return WorstPresent.Species == NoIndex && WorstAbsent.Species == NoIndex; }
};

/// How far from 0 a saturation index may be and still count as saturation.
inline constexpr long double SolidsTolerance = 0.000499L;

SolidsSurvey SurveySolids(const Iteration& state, long double tolerance = SolidsTolerance);

/// Adjusts the amount of the worst present solid, and lets the worst absent one form.
void CorrectSolids(Iteration& state, const SolidsSurvey& survey);

/// A solid that is gone must not stay an equation of the Newton step: it would be held at saturation.
void DropDissolvedSolids(Iteration& state);

} // namespace varnel::engine
