#include "common/drawing/pie.h"
#include "common/forms/qt_text.h"
#include "common/text/strings.h"
#include "main/printing/sections.h"
#include "main/results/result_rows.h"

#include <QPainter>

namespace varnel {
namespace {

using enum CellAlignment;

template <typename Row>
TableContent TableOf(const QStringList& header, const std::vector<Row>& rows, const ResultComponent& component,
                     const OutputOptions& options) {
    TableContent table{.Header = header, .Alignments = {Left, Right, Left, Right, Right, Left, Right, Right}};
    for (const Row& row : rows)
        table.Rows.push_back(CellTexts(CellsOf(row, component, options)).mid(0, header.size()));
    return table;
}

void PrintGraphs(PageWriter& page, const std::vector<PieSlice>& fractions, const std::vector<PieSlice>& species) {
    constexpr double gap = 10; // mm
    const double width = (page.TextWidth() - gap) / 2;
    const double height = 0.6 * width;
    const PrintFont font = page.MakeFont(BodyScale);
    if (width < font.Width("Fractions"))
        throw NoRoomOnPage();
    page.PrintHeading("Graphic results", BodyScale);
    page.EnsureRoom(height);

    const auto draw = [&](double left, const std::vector<PieSlice>& slices, std::string_view title) {
        const QRectF area(left, page.Y(), width, height);
        page.DrawFrame(area);
        page.Painter().setFont(font.Font());
        DrawPieGraph(page.Painter(), PieLayout::OnPaper(page.ToPixels(area), page.PixelsPerMm()), slices, title);
    };
    draw(page.Left(), fractions, "Fractions");
    draw(page.Left() + width + gap, species, "Species");
    page.Advance(height);
    page.SkipLine();
}

void PrintComponentResults(PageWriter& page, const PrintSource& source, int index) {
    const ResultComponent& component = source.Result->Components[index];
    const std::vector<SummaryRow> summary = BuildSummaryRows(*source.Result, index);
    const std::vector<DetailRow> details = BuildDetailRows(*source.Result, index, source.Options);
    QStringList header{"Fraction", "Concentration", "Unit"};

    page.PrintHeading("Results of " + component.DisplayName, HeadingScale);
    if (source.Settings.PrintSummary) {
        if (summary.back().Percentage)
            header << "Percentage";
        page.PrintHeading("Summary of results", BodyScale);
        PrintTable(page, TableOf(header, summary, component, source.Options), TableBreaks::Avoid);
    }
    if (source.Settings.PrintDetails) {
        header = {"Species", "Concentration", "Unit",          "Percentage",          "Activity",
                  "Unit",    "Intrinsic K",   "Conditional K", "Literature reference"};
        page.PrintHeading("Details of results", BodyScale);
        PrintTable(page, TableOf(header, details, component, source.Options), TableBreaks::Allow);
    }
    if (source.Settings.InclGraphs)
        PrintGraphs(page, SlicesOf(summary, &SummaryRow::Value), SlicesOf(details, &DetailRow::Conc));
}

} // namespace

std::vector<int> MembersOf(const ComponentGroup& group, const PrintSource& source, bool included) {
    std::vector<int> members;
    for (int i = 0; i < std::ssize(source.Result->Components); ++i)
        if (source.Result->Components[i].Type == group.Type && source.Settings.IncludeInPrint[i] == included)
            members.push_back(i);
    return members;
}

QStringList CellTexts(const ResultCells& cells) {
    QStringList texts;
    for (const ResultCell& cell : cells)
        texts << ToQt(Trim(cell.Text));
    return texts;
}

void PrintComponentGroups(PageWriter& page, const PrintSource& source) {
    page.SkipLine();
    for (const ComponentGroup& group : ComponentGroups) {
        const std::vector<int> members = MembersOf(group, source, true);
        if (members.empty())
            continue;
        page.PrintHeading(group.Title, TitleScale);
        page.PrintHeading("", group.Type == ComponentType::Cation ? BodyScale : TitleScale);
        for (const int member : members)
            PrintComponentResults(page, source, member);
        page.SkipLine();
    }
}

} // namespace varnel
