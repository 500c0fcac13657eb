#include "common/platform/version.h"
#include "common/text/number_text.h"
#include "common/text/strings.h"
#include "main/data/input_file.h"
#include "main/data/input_file_words.h"

#include <algorithm>

namespace varnel {
namespace {

std::string Line(std::string_view key, std::string_view value, std::string_view colon = ": ") {
    return std::string(key).append(colon).append(value).append(Crlf);
}

std::string Padded(long double number) {
    return SpacedNumber(number) + " ";
}

std::string_view SwitchText(bool on) {
    return on ? inp::Included : inp::NotIncluded;
}

std::string OnOneLine(std::string_view text) {
    std::string line = ReplaceAll(text, Crlf, " ");
    std::ranges::replace(line, '\n', ' ');
    std::ranges::replace(line, '\r', ' ');
    return std::string(Trim(line));
}

std::string AdsorptionText(const InputDataSet& input) {
    if (!input.AdsorptionIncluded)
        return std::string(inp::NotIncluded);
    if (!input.AdsorptionLinked)
        return std::string(inp::FixedConcentration);
    std::string text(inp::LinkedTo);
    text += input.LinkToOneSolid ? "one solid (" + input.LinkedSolidName + ")" : std::string(inp::AllSolids);
    text.append(inp::Ratio).append(" ").append(CompactNumber(input.AdsorptionRatio));
    return text.append(inp::Site).append(" ").append(input.AdsorptionSite);
}

std::string IonicStrengthText(const InputDataSet& input) {
    if (!input.IonicStrengthFixed)
        return std::string(inp::Calculated);
    return std::string(inp::FixedAt) + " " + Padded(input.FixedIonicStrength) + " " + std::string(inp::Molar);
}

std::string OrganicModelLines(const InputDataSet& input) {
    std::string text = Line(inp::Model, Padded(static_cast<int>(input.OrganicModel)), ":");
    if (IsHumicModel(input.OrganicModel)) {
        const HumicInput& humic = input.HumicInputs[HumicModelIndex(input.OrganicModel)];
        text += Line(inp::DocConcentration, Padded(humic.DocConcentration), ":");
        text += Line(inp::FractionFulvic, Padded(humic.FractionFulvic), ":");
    } else if (input.OrganicModel == OrganicModel::CabanissShuman) {
        text += Line(inp::ConcentrationOfC, Padded(input.CsParameters.ConcentrationOfC));
        text += Line(inp::SitesPerMgC, Padded(input.CsParameters.SitesPerMgC));
        text += Line(inp::ConcentrationOfSites, Padded(input.CsParameters.ConcentrationOfSites));
        text += Line(inp::Extrapolate, Padded(input.Extrapolate ? 1 : 0));
    }
    return text;
}

} // namespace

std::string FormatInput(const Database& database, const InputDataSet& input) {
    std::string text = std::string(inp::FirstLine) + Crlf;
    text += Line(inp::VersionDescription, FormatVersionDescription(), "");
    text += Line(inp::VersionCode, FormatProgramVersion(), "");
    text += Line(inp::Description, OnOneLine(input.Description));
    text += Line(inp::Adsorption, AdsorptionText(input));
    text += Line(inp::Precipitation, SwitchText(input.PrecipitationIncluded));
    text += Line(inp::Redox, SwitchText(input.RedoxIncluded));
    text += Line(inp::IonicStrength, IonicStrengthText(input));
    text += Line(inp::Organic, SwitchText(input.OrganicIncluded));
    if (input.OrganicIncluded)
        text += OrganicModelLines(input);
    text += Line(inp::Criterion, Padded(input.Criterion));
    for (int index = 0; index < std::ssize(input.Components); ++index) {
        const auto [value, type] = input.Components[index];
        // Without their lines, H and the electron would read back as pH 7 and pE 0.
        if (value != 0 || index == database.IndexOfH || index == database.IndexOfElectron)
            text += Line(database.Components[index].Name,
                         Padded(value).append(" ").append(inp::ValueTypes.at(static_cast<std::size_t>(type))));
    }
    return text;
}

Status WriteInputFile(const Path& path, const Database& database, const InputDataSet& input) {
    return WriteFileSafely(path, FormatInput(database, input));
}

} // namespace varnel
