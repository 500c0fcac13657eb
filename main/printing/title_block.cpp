#include "common/platform/clock.h"
#include "common/platform/version.h"
#include "common/text/strings.h"
#include "main/printing/sections.h"

namespace varnel {
namespace {

std::string DescriptionLine(const ResultSet& result) {
    const std::string description(Trim(result.Input.Description));
    if (description.empty())
        return "Sample description: (not specified).";
    return "Sample description: " + description + (description.ends_with('.') ? "" : ".");
}

/// "H; Na; Ca.", or nothing.
std::string NameList(const ComponentGroup& group, const PrintSource& source, bool included) {
    std::vector<std::string> names;
    for (const int member : MembersOf(group, source, included)) {
        const ResultComponent& component = source.Result->Components[member];
        names.push_back(group.Type == ComponentType::Gas ? component.DisplayName : component.Name);
    }
    return names.empty() ? "" : Join(names, "; ") + ".";
}

void PrintComponentLists(PageWriter& page, const PrintSource& source) {
    for (const ComponentGroup& group : ComponentGroups) {
        const std::string printed = NameList(group, source, true);
        if (!printed.empty() || group.Type == ComponentType::Cation)
            page.PrintTextLines("Below you will find output of the following " + std::string(group.Noun) +
                                "(s): " + printed);
        if (const std::string others = NameList(group, source, false); !others.empty())
            page.PrintTextLines("Also included in calculation but not in output: " + others);
    }
}

const char* TablesLine(const PrintSettings& settings) {
    if (!settings.PrintSummary)
        return "Details are printed, no summary.";
    return settings.PrintDetails ? "Both summary and details are printed." : "Summary is printed, no details.";
}

std::string CutOffLine(const PrintSource& source) {
    const bool freeAlways = source.Options.OutpFreeAlways && source.Settings.PrintDetails;
    return "Fractions / species below " + CutOffPercentage(source.Options.OutpCutOff) + "% are not displayed" +
           (freeAlways ? " (but free species are always displayed)." : ".");
}

std::string OtherInfoLine(const OtherInfoTable& otherInfo) {
    std::vector<std::string> names;
    for (const OtherInfoBlock& block : otherInfo)
        if (block.Applies())
            names.push_back(ToLower(block.TabName));
    // With no block to list, the colon goes as well.
    if (names.empty())
        return "Additional info follows cations and ligands and consists of.";
    return "Additional info follows cations and ligands and consists of: " + Join(names, "; ") + ".";
}

} // namespace

void PrintTitleBlock(PageWriter& page, const PrintSource& source, const OtherInfoTable& otherInfo) {
    page.SkipLine();
    page.PrintTextLines("Varnel Atlas output", TitleScale);
    page.PrintTextLines("Program version: " + FormatProgramVersion() + ".");
    page.PrintTextLines("Print date (mm-dd-yyyy): " + FormatLocalTime("%m-%d-%Y") + ".");
    page.PrintTextLines(DescriptionLine(*source.Result));
    page.SkipLine();

    page.PrintTextLines("Contents", TitleScale);
    PrintComponentLists(page, source);
    page.PrintTextLines(TablesLine(source.Settings));
    if (!source.Options.OutpShowAll)
        page.PrintTextLines(CutOffLine(source));
    if (source.Settings.PrintDetails)
        page.PrintTextLines("Intrinsic and conditional K's are displayed as log-10-values.");
    page.PrintTextLines(source.Settings.OtherInfo ? OtherInfoLine(otherInfo) : "Additional info not printed.");
    page.SkipLine();
}

} // namespace varnel
