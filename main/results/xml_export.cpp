#include "common/text/number_mask.h"
#include "main/results/export_layout.h"
#include "main/results/exports.h"
#include "main/results/result_rows.h"
#include "main/results/spreadsheet/workbook.h"

namespace varnel {
namespace {

/// Fills a worksheet from the top down.
class SheetFiller {
public:
    explicit SheetFiller(Worksheet& sheet) : sheet_(&sheet) {}

    void SkipRow() { ++row_; }
    void AddText(std::string text) { sheet_->SetCell(row_++, 0, std::move(text)); }
    void AddTitle(std::string text) { sheet_->SetCell(row_++, 0, std::move(text), {.Bold = true}); }

    void AddHeaders(const std::vector<std::string>& headers) {
        for (int column = 0; column < std::ssize(headers); ++column)
            sheet_->SetCell(row_, column, headers[column]);
        ++row_;
    }

    void AddListRow(const ResultCells& cells) {
        for (int column = 0; column < std::ssize(cells); ++column)
            if (!cells[column].Text.empty())
                SetCell(column, cells[column], column == PercentageColumn);
        ++row_;
    }

    void AddBlockRow(const ResultCells& cells, bool withPercentage) {
        for (int column = 0; column < std::ssize(cells); ++column)
            SetCell(column, cells[column], withPercentage && column == PercentageColumn);
        ++row_;
    }

private:
    void SetCell(int column, const ResultCell& cell, bool percentage) {
        if (cell.Number)
            sheet_->SetCell(row_, column, *cell.Number, {.NumberFormat = percentage ? "0.00%" : ""});
        else
            sheet_->SetCell(row_, column, cell.Text);
    }

    Worksheet* sheet_;
    int row_ = 0;
};

void FillContents(SheetFiller sheet, const OutputOptions& options) {
    for (const char* line :
         {"This file contains four worksheets (including this one):", "- Cations;", "- Ligands;", "- Other info."})
        sheet.AddText(line);
    sheet.SkipRow();
    if (options.OutpShowAll)
        sheet.SkipRow();
    else
        sheet.AddText("Fractions and species are shown if they represent more than " +
                      FormatByMask(options.OutpCutOff, PercentageMask) +
                      (options.OutpFreeAlways ? " (but free species are always displayed)." : "."));
    sheet.SkipRow();
    sheet.AddText("See manual for information on how to interpret this information.");
}

void AddComponent(SheetFiller& sheet, const ResultSet& result, int index, const OutputOptions& options) {
    const ResultComponent& component = result.Components[index];
    sheet.AddTitle(component.DisplayName);
    sheet.AddText("Summary:");
    sheet.AddHeaders({"Fraction", "Concentration", "Unit", "Percentage"});
    for (const SummaryRow& row : BuildSummaryRows(result, index))
        sheet.AddListRow(CellsOf(row, component, options));
    sheet.SkipRow();
    sheet.AddText("Details:");
    sheet.AddHeaders({"Name", "Concentration", "Unit", "Percentage", "Activity", "Unit", "Intrinsic K", "Conditional K",
                      "Literature reference"});
    for (const DetailRow& row : BuildDetailRows(result, index, options))
        sheet.AddListRow(CellsOf(row, component, options));
    sheet.SkipRow();
}

void FillOtherInfo(SheetFiller sheet, const OtherInfoTable& table) {
    for (std::size_t index = 0; index < table.size(); ++index) {
        const OtherInfoBlock& block = table[index];
        sheet.AddTitle(BlockTitle(table, index));
        if (block.Applies())
            sheet.AddText(block.Heading);
        if (!block.ColumnHeaders.empty())
            sheet.AddHeaders(block.ColumnHeaders);
        for (const OtherInfoRow& row : block.Rows)
            sheet.AddBlockRow(row.Cells, index == OrganicBlock);
        sheet.SkipRow();
    }
}

} // namespace

std::string OutputXmlText(const ResultSet& result, const OutputOptions& options, const std::string& author) {
    Workbook workbook = MakeExportWorkbook(author);
    FillContents(SheetFiller(workbook.AddWorksheet("Contents")), options);

    SheetFiller sheet(workbook.AddWorksheet("Cations"));
    bool ligandsStarted = false;
    for (int index = 0; index < std::ssize(result.Components); ++index) {
        if (result.Components[index].Type == ComponentType::Ligand && !std::exchange(ligandsStarted, true))
            sheet = SheetFiller(workbook.AddWorksheet("Ligands"));
        if (IsExported(result.Components[index]))
            AddComponent(sheet, result, index, options);
    }

    FillOtherInfo(SheetFiller(workbook.AddWorksheet("Other Info")), BuildOtherInfoTable(result, options));
    return workbook.Xml();
}

} // namespace varnel
