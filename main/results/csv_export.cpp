#include "common/text/number_text.h"
#include "common/text/strings.h"
#include "main/results/export_layout.h"
#include "main/results/exports.h"
#include "main/results/result_rows.h"

namespace varnel {
namespace {

std::string QuotedField(std::string_view text) {
    return Quoted(ReplaceAll(text, "\"", "\"\""));
}

/// Quoted only where it must be (RFC 4180).
std::string TextField(const std::string& text) {
    return text.find_first_of(",\"\r\n") == std::string::npos ? text : QuotedField(text);
}

std::vector<std::string> FieldsOf(const ResultCells& cells) {
    std::vector<std::string> fields;
    for (const ResultCell& cell : cells)
        fields.push_back(cell.Number ? SpacedNumber(*cell.Number) : TextField(cell.Text));
    return fields;
}

void AddLine(std::string& csv, std::string_view line = "") {
    csv.append(line).append(Crlf);
}

void AddComponent(std::string& csv, const ResultSet& result, int index, const OutputOptions& options) {
    const ResultComponent& component = result.Components[index];
    AddLine(csv, TextField(component.DisplayName));
    AddLine(csv, "Summary:");
    AddLine(csv, "Fraction,Concentration,Unit,Percentage");
    // Each line ends with a comma, also after a share that stays empty.
    const std::string lineEnd = SummaryHasPercentages(result, index) ? "," : "";
    for (const SummaryRow& row : BuildSummaryRows(result, index))
        AddLine(csv, Join(FieldsOf(CellsOf(row, component, options)), ",") + lineEnd);

    AddLine(csv);
    AddLine(csv, "Details:");
    AddLine(csv, "Species,Concentration,Unit,Percentage,Activity,Unit,Intrinsic K, Conditional K,Literature reference");
    for (const DetailRow& row : BuildDetailRows(result, index, options)) {
        constexpr int percentageDigits = 7;
        std::vector<std::string> fields = FieldsOf(CellsOf(row, component, options));
        if (row.Percentage)
            fields[PercentageColumn] = SpacedNumber(*row.Percentage, percentageDigits);
        if (!row.HasLiterature())
            fields.pop_back();
        AddLine(csv, Join(fields, ","));
    }
    AddLine(csv);
}

void AddBlock(std::string& csv, const OtherInfoBlock& block) {
    if (!block.Heading.empty())
        for (const std::string_view line : Split(block.Heading, Crlf))
            AddLine(csv, QuotedField(line));
    if (!block.ColumnHeaders.empty())
        AddLine(csv, Join(block.ColumnHeaders, ","));
    for (const OtherInfoRow& row : block.Rows) {
        std::vector<std::string> fields = FieldsOf(row.Cells);
        while (!fields.empty() && fields.back().empty())
            fields.pop_back();
        AddLine(csv, Join(fields, ","));
    }
}

} // namespace

std::string OutputCsvText(const ResultSet& result, const OutputOptions& options) {
    std::string csv;
    const auto addSection = [&](std::string_view title) {
        AddLine(csv, title);
        AddLine(csv);
    };
    addSection(QuotedField("Below you will find information about cations, ligands and other info"));
    addSection("Cations:");
    bool ligandsStarted = false;
    for (int index = 0; index < std::ssize(result.Components); ++index) {
        if (result.Components[index].Type == ComponentType::Ligand && !std::exchange(ligandsStarted, true))
            addSection("Ligands:");
        if (IsExported(result.Components[index]))
            AddComponent(csv, result, index, options);
    }

    addSection("Other info:");
    const OtherInfoTable table = BuildOtherInfoTable(result, options);
    for (std::size_t block = 0; block < table.size(); ++block) {
        AddLine(csv, table[block].Applies() ? QuotedField(BlockTitle(table, block)) : BlockTitle(table, block));
        AddBlock(csv, table[block]);
        AddLine(csv);
    }
    return csv;
}

} // namespace varnel
