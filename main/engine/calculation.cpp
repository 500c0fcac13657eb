#include "main/engine/calculation.h"

#include "main/engine/numerics.h"

namespace varnel {

long double GetSpeciesActivity(const Calculation& calculation, int species) {
    const CalcSpecies& form = calculation.Species[species];
    if (IsBound(form.Type))
        return form.Conc;
    return engine::Pow10(form.Charge * form.Charge * calculation.DaviesFactor) * form.Conc;
}

std::string GetCalcComponentDisplayName(const Database& database, const Calculation& calculation, int component) {
    const CalcComponent& head = calculation.Components[component];
    std::string name = head.Name;
    for (int member = database.Links[head.DbComponent].RedoxNext; member != NoIndex;
         member = database.Links[member].RedoxNext)
        name += " / " + database.Components[member].Name;
    return name;
}

} // namespace varnel
