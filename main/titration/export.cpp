#include "main/titration/export.h"

#include "common/text/number_text.h"
#include "common/text/strings.h"

namespace varnel {
namespace {

constexpr const char* CountHeading = "Number of independent variables:";

/// Variables that only follow the first one are counted between brackets.
CellValue IndepVarCount(const TitrResults& results) {
    if (results.Type == TitrType::Single || results.Type == TitrType::Double)
        return static_cast<double>(results.IndepNames.size());
    if (results.Type == TitrType::VolumeChange)
        return "1";
    return "1 (" + std::to_string(results.IndepNames.size()) + ")";
}

std::vector<std::string> Labels(const TitrResults& results) {
    std::vector<std::string> labels = results.IndepNames;
    labels.insert(labels.end(), results.DepNames.begin(), results.DepNames.end());
    return labels;
}

std::string Qualified(const std::string& text, const std::string& qualifier) {
    return qualifier.empty() ? text : qualifier + ReplaceAll(text, qualifier, qualifier + qualifier) + qualifier;
}

/// Empty fields at the end of the line are left out.
void AppendRun(std::string& text, const TitrRun& run, const std::string& separator) {
    for (const double value : run.IndepValues) {
        AppendCompactNumber(text, value);
        text += separator;
    }
    for (const std::optional<double>& value : run.DepValues) {
        if (value)
            AppendCompactNumber(text, *value);
        text += separator;
    }
    text.erase(text.find_last_not_of(separator) + 1);
    text += Crlf;
}

} // namespace

std::string FormatTitrText(const TitrResults& results, const TextFileFormat& format) {
    const CellValue count = IndepVarCount(results);
    const double* number = std::get_if<double>(&count);
    std::string text = Qualified(std::string(CountHeading) + " ", format.Qualifier) + format.Separator +
                       (number ? SpacedNumber(*number) + " " : std::get<std::string>(count)) + Crlf;

    std::vector<std::string> labels = Labels(results);
    for (std::string& label : labels)
        label = Qualified(label, format.Qualifier);
    text += Join(labels, format.Separator) + Crlf;

    for (const TitrRun& run : results.Runs)
        AppendRun(text, run, format.Separator);
    return text;
}

Workbook MakeTitrWorkbook(const TitrResults& results, std::string author) {
    Workbook workbook = MakeExportWorkbook(std::move(author));
    Worksheet& sheet = workbook.AddWorksheet("Titration");
    sheet.SetCell(0, 0, CountHeading);
    sheet.SetCell(0, 1, IndepVarCount(results));
    for (int column = 0; const std::string& label : Labels(results))
        sheet.SetCell(1, column++, label);

    int row = 2;
    for (const TitrRun& run : results.Runs) {
        int column = 0;
        for (const double value : run.IndepValues)
            sheet.SetCell(row, column++, value);
        for (const std::optional<double>& value : run.DepValues) {
            if (value)
                sheet.SetCell(row, column, *value);
            ++column;
        }
        ++row;
    }
    return workbook;
}

std::optional<Path> MakeTitrExportName(const Path& folder) {
    constexpr int lastNumber = 10000;
    for (int number = 1; number <= lastNumber; ++number) {
        const std::string digits = std::to_string(number);
        const std::string base = folder / ("TITR" + std::string(6 - digits.size(), '0') + digits);
        if (!FileExists(base + ".bmp") && !FileExists(base + ".csv") && !FileExists(base + ".xml"))
            return base;
    }
    return std::nullopt;
}

} // namespace varnel
