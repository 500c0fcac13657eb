#include "main/engine/value_range.h"

#include <algorithm>
#include <cmath>

namespace varnel::engine {
namespace {

bool InRange(std::initializer_list<long double> values) {
    return std::ranges::all_of(values, [](long double value) { return std::fabs(value) <= LargestValue; });
}

} // namespace

std::optional<std::string> FindValueOutOfRange(const Calculation& calculation) {
    for (const CalcComponent& component : calculation.Components)
        if (!InRange({component.FreeConc, component.CalcTotal, component.DissolvedVol, component.AdsorbedVol,
                      component.SolidVol, component.OrganicTotal}))
            return "the amount of " + component.Name;
    if (!InRange({calculation.IonicStrength, calculation.CalculatedIonicStrength, calculation.CationChargeSum,
                  calculation.AnionChargeSum}))
        return "the ionic strength";
    for (int index = 0; index < std::ssize(calculation.Species); ++index) {
        const CalcSpecies& species = calculation.Species[index];
        if (!InRange({species.Conc, species.DonnanConc[Fulvic], species.DonnanConc[Humic], species.CondLogK}))
            return "the concentration of " + species.Name;
        if (!InRange({GetSpeciesActivity(calculation, index)}))
            return "the activity of " + species.Name;
    }
    for (const AcidState& acid : calculation.Acids)
        if (!InRange({acid.HumicCharge, acid.DonnanFactor, acid.DonnanVolume}))
            return "the charge of the organic matter";
    return std::nullopt;
}

} // namespace varnel::engine
