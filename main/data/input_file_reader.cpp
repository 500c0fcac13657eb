#include "common/platform/version.h"
#include "common/text/number_text.h"
#include "common/text/strings.h"
#include "main/data/input_file.h"
#include "main/data/input_file_words.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varnel {
namespace {

constexpr std::size_t HeaderLines = 3;

/// Whether a concentration of sites is the product of the concentration of C and the sites per mg C, as far as the file
/// can tell: it holds each of the three to 15 significant digits, so that in a file that the program wrote they agree
/// to about 1E-14. Below the smallest normal number one unit in the last place is larger than that.
bool IsTheProduct(double sites, double product) {
    return std::fabs(sites - product) <= 1e-12 * std::fabs(product) + std::numeric_limits<double>::denorm_min();
}

std::optional<bool> ReadSwitch(std::string_view value) {
    if (EqualsIgnoringCase(value, inp::Included))
        return true;
    return EqualsIgnoringCase(value, inp::NotIncluded) ? std::optional(false) : std::nullopt;
}

/// Earlier versions let the user choose the metals to extrapolate to.
bool IsRetiredKey(std::string_view key) {
    return std::ranges::any_of(std::array{"all", "1", "2", "3", "4"}, [&](const char* target) {
        return EqualsIgnoringCase(key, std::string("Extrapolate to ") + target);
    });
}

SolidKind FindSolid(const Database& database, std::string_view name) {
    for (const int index : database.ComponentRange(ComponentType::RedoxSolid))
        if (database.Components[index].Name == name)
            return SolidKind::RedoxSolid;
    for (const int index : database.EquilibriumRange(EquilibriumType::Solid))
        if (database.Equilibria[index].Name == name)
            return SolidKind::SaturationSolid;
    return SolidKind::NotFound;
}

class InputParser {
public:
    explicit InputParser(const Database& database) : database_(database), input_(ProgramDefaults(database)) {}

    ParsedInput Parse(std::string_view text) && {
        const std::vector<std::string_view> lines = SplitLines(text);
        ReadHeader(lines);
        for (std::size_t index = HeaderLines; index < lines.size() && !report_.Stopped; ++index)
            if (!Trim(lines[index]).empty())
                ReadLine(lines[index]);
        CheckSites();
        report_.Text = std::string(Trim(report_.Text, Crlf));
        return {std::move(input_), std::move(report_)};
    }

private:
    void Report(InputFileCode code, const std::string& text) {
        report_.Code = code;
        report_.Codes.push_back(code);
        report_.Text += text;
        report_.HasErrors |= code != InputFileCode::ExtrapolationNote;
    }

    void Stop(InputFileCode code, const std::string& text) {
        Report(code, text);
        report_.Stopped = true;
    }

    void ReportLine(InputFileCode code, std::string_view line) {
        Report(code, "Unrecognised line: " + Quoted(line) + Crlf);
    }

    void ReportSetting(InputFileCode code, std::string_view key, std::string_view value) {
        Report(code, "Unrecognised setting for " + ToLower(key) + ": " + Quoted(value) + Crlf);
    }

    /// A value that holds no number reads as 0, which would otherwise leave out a component without a word.
    void CheckNumber(std::string_view name, std::string_view text) {
        if (!StartsWithNumber(text))
            Report(InputFileCode::NotANumber,
                   "Value of " + std::string(name) + " is not a number: " + Quoted(Trim(text)) + "." + Crlf);
    }

    /// A number with more after it reads as that number, and an integer field as the nearest integer: "1,5" as 1,
    /// "1.5 mM" as 1.5, a model code 2.5 as 2. Each would otherwise change the water without a word. A unit that the
    /// file itself gives after the number, such as the M of the ionic strength, belongs there.
    void CheckPlainNumber(std::string_view name, std::string_view text, std::string_view unit, long double number,
                          long double read) {
        std::string_view withoutUnit = Trim(text);
        if (EndsWithIgnoringCase(withoutUnit, unit))
            withoutUnit.remove_suffix(unit.size());
        const char* problem = HasTextAfterNumber(withoutUnit) ? " is not a plain number: "
                              : read != number                ? " is not a whole number: "
                                                              : nullptr;
        if (problem)
            Report(InputFileCode::NotAPlainNumber, "Value of " + std::string(name) + problem + Quoted(Trim(text)) +
                                                       " (read as " + NumberWithLeadingZero(read) + ")." + Crlf);
    }

    void ReportTooLarge(std::string_view name, std::string_view text) {
        Report(InputFileCode::TooLarge,
               "Value of " + std::string(name) + " is too large: " + Quoted(Trim(text)) + "." + Crlf);
    }

    /// One that its field cannot hold is kept as infinity, which the consistency check names as well and the
    /// calculation refuses: left out, it would leave the default in its place without a word.
    template <typename Real>
    Real Number(std::string_view name, std::string_view text, std::string_view unit = {}) {
        CheckNumber(name, text);
        const long double number = ReadNumber(text);
        if (std::fabs(number) <= LargestInFile<Real>) {
            CheckPlainNumber(name, text, unit, number, number);
            return static_cast<Real>(number);
        }
        ReportTooLarge(name, text);
        return std::copysign(std::numeric_limits<Real>::infinity(), static_cast<Real>(number));
    }

    int Integer(std::string_view name, std::string_view text) {
        CheckNumber(name, text);
        const long double number = ReadNumber(text);
        const int integer = NearestInteger(number);
        if (std::fabs(number) <= std::numeric_limits<int>::max())
            CheckPlainNumber(name, text, {}, number, integer);
        return integer;
    }

    /// A code too large for its field has no infinity to keep it, and is stopped at the end of the range, which names
    /// no model either.
    OrganicModel ModelCode(std::string_view name, std::string_view text) {
        if (std::fabs(ReadNumber(text)) > std::numeric_limits<int>::max())
            ReportTooLarge(name, text);
        return static_cast<OrganicModel>(Integer(name, text));
    }

    void ReadHeader(const std::vector<std::string_view>& lines) {
        if (lines.empty() || !EqualsIgnoringCase(lines[0], inp::FirstLine))
            Stop(InputFileCode::NotAnInputFile, "First line does not conform to format.");
        else if (lines.size() < HeaderLines)
            Stop(InputFileCode::Unreadable, "The file ends too early.");
        else if (AcceptVersion(lines[1], inp::VersionDescription, FormatVersionDescription(),
                               InputFileCode::UnknownVersionDescription))
            AcceptVersion(lines[2], inp::VersionCode, FormatProgramVersion(), InputFileCode::UnknownVersionCode);
    }

    /// The line of an earlier version sorts before this program's.
    bool AcceptVersion(std::string_view line, std::string_view label, const std::string& version, InputFileCode code) {
        if (ToLower(line) <= ToLower(std::string(label) + version))
            return true;
        Stop(code, "Unknown " + ToLower(Trim(label, ": ")) + "." + Crlf + "Version of input file is " + Quoted(line) +
                       Crlf + "while program version is " + version + ".");
        return false;
    }

    void ReadLine(std::string_view line) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return ReportLine(InputFileCode::LineWithoutColon, line);
        const std::string_view key = line.substr(0, colon);
        const std::string_view value = Trim(line.substr(colon + 1));
        // The name of a user's component may hold a colon itself.
        if (!ReadSetting(key, value) && !ReadOrganicSetting(key, value) && !ReadComponent(line, colon) &&
            !ReadComponent(line, line.rfind(':')))
            ReportLine(InputFileCode::UnknownKey, line);
    }

    // These three are false when the key is not theirs.

    bool ReadSetting(std::string_view key, std::string_view value) {
        const auto readSwitch = [&](bool& field, InputFileCode code) {
            if (const auto on = ReadSwitch(value))
                field = *on;
            else
                ReportSetting(code, key, value);
        };
        if (EqualsIgnoringCase(key, inp::Description))
            input_.Description = CutText(value, DescriptionLength);
        else if (EqualsIgnoringCase(key, inp::Adsorption))
            ReadAdsorption(value);
        else if (EqualsIgnoringCase(key, inp::Precipitation))
            readSwitch(input_.PrecipitationIncluded, InputFileCode::BadPrecipitation);
        else if (EqualsIgnoringCase(key, inp::Redox))
            readSwitch(input_.RedoxIncluded, InputFileCode::BadRedox);
        else if (EqualsIgnoringCase(key, inp::IonicStrength))
            ReadIonicStrength(value);
        else if (EqualsIgnoringCase(key, inp::Criterion))
            ReadCriterion(value);
        else
            return false;
        return true;
    }

    bool ReadOrganicSetting(std::string_view key, std::string_view value) {
        HumicInput ignored;
        HumicInput& humic =
            IsHumicModel(input_.OrganicModel) ? input_.HumicInputs[HumicModelIndex(input_.OrganicModel)] : ignored;
        if (EqualsIgnoringCase(key, inp::Organic))
            input_.OrganicIncluded = ReadSwitch(value).value_or(input_.OrganicIncluded);
        else if (EqualsIgnoringCase(key, inp::Model))
            input_.OrganicModel = ModelCode(ToLower(key), value);
        else if (EqualsIgnoringCase(key, inp::DocConcentration))
            humic.DocConcentration = Number<double>(ToLower(key), value);
        else if (EqualsIgnoringCase(key, inp::FractionFulvic))
            humic.FractionFulvic = Number<double>(ToLower(key), value);
        else if (EqualsIgnoringCase(key, inp::ConcentrationOfC))
            input_.CsParameters.ConcentrationOfC = Number<double>(ToLower(key), value);
        else if (EqualsIgnoringCase(key, inp::SitesPerMgC))
            input_.CsParameters.SitesPerMgC = Number<double>(ToLower(key), value);
        else if (EqualsIgnoringCase(key, inp::ConcentrationOfSites))
            input_.CsParameters.ConcentrationOfSites = Number<double>(ToLower(key), value);
        else if (EqualsIgnoringCase(key, inp::Extrapolate))
            ReadExtrapolate(ToLower(key), value);
        else
            return IsRetiredKey(key);
        return true;
    }

    bool ReadComponent(std::string_view line, std::size_t colon) {
        const int index = database_.FindComponent(line.substr(0, colon));
        if (index == NoIndex)
            return false;
        const std::string_view value = Trim(line.substr(colon + 1));
        ComponentInput& component = input_.Components[index];
        const std::size_t bracket = value.find('(');
        component.Value = Number<long double>(database_.Components[index].Name, value.substr(0, bracket));
        if (bracket == std::string_view::npos) {
            Report(InputFileCode::ValueWithoutType, "Type of input value not specified.");
            return true;
        }
        const auto* type = std::ranges::find(inp::ValueTypes, ToLower(value.substr(bracket)), ToLower);
        if (type == inp::ValueTypes.end())
            Report(InputFileCode::UnknownValueType, "Unrecognised type of input value: " + Quoted(value));
        else
            component.Type = static_cast<InputType>(type - inp::ValueTypes.begin());
        return true;
    }

    void ReadAdsorption(std::string_view value) {
        if (EqualsIgnoringCase(value, inp::NotIncluded))
            input_.AdsorptionIncluded = false;
        else if (EqualsIgnoringCase(value, inp::FixedConcentration))
            input_.AdsorptionIncluded = true;
        else if (StartsWithIgnoringCase(value, inp::LinkedTo))
            ReadAdsorptionLink(value.substr(inp::LinkedTo.size()));
        else
            ReportSetting(InputFileCode::BadAdsorption, inp::Adsorption, value);
    }

    /// "one solid (Ferrihydrite); ratio .05; site HFO-wOH"
    void ReadAdsorptionLink(std::string_view link) {
        const std::string lowerCase = ToLower(link);
        const std::size_t ratio = lowerCase.find(inp::Ratio);
        input_.AdsorptionIncluded = input_.AdsorptionLinked = true;
        input_.LinkToOneSolid = !link.starts_with(inp::AllSolids);
        if (input_.LinkToOneSolid && !ReadLinkedSolid(link.substr(0, ratio)))
            return;
        if (ratio != std::string::npos)
            input_.AdsorptionRatio =
                Number<double>("the adsorption ratio", Split(link.substr(ratio + inp::Ratio.size()), ";")[0]);
        if (const std::size_t site = lowerCase.find(inp::Site, ratio); site != std::string::npos)
            input_.AdsorptionSite = Trim(link.substr(site + inp::Site.size()));
    }

    bool ReadLinkedSolid(std::string_view text) {
        std::string_view name = text.substr(text.find('(') + 1);
        name.remove_suffix(name.ends_with(')') ? 1 : 0);
        input_.LinkedSolidName = Trim(name);
        input_.LinkedSolidKind = FindSolid(database_, input_.LinkedSolidName);
        if (input_.LinkedSolidKind == SolidKind::NotFound)
            Stop(InputFileCode::UnknownSolid, "Unknown solid to link adsorption to (" + input_.LinkedSolidName + ").");
        return !report_.Stopped;
    }

    void ReadIonicStrength(std::string_view value) {
        if (EqualsIgnoringCase(value, inp::Calculated)) {
            input_.IonicStrengthFixed = false;
        } else if (StartsWithIgnoringCase(value, inp::FixedAt)) {
            input_.FixedIonicStrength =
                Number<long double>("the fixed ionic strength", value.substr(inp::FixedAt.size()), inp::Molar);
            input_.IonicStrengthFixed = true;
        } else {
            ReportSetting(InputFileCode::BadIonicStrength, inp::IonicStrength, value);
        }
    }

    void ReadCriterion(std::string_view value) {
        input_.Criterion = Number<double>(ToLower(inp::Criterion), value);
        if (input_.Criterion < 1)
            Report(InputFileCode::CriterionBelowOne,
                   "Convergence criterion lower than 1 (" + SpacedNumber(input_.Criterion) + ")" + Crlf);
    }

    /// The concentration of sites is the product of the concentration of C and the sites per mg C, as Edit input and
    /// the titrations store it. Left out or 0, it would bind nothing, unlike the same water after Edit input.
    void CheckSites() {
        CabanissShumanInput& sites = input_.CsParameters;
        const double product = sites.ConcentrationOfC * sites.SitesPerMgC;
        // A number too large for its field is named already, and refused.
        if (input_.ModelInUse() != OrganicModel::CabanissShuman || !sites.SitesGiven() || !std::isfinite(product) ||
            !std::isfinite(sites.ConcentrationOfSites))
            return;
        const std::string productText =
            "concentration of C times sites per mg C (" + NumberWithLeadingZero(product) + ")";
        if (sites.ConcentrationOfSites == 0) {
            sites.ConcentrationOfSites = product;
            Report(InputFileCode::SitesNotGiven,
                   "Concentration of sites missing or 0; taken as " + productText + "." + Crlf);
        } else if (!IsTheProduct(sites.ConcentrationOfSites, product)) {
            Report(InputFileCode::SitesNotTheProduct, "Concentration of sites " +
                                                          NumberWithLeadingZero(sites.ConcentrationOfSites) +
                                                          " differs from " + productText + "; kept as given." + Crlf);
        }
    }

    void ReadExtrapolate(std::string_view key, std::string_view value) {
        input_.Extrapolate = Integer(key, value) != 0;
        if (input_.Extrapolate)
            Report(InputFileCode::ExtrapolationNote,
                   std::string("For model by Cabaniss & Shuman, Varnel Atlas uses extrapolation for all metals with "
                               "charge +2 or more") +
                       Crlf);
    }

    const Database& database_;
    InputDataSet input_;
    InputFileReport report_;
};

} // namespace

ParsedInput ParseInput(const Database& database, std::string_view text) {
    return InputParser(database).Parse(text);
}

bool CanNameComponent(std::string_view name) {
    const auto isName = [&](std::string_view key) { return EqualsIgnoringCase(key, name); };
    return !Contains(name, ":") && !Contains(ToLower(name), inp::Ratio) && std::ranges::none_of(inp::Keys, isName) &&
           !IsRetiredKey(name);
}

InputFileReport ReadInputFile(const Path& path, const Database& database, CurrentInput& current) {
    const auto text = ReadTextFile(path);
    ParsedInput parsed = text ? ParseInput(database, *text)
                              : ParsedInput{ProgramDefaults(database),
                                            {.Code = InputFileCode::Unreadable,
                                             .Text = text.Reason(),
                                             .HasErrors = true,
                                             .Stopped = true,
                                             .Codes = {InputFileCode::Unreadable}}};
    current.Data = std::move(parsed.Input);
    current.CurrentInputPath = parsed.Report.Stopped ? Path() : path;
    if (!parsed.Report.Stopped)
        current.InputModified = false;
    return parsed.Report;
}

std::optional<Message> InputFileMessage(const Path& path, const InputFileReport& report) {
    constexpr std::size_t longestText = 1024;
    if (report.HasErrors)
        return Message{
            MessageIcon::Warning, "Varnel Atlas",
            CutText("Error(s) while opening input file " + path.string() + "." + Crlf + "(" + report.Text + ")",
                    longestText)};
    if (report.Code == InputFileCode::ExtrapolationNote)
        return Message{MessageIcon::Information, "Varnel Atlas",
                       "Varnel Atlas, unlike Varnel Classic, will extrapolate Cabaniss & Shuman to all metals with "
                       "charge +2 or more (if extrapolation was chosen by the user)"};
    return std::nullopt;
}

} // namespace varnel
