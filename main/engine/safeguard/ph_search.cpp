#include "main/engine/safeguard/ph_search.h"

#include "main/engine/iteration/activities.h"
#include "main/engine/safeguard/safeguarded_iteration.h"

#include <algorithm>

namespace varnel::engine {
namespace {

constexpr double NeutralPh = 7;
constexpr double FirstStep = 0.25;
constexpr double FinestStep = 0.001;
constexpr double PhPrecision = 1e-7;
constexpr int MostIterationsOfATrial = 50;

/// A copy of the water with a given pH in place of hydrogen's total.
class FixedPhWater {
public:
    FixedPhWater(const Database& database, const Calculation& calculation, long long workLimit,
                 const std::function<bool(const Iteration&)>& proceed)
        : database_(database), proceed_(proceed), tables_(calculation),
          protonTotal_(calculation.Components[HIndex].InputValue - calculation.RedoxProtonExcess),
          workLeft_(workLimit) {
        tables_.ProtonTotalGiven = false;
        tables_.Components[HIndex].InputType = InputType::FreeConcentration;
    }

    /// By how much the water's protons exceed their total at this pH. Nothing when it has no equilibrium there.
    std::optional<long double> ProtonExcess(double pH) {
        tables_.Components[HIndex].InputValue = Pow10(-pH);
        if (workLeft_ > 0 && Solve())
            return tables_.Components[HIndex].CalcTotal - protonTotal_;
        ForgetStartingValues(tables_);
        return std::nullopt;
    }

    void CopySolutionTo(Calculation& calculation) const {
        calculation.IonicStrength = tables_.IonicStrength;
        calculation.Acids = tables_.Acids;
        for (std::size_t component = 0; component < tables_.Components.size(); ++component)
            calculation.Components[component].FreeConc = tables_.Components[component].FreeConc;
    }

private:
    bool Solve() {
        using enum SafeguardedIteration::Progress;
        Iteration state(database_, tables_);
        SafeguardedIteration iteration(state);
        auto progress = Going;
        for (int count = 0; progress == Going && count < MostIterationsOfATrial; ++count)
            progress =
                IsBeyondAnyBrine(tables_.IonicStrength) ? Failed : iteration.Advance(workLeft_ - iteration.Work());
        workLeft_ = proceed_(state) ? workLeft_ - iteration.Work() : 0;
        return progress == Complete && !IsBeyondAnyBrine(CalcIonicStrength(state));
    }

    const Database& database_;
    const std::function<bool(const Iteration&)>& proceed_;
    Calculation tables_;
    long double protonTotal_;
    long long workLeft_;
};

/// A range of pH in which the proton balance closes.
struct Crossing {
    double Middle;
    double Width;
    bool TooAcidBelow; ///< as in any ordinary water
};

struct Scan {
    std::vector<Crossing> Crossings;
    std::optional<double> ClosestPh; ///< where the excess is smallest
};

Scan ScanAround(FixedPhWater& water, double middle, double step, int stepsEachWay) {
    Scan scan;
    long double smallest = HUGE_VALL;
    std::optional<long double> below;
    for (int place = -stepsEachWay; place <= stepsEachWay; ++place) {
        const double pH = middle + place * step;
        const std::optional<long double> here = water.ProtonExcess(pH);
        if (below && here && (*below > 0) != (*here > 0))
            scan.Crossings.push_back({pH - step / 2, step, *below > 0});
        if (here && std::abs(*here) < smallest) {
            smallest = std::abs(*here);
            scan.ClosestPh = pH;
        }
        below = here;
    }
    return scan;
}

/// Two crossings within one step hide each other, so without any the scan looks closer where it came nearest.
std::vector<Crossing> FindCrossings(FixedPhWater& water) {
    constexpr int zoom = 4;
    double step = FirstStep;
    Scan scan = ScanAround(water, NeutralPh, step, static_cast<int>(NeutralPh / step));
    while (scan.Crossings.empty() && scan.ClosestPh && step > FinestStep) {
        step /= zoom;
        scan = ScanAround(water, *scan.ClosestPh, step, zoom);
    }
    return scan.Crossings;
}

/// Leaves the water at the crossing; false when it lost its equilibrium on the way.
bool Bisect(FixedPhWater& water, Crossing crossing) {
    while (crossing.Width > PhPrecision) {
        const std::optional<long double> excess = water.ProtonExcess(crossing.Middle);
        if (!excess)
            return false;
        crossing.Width /= 2;
        crossing.Middle += ((*excess > 0) == crossing.TooAcidBelow ? crossing.Width : -crossing.Width) / 2;
    }
    return true;
}

} // namespace

void StartAtBalancedPh(const Database& database, Calculation& calculation, long long workLimit,
                       const std::function<bool(const Iteration&)>& proceed) {
    FixedPhWater water(database, calculation, workLimit, proceed);
    const std::vector<Crossing> crossings = FindCrossings(water);
    const auto best = std::ranges::min_element(crossings, {}, [](const Crossing& crossing) {
        return std::pair(!crossing.TooAcidBelow, std::abs(crossing.Middle - NeutralPh));
    });
    if (best != crossings.end() && Bisect(water, *best))
        water.CopySolutionTo(calculation);
}

} // namespace varnel::engine
