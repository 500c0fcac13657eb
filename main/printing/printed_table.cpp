#include "main/printing/printed_table.h"

#include "common/text/strings.h"

#include <numeric>
#include <ranges>

namespace varnel {
namespace {

// mm
constexpr double BaseCellPadding = 1.5;
constexpr double LeastCellPadding = 0.5;
constexpr double Bar = 1;

bool HasBars(TableStyle style) {
    return style == TableStyle::HorizontalLines || style == TableStyle::Stylish;
}

bool HasInnerColumnLines(TableStyle style) {
    return style == TableStyle::Grid || style == TableStyle::VerticalLines;
}

class PrintedTable {
public:
    PrintedTable(PageWriter& page, const TableContent& content)
        : page_(page), content_(content), font_(page.MakeFont(BodyScale)) {
        FitTableToTextWidth();
    }

    void Print(TableBreaks breaks);

private:
    void FitTableToTextWidth();
    void MeasureTableColumns();
    double RowHeight() const { return font_.LineHeight() + 2 * padding_; }
    double BarHeight() const;
    /// Of a part with so many rows below its header.
    double PartHeight(std::size_t rows) const;
    /// Of the least that is worth printing at the foot of a page: three rows, and the line under them.
    double SmallestPartHeight() const;
    void PrintTableRows(std::size_t first, std::size_t count);
    void PrintRow(const QStringList& cells, double top);
    void DrawRules(double top, std::size_t rows, bool lastPart);

    PageWriter& page_;
    const TableContent& content_;
    PrintFont font_;
    double padding_ = BaseCellPadding;
    std::vector<double> edges_; ///< of the columns, from the table's left edge to its right
};

void PrintedTable::Print(TableBreaks breaks) {
    const std::size_t total = content_.Rows.size();
    const bool whole = breaks == TableBreaks::Avoid && PartHeight(total) <= page_.PageRoom();
    page_.EnsureRoom(whole ? PartHeight(total) : SmallestPartHeight());
    std::size_t first = 0;
    while (!page_.Fits(PartHeight(total - first))) {
        // Leave room for the line that says where the table goes on.
        const double rowsThatFit = (page_.Room() - font_.LineHeight() - PartHeight(0)) / RowHeight();
        if (rowsThatFit < 1)
            throw NoRoomOnPage();
        const auto count = static_cast<std::size_t>(rowsThatFit);
        PrintTableRows(first, count);
        first += count;
        const int page = page_.PageNumber();
        page_.PrintTextLines(QString("(continued on page %1)").arg(page + 1), font_);
        page_.NewPage();
        page_.PrintTextLines(QString("(continued from page %1)").arg(page), font_);
    }
    PrintTableRows(first, total - first);
}

void PrintedTable::FitTableToTextWidth() {
    constexpr double smallestPoints = 1;
    double scale = BodyScale;
    for (MeasureTableColumns(); edges_.back() > page_.TextWidth(); MeasureTableColumns()) {
        // The padding stops shrinking at its least, so proportion alone would creep up on the width for ever.
        scale *= std::min(page_.TextWidth() / edges_.back(), 0.995);
        if (scale * page_.Settings().FontSize < smallestPoints)
            throw NoRoomOnPage();
        font_ = page_.MakeFont(scale);
        padding_ = std::max(scale * BaseCellPadding, LeastCellPadding);
    }
}

void PrintedTable::MeasureTableColumns() {
    std::vector<double> widths;
    const auto measure = [&](const QStringList& cells) {
        widths.resize(std::max<std::size_t>(widths.size(), cells.size()));
        for (qsizetype i = 0; i < cells.size(); ++i)
            widths[i] = std::max(widths[i], font_.Width(cells[i]) + 2 * padding_);
    };
    measure(content_.Header);
    std::ranges::for_each(content_.Rows, measure);
    edges_.assign(1, 0);
    std::partial_sum(widths.begin(), widths.end(), std::back_inserter(edges_));
}

double PrintedTable::BarHeight() const {
    return HasBars(page_.Settings().TableStyle) ? Bar : 0;
}

double PrintedTable::PartHeight(std::size_t rows) const {
    return static_cast<double>(rows + (content_.Header.isEmpty() ? 0 : 1)) * RowHeight() + 2 * BarHeight();
}

double PrintedTable::SmallestPartHeight() const {
    const std::size_t fewestRows = content_.Header.isEmpty() ? 3 : 2;
    return std::min(PartHeight(content_.Rows.size()), PartHeight(fewestRows) + font_.LineHeight());
}

void PrintedTable::PrintTableRows(std::size_t first, std::size_t count) {
    double top = page_.Y() + BarHeight();
    const bool hasHeader = !content_.Header.isEmpty();
    DrawRules(top, count + (hasHeader ? 1 : 0), first + count == content_.Rows.size());
    if (hasHeader) {
        PrintRow(content_.Header, top);
        top += RowHeight();
    }
    for (std::size_t row = first; row < first + count; ++row, top += RowHeight())
        PrintRow(content_.Rows[row], top);
    page_.Advance(PartHeight(count));
}

void PrintedTable::PrintRow(const QStringList& cells, double top) {
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const CellAlignment alignment =
            i < std::ssize(content_.Alignments) ? content_.Alignments[i] : CellAlignment::Left;
        const bool right = alignment == CellAlignment::Right || (alignment == CellAlignment::RightIfNumber &&
                                                                 StartsWithDigit(cells[i].trimmed().toStdString()));
        const double x = right ? edges_[i + 1] - padding_ - font_.Width(cells[i]) : edges_[i] + padding_;
        page_.DrawText({page_.Left() + x, top + padding_}, cells[i], font_);
    }
}

void PrintedTable::DrawRules(double top, std::size_t rows, bool lastPart) {
    const TableStyle style = page_.Settings().TableStyle;
    const QRectF box(page_.Left(), top, edges_.back(), static_cast<double>(rows) * RowHeight());
    const auto rule = [&](double y, Qt::PenStyle pen = Qt::SolidLine) {
        page_.DrawLine({box.left(), y}, {box.right(), y}, pen);
    };

    if (style == TableStyle::Grid)
        for (std::size_t i = 0; i <= rows; ++i)
            rule(top + static_cast<double>(i) * RowHeight());
    if (HasBars(style)) {
        page_.DrawBar({box.left(), top - Bar, box.width(), Bar});
        if (!content_.Header.isEmpty())
            rule(top + RowHeight());
        if (lastPart)
            page_.DrawBar({box.left(), box.bottom(), box.width(), Bar});
        else
            rule(box.bottom(), Qt::DotLine);
    }
    for (const double edge : edges_) {
        const bool outer = edge == 0 || edge == edges_.back();
        if (HasInnerColumnLines(style) || (outer && style == TableStyle::Stylish))
            page_.DrawLine({box.left() + edge, top}, {box.left() + edge, box.bottom()});
    }
}

bool IsBlank(const QString& cell) {
    return cell.trimmed().isEmpty();
}

/// Without the columns that have no value in any row, which would print as slivers or as a heading over nothing, and
/// without empty rows at the top and the bottom. An empty row between others stays, as it parts them.
TableContent WithoutEmptyEdges(const TableContent& content) {
    const auto filled = [](const QStringList& cells) { return !std::ranges::all_of(cells, IsBlank); };
    const auto first = std::ranges::find_if(content.Rows, filled);
    const auto last = std::ranges::find_if(content.Rows | std::views::reverse, filled).base();
    const std::vector<QStringList> rows(first, std::max(first, last));

    qsizetype columns = content.Header.size();
    for (const QStringList& row : rows)
        columns = std::max(columns, row.size());
    TableContent kept{.Header = {}, .Rows = std::vector<QStringList>(rows.size()), .Alignments = {}};
    for (qsizetype column = 0; column < columns; ++column) {
        const auto blank = [&](const QStringList& cells) { return column >= cells.size() || IsBlank(cells[column]); };
        if (std::ranges::all_of(rows, blank))
            continue;
        if (!content.Header.isEmpty())
            kept.Header << content.Header.value(column);
        for (std::size_t row = 0; row < rows.size(); ++row)
            kept.Rows[row] << rows[row].value(column);
        kept.Alignments.push_back(column < std::ssize(content.Alignments) ? content.Alignments[column]
                                                                          : CellAlignment::Left);
    }
    return kept;
}

} // namespace

void PrintTable(PageWriter& page, const TableContent& content, TableBreaks breaks) {
    if (const TableContent kept = WithoutEmptyEdges(content); !kept.Rows.empty())
        PrintedTable(page, kept).Print(breaks);
    page.SkipLine();
}

} // namespace varnel
