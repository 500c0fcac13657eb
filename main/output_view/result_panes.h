#pragma once

#include "main/output_view/equilibrium_info.h"
#include "main/output_view/pie_windows.h"
#include "main/output_view/result_list.h"
#include "main/results/result_rows.h"

#include <QSplitter>

namespace varnel {

/// The tree of a result's components, beside the summary and above the details of the one that is selected.
class ResultPanes : public QSplitter {
public:
    /// The pies follow the selection.
    ResultPanes(const ResultSet& result, const OutputOptions& options, EquilibriumInfo& equilibriumInfo,
                PieWindows& pies);

    void SetOptions(const OutputOptions& options);

    /// The width and height of the tree, which are the places of the two bars.
    QSize Bars() const;
    void SetBars(QSize bars);
    /// Bars that leave room for the longest name in the tree and for every row that a summary can have.
    QSize RoomyBars() const;

private:
    void FillOutputTree();
    void SelectOutputComponent(const QTreeWidgetItem* item);
    void FillLists();
    void FillSummaryList(const std::vector<SummaryRow>& rows);
    void FillDetailsList(const std::vector<DetailRow>& rows);

    const ResultSet& result_;
    OutputOptions options_;
    EquilibriumInfo& equilibriumInfo_;
    PieWindows& pies_;
    int component_ = NoIndex;

    QSplitter* top_;
    QTreeWidget* tree_;
    ResultList* summary_;
    ResultList* details_;
};

} // namespace varnel
