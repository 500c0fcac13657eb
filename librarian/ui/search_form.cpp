#include "librarian/ui/search_form.h"

#include "common/forms/qt_text.h"
#include "librarian/ui/edit_form.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTableView>

namespace varnel {
namespace {

/// A column of hits for each part of the tables. Going through all names takes well under a millisecond, so a search
/// is complete before the next key arrives and needs no thread.
class SearchResults : public QAbstractTableModel {
public:
    explicit SearchResults(const ManagedTables& tables) {
        for (const TablePart part : TableParts)
            for (const int row : tables.Rows(part))
                candidates_.push_back({{part, row},
                                       ToQt(HoldsComponents(part) ? DisplayName(tables.Components[row])
                                                                  : tables.Equilibria[row].Current.Name)});
    }

    void Search(const QString& text, Qt::CaseSensitivity matchCase, bool beginningOnly) {
        beginResetModel();
        columns_ = {};
        for (const Candidate& each : candidates_)
            if (!text.isEmpty() &&
                (beginningOnly ? each.Name.startsWith(text, matchCase) : each.Name.contains(text, matchCase)))
                columns_[static_cast<std::size_t>(each.Hit.Part)].push_back(&each);
        endResetModel();
    }

    std::optional<SearchHit> HitAt(const QModelIndex& cell) const {
        const Candidate* candidate = At(cell);
        return candidate != nullptr ? std::optional(candidate->Hit) : std::nullopt;
    }

    /// By the number of characters; measuring every hit would take longer than the search.
    QString LongestText(int column) const {
        QString longest = PartName(TableParts[column]);
        for (const Candidate* candidate : columns_[column])
            if (candidate->Name.size() > longest.size())
                longest = candidate->Name;
        return longest;
    }

    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : TableParts.size(); }
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid()
                   ? 0
                   : static_cast<int>(std::ranges::max(columns_ | std::views::transform(std::ranges::size)));
    }
    QVariant data(const QModelIndex& cell, int role) const override {
        return role == Qt::DisplayRole && At(cell) != nullptr ? At(cell)->Name : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        return role == Qt::DisplayRole && orientation == Qt::Horizontal ? PartName(TableParts[section]) : QVariant();
    }

private:
    struct Candidate {
        SearchHit Hit;
        QString Name;
    };

    const Candidate* At(const QModelIndex& cell) const {
        const bool isFilled = cell.isValid() && cell.row() < std::ssize(columns_[cell.column()]);
        return isFilled ? columns_[cell.column()][cell.row()] : nullptr;
    }

    std::vector<Candidate> candidates_;
    std::array<std::vector<const Candidate*>, TableParts.size()> columns_;
};

class SearchForm : public Form {
public:
    SearchForm(QWidget* parent, const ManagedTables& tables, bool& useArrows);

    std::optional<SearchHit> Run() { return RunModal() == Accepted ? hit_ : std::nullopt; }

private:
    void SetUpGrid();
    void Search();
    void Jump(const QModelIndex& cell);

    SearchResults results_;
    std::optional<SearchHit> hit_;
    QLineEdit* text_ = MakeNamedEdit("text");
    QCheckBox* matchCase_ = new QCheckBox("Match case");
    QCheckBox* beginningOnly_ = new QCheckBox("Match only beginning of texts");
    QLabel* hint_ = MakeLabel("Click in a cell to jump to result");
    QTableView* grid_ = new QTableView;
};

SearchForm::SearchForm(QWidget* parent, const ManagedTables& tables, bool& useArrows)
    : Form("FRMSEARCH", "Search form", parent), results_(tables) {
    SetHelpContext(2107);
    SetUpGrid();
    auto* arrows = new QCheckBox("Use arrows to point after click");
    arrows->setChecked(useArrows);
    connect(arrows, &QCheckBox::toggled, this, [&useArrows](bool checked) { useArrows = checked; });
    connect(text_, &QLineEdit::textChanged, this, [this] { Search(); });
    for (const QCheckBox* option : {matchCase_, beginningOnly_})
        connect(option, &QCheckBox::toggled, this, [this] { Search(); });

    setLayout(Column({Row({MakeLabel("Search text:"), text_}),
                      Row({matchCase_, beginningOnly_, Stretch{}, arrows}),
                      {grid_, 1},
                      Row({hint_, Stretch{}, MakeButton("Cancel", [this] { reject(); }),
                           MakeImageButton("help", "Help", [this] { ShowHelp(); })})}));
    hint_->hide();
    Search();
    SetPreferredSize(680, 460);
}

void SearchForm::SetUpGrid() {
    grid_->setObjectName("results");
    grid_->setAccessibleName("Results");
    grid_->setModel(&results_);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setTabKeyNavigation(false);
    grid_->setWordWrap(false);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (const auto signal : {&QTableView::clicked, &QTableView::activated})
        connect(grid_, signal, this, [this](const QModelIndex& cell) { Jump(cell); });
}

void SearchForm::Search() {
    constexpr int padding = 24;
    results_.Search(text_->text(), matchCase_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive,
                    beginningOnly_->isChecked());
    for (int column = 0; column < results_.columnCount({}); ++column)
        grid_->setColumnWidth(column, fontMetrics().horizontalAdvance(results_.LongestText(column)) + padding);
    if (!text_->text().isEmpty())
        hint_->setVisible(results_.rowCount({}) > 0);
}

void SearchForm::Jump(const QModelIndex& cell) {
    hit_ = results_.HitAt(cell);
    if (hit_)
        accept();
}

} // namespace

std::optional<SearchHit> ShowSearch(QWidget* parent, const ManagedTables& tables, bool& useArrows) {
    return SearchForm(parent, tables, useArrows).Run();
}

} // namespace varnel
