#include "main/output_view/result_panes.h"

#include "common/forms/controls.h"
#include "common/forms/qt_text.h"
#include "common/text/number_mask.h"

#include <QHeaderView>
#include <QScreen>

#include <cmath>

namespace varnel {
namespace {

constexpr int SmallestPane = 40;
constexpr int ConcentrationColumn = 1;
constexpr int ActivityColumn = 4;

QWidget* MakePane(const char* name, QLayout* content) {
    auto* pane = new QWidget;
    pane->setObjectName(name);
    content->setContentsMargins({});
    content->setSpacing(3);
    pane->setLayout(content);
    pane->setMinimumSize(SmallestPane, SmallestPane);
    return pane;
}

/// The first pane keeps its size when the window changes.
void Divide(QSplitter& splitter, QWidget* first, QWidget* second, const QString& toolTip) {
    splitter.addWidget(first);
    splitter.addWidget(second);
    splitter.setStretchFactor(1, 1);
    splitter.setChildrenCollapsible(false);
    splitter.setHandleWidth(8);
    splitter.handle(1)->setToolTip(toolTip);
}

QColor Background(RowColour colour) {
    return static_cast<QRgb>(colour);
}

void SetLogTooltip(QTreeWidgetItem& row, int column, long double value) {
    if (value > 0)
        row.setToolTip(column, ToQt("As -log: " + FormatByMask(-std::log10(value), "##.###")));
}

} // namespace

ResultPanes::ResultPanes(const ResultSet& result, const OutputOptions& options, EquilibriumInfo& equilibriumInfo,
                         PieWindows& pies)
    : QSplitter(Qt::Vertical), result_(result), options_(options), equilibriumInfo_(equilibriumInfo), pies_(pies),
      top_(new QSplitter), tree_(new QTreeWidget),
      summary_(new ResultList("summary", {"Fraction", "Concentration", "Unit", "Percentage"})),
      details_(new ResultList("details", {"Species", "Concentration", "Unit", "Percentage", "Activity", "Unit",
                                          "Intrinsic K", "Conditional K", "Literature reference"})) {
    tree_->setObjectName("tree");
    tree_->setHeaderHidden(true);
    for (const int column : {1, 2, 3})
        summary_->AlignRight(column);
    for (const int column : {1, 2, 3, 4, 5, 6, 7})
        details_->AlignRight(column);
    details_->header()->setStretchLastSection(true);

    Divide(*top_, MakePane("OUTPTVFORM", Column({tree_})),
           MakePane("OUTPSUMM", Column({MakeLabel(" Summary:"), summary_})), "Drag to move left or right");
    Divide(*this, top_, MakePane("OUTPDETAILS", Column({MakeLabel("Details:"), details_})), "Drag to move up or down");

    connect(tree_, &QTreeWidget::currentItemChanged, this, &ResultPanes::SelectOutputComponent);
    FillOutputTree();
}

void ResultPanes::SetOptions(const OutputOptions& options) {
    options_ = options;
    FillLists();
}

QSize ResultPanes::Bars() const {
    return top_->widget(0)->size();
}

void ResultPanes::SetBars(QSize bars) {
    // A splitter whose sizes overflow shows none of its panes.
    bars = bars.boundedTo(screen()->availableSize()).expandedTo({SmallestPane, SmallestPane});
    top_->setSizes({bars.width(), 1});
    setSizes({bars.height(), 1});
}

QSize ResultPanes::RoomyBars() const {
    constexpr int longestName = 280;
    constexpr int indentAndScrollBar = 76;
    constexpr int linesOfText = 13;
    int width = fontMetrics().horizontalAdvance("gas controlled ligands");
    for (const ResultComponent& component : result_.Components)
        width = std::max(width, fontMetrics().horizontalAdvance(ToQt(component.DisplayName)));
    return {std::min(width, longestName) + indentAndScrollBar, linesOfText * fontMetrics().lineSpacing()};
}

void ResultPanes::FillOutputTree() {
    for (const auto& [type, title] : {std::pair{ComponentType::Cation, "cations"},
                                      {ComponentType::Ligand, "ligands"},
                                      {ComponentType::Gas, "gas controlled ligands"}}) {
        QTreeWidgetItem* root = nullptr;
        for (int index = 0; index < std::ssize(result_.Components); ++index) {
            if (result_.Components[index].Type != type)
                continue;
            if (root == nullptr)
                root = new QTreeWidgetItem(tree_, {title});
            auto* item = new QTreeWidgetItem(root, {ToQt(result_.Components[index].DisplayName)});
            item->setData(0, Qt::UserRole, index);
            if (index == HIndex)
                tree_->setCurrentItem(item);
        }
    }
    tree_->expandAll();
    tree_->scrollToTop();
}

void ResultPanes::SelectOutputComponent(const QTreeWidgetItem* item) {
    if (item == nullptr || item->parent() == nullptr)
        return;
    component_ = item->data(0, Qt::UserRole).toInt();
    FillLists();
}

void ResultPanes::FillLists() {
    if (component_ == NoIndex)
        return;
    const std::vector<SummaryRow> summary = BuildSummaryRows(result_, component_);
    const std::vector<DetailRow> details = BuildDetailRows(result_, component_, options_);
    FillSummaryList(summary);
    FillDetailsList(details);

    // A given total of hydrogen counts hydroxide as negative, so its species are no parts of a whole.
    const bool signedTotal = component_ == HIndex && result_.Input.ProtonTotalGiven;
    pies_.SetSlices(SlicesOf(summary, &SummaryRow::Value),
                    signedTotal ? std::vector<PieSlice>{{-1, {}}} : SlicesOf(details, &DetailRow::Conc));
}

void ResultPanes::FillSummaryList(const std::vector<SummaryRow>& rows) {
    summary_->clear();
    for (const SummaryRow& row : rows)
        summary_->AddCells(CellsOf(row, result_.Components[component_], options_), Background(row.Colour));
    summary_->FitColumns();
}

void ResultPanes::FillDetailsList(const std::vector<DetailRow>& rows) {
    details_->clear();
    for (const DetailRow& row : rows) {
        QTreeWidgetItem& item =
            *details_->AddCells(CellsOf(row, result_.Components[component_], options_), Background(row.Colour));
        if (row.Species == NoIndex)
            ResultList::Indent(item);
        else
            ResultList::LinkToEquilibrium(
                item, [this, species = row.Species] { equilibriumInfo_.ShowResultSpeciesInfo(species); });
        if (&row != &rows.back()) {
            SetLogTooltip(item, ConcentrationColumn, row.Conc);
            SetLogTooltip(item, ActivityColumn, row.Activity.value_or(0));
        }
    }
    details_->FitColumns();
    details_->scrollToTop();
}

} // namespace varnel
