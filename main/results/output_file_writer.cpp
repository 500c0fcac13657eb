#include "common/text/number_text.h"
#include "common/text/strings.h"
#include "main/results/output_file.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace varnel {
namespace {

/// A number with a blank where a minus sign would stand.
struct Spaced {
    long double Value;
};

/// Lays out fields: separated by commas, numbers in the compact form, texts between double quotes.
class FieldWriter {
public:
    explicit FieldWriter(std::string& text) : text_(text) {}

    template <typename... Values>
    void Fields(const Values&... values) {
        ((Separate(), Append(values)), ...);
    }

    /// Ends the line after these fields.
    template <typename... Values>
    void Line(const Values&... values) {
        Fields(values...);
        text_ += Crlf;
        lineStarted_ = false;
    }

    /// Each number on a line of its own, between blanks.
    template <typename... Values>
    void NumberLines(const Values&... values) {
        (text_.append(SpacedNumber(static_cast<long double>(values))).append(" ").append(Crlf), ...);
    }

    /// Coefficient and index of each term.
    void Pairs(const Stoichiometry& terms) {
        for (const Term& term : terms)
            Fields(term.Coefficient, term.Component + 1);
    }

private:
    void Separate() {
        if (std::exchange(lineStarted_, true))
            text_ += ',';
    }

    /// The format cannot hold a double quote in a text.
    void Append(std::string_view text) {
        text_ += '"';
        text_ += text;
        std::replace(text_.end() - std::ssize(text), text_.end(), '"', '\'');
        text_ += '"';
    }

    void Append(Spaced number) {
        if (number.Value >= 0)
            text_ += ' ';
        Append(number.Value);
    }

    void Append(std::floating_point auto number) { AppendCompactNumber(text_, number); }

    template <typename Whole>
    requires std::integral<Whole> || std::is_enum_v<Whole>
    void Append(Whole number) {
        std::array<char, 24> digits{};
        text_.append(digits.data(), std::to_chars(digits.begin(), digits.end(), static_cast<long>(number)).ptr);
    }

    std::string& text_;
    bool lineStarted_ = false;
};

void WriteComponents(FieldWriter& out, const std::vector<ResultComponent>& components) {
    out.Line(components.size());
    for (const ResultComponent& c : components)
        out.Line(c.Name, c.DisplayName, c.Charge, c.Type, c.InputValue, c.InputType, c.GivenTotal, c.FreeConc,
                 c.Dissolved, c.Adsorbed, c.Solid, c.Donnan[Fulvic], c.OrganicPart[Fulvic], c.Donnan[Humic],
                 c.OrganicPart[Humic], c.OrganicTotal, c.CalcTotal);
}

void WriteSpecies(FieldWriter& out, const std::vector<ResultSpecies>& species) {
    out.Line(species.size());
    for (const ResultSpecies& s : species) {
        // One field names the partner: a component by its number, a species by minus its number.
        const int partner = s.PartnerComponent != NoIndex ? s.PartnerComponent + 1 : -(s.PartnerSpecies + 1);
        out.Fields(s.Name, s.Terms.size(), s.Type, s.Charge);
        out.Pairs(s.Terms);
        out.Line(s.DbDavies, s.LogK, s.LitRef + 1, s.Conc, s.DonnanConc[Fulvic], s.DonnanConc[Humic], s.OrgLink1 + 1,
                 s.CondLogK, s.DbLogK, s.Activity, partner);
    }
}

void WriteLiterature(FieldWriter& out, const ResultSet& result) {
    out.Line(result.LiteratureCount);
    out.Line(result.Literature.size());
    for (const auto& [ref, text] : result.Literature)
        out.Line(ref + 1, text);
}

template <typename Row>
Spaced SpacedCount(const std::vector<Row>& rows) {
    return {static_cast<long double>(rows.size())};
}

void WriteInputValues(FieldWriter& out, const std::vector<ResultInputValue>& values) {
    out.Line(SpacedCount(values));
    for (const ResultInputValue& value : values)
        out.Line(Trim(value.Name), value.Type, value.Value, value.MolWeight, value.InputType);
}

void WriteGeneral(FieldWriter& out, const ResultGeneral& general) {
    out.NumberLines(general.Iterations, general.CationCharge, general.AnionCharge);
    for (const double value : {general.Acids[Fulvic].DonnanVolume, general.Acids[Humic].DonnanVolume,
                               general.SolutionVolume, general.DaviesF})
        out.Line(value);
}

void WriteSaturationSolids(FieldWriter& out, const std::vector<ResultSaturationSolid>& solids) {
    out.Line(SpacedCount(solids));
    for (const ResultSaturationSolid& solid : solids) {
        std::string formula;
        FieldWriter(formula).Pairs(solid.DatabaseTerms);
        out.Line(solid.Name, Spaced{solid.SaturationIndex}, Spaced{solid.LogK}, Spaced{solid.CondLogK},
                 solid.Literature, formula);
    }
}

void WriteOrganicModel(FieldWriter& out, const ResultInput& input, const PerAcid<AcidState>& acids) {
    out.NumberLines(static_cast<int>(input.OrganicModel));
    if (input.OrganicModel == OrganicModel::CabanissShuman) {
        const CabanissShumanInput& cs = input.CsParameters;
        out.NumberLines(input.FirstCsComponent + 1, cs.ConcentrationOfC, cs.SitesPerMgC, cs.ConcentrationOfSites,
                        input.Extrapolate, input.CitationRef[0] + 1, input.CitationRef[1] + 1);
        out.Line(Trim(input.ExtrapolationInfo));
    } else if (IsHumicModel(input.OrganicModel)) {
        const auto& [fulvic, humic] = acids;
        out.NumberLines(fulvic.AcidAmount, humic.AcidAmount, fulvic.HumicCharge, fulvic.DonnanFactor, humic.HumicCharge,
                        humic.DonnanFactor, input.CitationRef[0] + 1);
    }
}

void WriteConditions(FieldWriter& out, const ResultSet& result) {
    const ResultInput& input = result.Input;
    out.Line(Trim(input.Description));
    out.NumberLines(input.IonicStrengthFixed);
    if (input.IonicStrengthFixed)
        out.NumberLines(input.FixedIonicStrength);
    out.NumberLines(input.CalculatedIonicStrength, input.Criterion, input.AdsorptionIncluded,
                    input.PrecipitationIncluded);
    if (!input.PrecipitationIncluded)
        WriteSaturationSolids(out, result.SaturationSolids);
    out.NumberLines(input.RedoxIncluded, input.ProtonTotalGiven, input.OrganicIncluded);
    if (input.OrganicIncluded)
        WriteOrganicModel(out, input, result.General.Acids);
}

void WriteGasLigands(FieldWriter& out, const std::vector<ResultGasLigand>& ligands) {
    out.NumberLines(ligands.size());
    for (const ResultGasLigand& ligand : ligands)
        out.Line(ligand.Name, Spaced{ligand.GasPressure}, Spaced{ligand.FreeLigand}, Spaced{ligand.LogK},
                 Spaced{ligand.CondLogK}, ligand.Literature);
}

void WriteDatabaseComponents(FieldWriter& out, const ResultSet& result) {
    out.NumberLines(result.DatabaseComponents.size());
    for (const ResultDatabaseComponent& component : result.DatabaseComponents)
        out.Line(component.Name, component.Charge, component.Type);

    // The file lists the species of each component, not the components of each species.
    std::vector<Stoichiometry> speciesOf(result.DatabaseComponents.size());
    for (int species = 0; species < std::ssize(result.Species); ++species)
        for (const Term& term : result.Species[species].DatabaseTerms)
            speciesOf[term.Component].push_back({species, term.Coefficient});
    for (const Stoichiometry& terms : speciesOf) {
        out.Fields(terms.size());
        out.Pairs(terms);
        out.Line();
    }
}

} // namespace

std::string OutputFileText(const ResultSet& result) {
    constexpr std::size_t usualLineLength = 200;
    std::string text;
    text.reserve(usualLineLength * (result.Components.size() + result.Species.size() + result.SaturationSolids.size()));
    text += "VARNEL output file\r\nDo NOT manually edit this file\r\nFormat version: ";
    FieldWriter out(text);
    out.Line(OutputFileVersion);
    WriteComponents(out, result.Components);
    WriteSpecies(out, result.Species);
    WriteLiterature(out, result);
    WriteInputValues(out, result.InputValues);
    WriteGeneral(out, result.General);
    WriteConditions(out, result);
    WriteGasLigands(out, result.GasLigands);
    WriteDatabaseComponents(out, result);
    return text;
}

Status WriteOutputFile(const ResultSet& result, const Path& path, Flush flush) {
    return WriteFileSafely(path, OutputFileText(result), flush);
}

} // namespace varnel
