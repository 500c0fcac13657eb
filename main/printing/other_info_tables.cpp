#include "common/forms/qt_text.h"
#include "main/printing/sections.h"

namespace varnel {
namespace {

using enum CellAlignment;

std::vector<CellAlignment> AlignmentsOf(InfoBlock kind, const OtherInfoBlock& block) {
    constexpr std::size_t solidsColumnsWithoutAmounts = 6;
    if (kind == InputBlock)
        return {Left, RightIfNumber};
    if (kind == SolidsBlock && block.Columns == solidsColumnsWithoutAmounts)
        return {Left, Right, Left, Right, Right};
    return {Left, Right, Left, Right, Left, Right, Right};
}

TableContent TableOf(InfoBlock kind, const OtherInfoBlock& block) {
    TableContent table{.Alignments = AlignmentsOf(kind, block)};
    for (const std::string& title : block.ColumnHeaders)
        table.Header << (table.Header.isEmpty() ? "Name" : ToQt(title));

    const bool keepsIndent = kind == GeneralBlock || kind == OrganicBlock || kind == AdsorptionBlock;
    // The first row of the input data is the description, which the title block has.
    for (std::size_t i = kind == InputBlock ? 1 : 0; i < block.Rows.size(); ++i) {
        QStringList& cells = table.Rows.emplace_back(CellTexts(block.Rows[i].Cells));
        if (keepsIndent)
            cells.front() = ToQt(block.Rows[i].Cells.front().Text);
    }
    return table;
}

} // namespace

void PrintOtherInfo(PageWriter& page, const OtherInfoTable& otherInfo) {
    page.PrintHeading("Other information", TitleScale);
    page.PrintHeading("", BodyScale);
    for (std::size_t i = 0; i < otherInfo.size(); ++i) {
        const OtherInfoBlock& block = otherInfo[i];
        if (!block.Applies())
            continue;
        page.PrintHeading(block.TabName, HeadingScale);
        if (!block.Heading.empty())
            page.PrintHeading(block.Heading, BodyScale);
        PrintTable(page, TableOf(InfoBlock{i}, block), TableBreaks::Allow);
    }
}

} // namespace varnel
