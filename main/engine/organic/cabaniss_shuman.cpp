#include "main/engine/organic/cabaniss_shuman.h"

#include "common/text/number_text.h"
#include "common/text/strings.h"
#include "main/engine/set_up/tables.h"

#include <algorithm>
#include <cmath>

namespace varnel::engine {
namespace {

constexpr OrganicModel Model = OrganicModel::CabanissShuman;

constexpr std::size_t ExtrapolationInfoLength = 65536;

/// Each site's share of all sites.
constexpr std::array SiteFractions{0.311977471, 0.011833773, 0.068568276, 0.009039059, 0.598581421};

auto OnePerSite(IndexRange records) {
    return records | std::views::take(SiteFractions.size());
}

/// The log K of an inorganic complex of the reference cation, and of the same complex of another metal.
struct Point {
    double X = 0;
    double Y = 0;
};

struct Line {
    double Slope = 0;
    double Intercept = 0;
    double RSquared = 0;
};

Stoichiometry WithMetal(Stoichiometry formula, int reference, int metal) {
    const int count = CoefficientOf(formula, reference);
    AddTerm(formula, reference, -count);
    AddTerm(formula, metal, count);
    return formula;
}

std::vector<const Equilibrium*> ComplexesOf(const Database& database, int cation) {
    std::vector<const Equilibrium*> complexes;
    for (const int index : database.EquilibriumRange(EquilibriumType::Complex))
        if (CoefficientOf(database.Equilibria[index].Composition, cation) > 0)
            complexes.push_back(&database.Equilibria[index]);
    return complexes;
}

std::vector<Point> CollectExtrapolationPoints(const Database& database, int metal) {
    const std::vector<const Equilibrium*> candidates = ComplexesOf(database, metal);
    std::vector<Point> points;
    for (const Equilibrium* known : ComplexesOf(database, database.FirstCsComponent)) {
        const Stoichiometry formula = WithMetal(known->Composition, database.FirstCsComponent, metal);
        const auto analogue = std::ranges::find(candidates, formula, &Equilibrium::Composition);
        if (analogue != candidates.end())
            points.push_back({known->LogK, (*analogue)->LogK});
    }
    return points;
}

/// Nothing unless there are two points with different x.
std::optional<Line> FitLeastSquaresLine(const std::vector<Point>& points) {
    if (std::ranges::all_of(points, [&](const Point& point) { return point.X == points.front().X; }))
        return std::nullopt;
    const auto count = static_cast<double>(points.size());
    Point mean;
    for (const Point& point : points)
        mean = {mean.X + point.X / count, mean.Y + point.Y / count};
    double xx = 0, xy = 0, yy = 0;
    for (const Point& point : points) {
        xx += (point.X - mean.X) * (point.X - mean.X);
        xy += (point.X - mean.X) * (point.Y - mean.Y);
        yy += (point.Y - mean.Y) * (point.Y - mean.Y);
    }
    const double slope = xy / xx;
    return Line{slope, mean.Y - slope * mean.X, yy > 0 ? xy * xy / (xx * yy) : 1};
}

std::string DescribeLine(std::string_view metal, std::size_t points, const Line& line) {
    // A zero takes the place of the blank before a leading point only: " 1.25", "0.5", " 1.5E-2", "-.5".
    const auto number = [](double value) {
        const std::string text = SpacedNumber(value);
        return text.starts_with(" .") ? "0" + text.substr(1) : text;
    };
    return std::string(Trim(metal)) + ": " + std::to_string(points) + " complexes; slope=" + number(line.Slope) +
           "; intercept=" + number(line.Intercept) + "; r-squared=" + number(line.RSquared);
}

std::string ExtrapolatedName(std::string name, const std::string& reference, const std::string& metal) {
    if (const std::size_t place = name.find(reference); place != std::string::npos)
        name.replace(place, reference.size(), metal);
    return CutText(name, EquilibriumNameLength + 1);
}

CalcSpecies ExtrapolatedComplex(const Database& database, const Calculation& calculation, const Equilibrium& known,
                                int metal, const Line& line) {
    const Component& reference = database.Components[database.FirstCsComponent];
    const Component& cation = database.Components[metal];
    CalcSpecies species{.Type = SpeciesType::CsExtrapolated,
                        .Name = ExtrapolatedName(known.Name, reference.Name, cation.Name),
                        .Charge = known.Charge - reference.Charge + cation.Charge,
                        .LitRef = database.CitationRef(Model)[1]};
    for (const Term& term : WithMetal(known.Composition, database.FirstCsComponent, metal))
        AddReactant(calculation, species, term.Component, term.Coefficient);
    species.DaviesCoef = CalcDaviesCoefficient(calculation, species);

    // The line relates reactions that bind hydroxide, where the model's reactions release protons.
    const double water =
        CoefficientOf(known.Composition, database.IndexOfH) * database.Equilibria[database.WaterEquilibrium].LogK;
    species.LogK += line.Slope * (known.LogK - water) + line.Intercept + water;
    species.DbLogK = species.LogK;
    return species;
}

/// The model's equilibria whose components, the reference cation aside, all take part.
std::vector<int> UsableEquilibria(const Database& database, const Calculation& calculation) {
    std::vector<int> usable;
    for (const int equilibrium : OnePerSite(database.EquilibriumRange(Model)))
        if (std::ranges::all_of(database.Equilibria[equilibrium].Composition, [&](const Term& term) {
                return term.Component == database.FirstCsComponent || calculation.Uses[term.Component].Included;
            }))
            usable.push_back(equilibrium);
    return usable;
}

/// A linear free-energy relation: a metal that binds inorganic ligands more weakly than the reference cation is taken
/// to bind the organic sites as much more weakly.
void Extrapolate(const Database& database, Calculation& calculation, const std::vector<int>& equilibria) {
    calculation.ExtrapolationInfo = "Information about the extrapolation:";
    for (const int metal : database.ComponentRange(ComponentType::Cation)) {
        if (!calculation.Uses[metal].Included || metal == database.FirstCsComponent ||
            database.Components[metal].Charge < 2)
            continue;
        const std::vector<Point> points = CollectExtrapolationPoints(database, metal);
        const std::optional<Line> line = FitLeastSquaresLine(points);
        if (!line)
            continue;
        calculation.ExtrapolationInfo += Crlf + DescribeLine(database.Components[metal].Name, points.size(), *line);
        for (const int known : equilibria)
            AddSpecies(calculation,
                       ExtrapolatedComplex(database, calculation, database.Equilibria[known], metal, *line));
    }
    calculation.ExtrapolationInfo = CutText(calculation.ExtrapolationInfo, ExtrapolationInfoLength);
}

} // namespace

void SetUpCabanissShumanSites(const Database& database, Calculation& calculation) {
    CabanissShumanInput& given = calculation.Input.CsParameters;
    if (!given.SitesGiven()) // then the result, too, tells that there were no sites
        given.ConcentrationOfSites = 0;
    const double allSites = given.ConcentrationOfSites;
    if (allSites == 0)
        return;
    auto fraction = SiteFractions.begin();
    for (const int site : OnePerSite(database.ComponentRange(Model))) {
        calculation.Uses[site].Included = true;
        CalcComponent& component = AddComponentAndFreeSpecies(database, calculation, site, SpeciesType::CsSite);
        component.InputType = InputType::Total;
        component.InputValue = allSites * *fraction++;
    }
}

void AddCabanissShumanComplexes(const Database& database, Calculation& calculation) {
    const std::vector<int> equilibria = UsableEquilibria(database, calculation);
    if (equilibria.empty())
        return;
    if (calculation.Uses[database.FirstCsComponent].Included)
        for (const int equilibrium : equilibria)
            AddSpecies(calculation, SpeciesOfEquilibrium(database, calculation, equilibrium, SpeciesType::CsComplex));
    if (calculation.Input.Extrapolate)
        Extrapolate(database, calculation, equilibria);
}

} // namespace varnel::engine
