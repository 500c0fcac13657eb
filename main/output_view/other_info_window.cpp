#include "main/output_view/other_info_window.h"

#include "common/forms/controls.h"
#include "common/forms/icons.h"
#include "common/forms/qt_text.h"
#include "main/output_view/result_list.h"
#include "main/results/other_info.h"
#include "main/results/result_rows.h"

#include <QTabWidget>
#include <QTimer>

namespace varnel {
namespace {

constexpr int OtherInfoHelpContext = 2011;

struct PageNames {
    const char* Form;
    const char* Tab;
};

/// By InfoBlock.
constexpr std::array<PageNames, std::tuple_size_v<OtherInfoTable>> Pages{{{"FRMOTHERINFOGENERAL", "General"},
                                                                          {"FRMOTHERINFOORG", "Organic complexation"},
                                                                          {"FRMOTHERINFOSOLIDS", "Solids"},
                                                                          {"FRMOTHERINFOGAS", "Gases"},
                                                                          {"FRMOTHERINFOADS", "Adsorption"},
                                                                          {"FRMOTHERINFOINPUT", "Input"}}};

/// Without titles for a block that has none.
ResultList* MakeList(const OtherInfoBlock& block) {
    QStringList titles;
    for (const std::string& title : block.ColumnHeaders)
        titles.append(titles.isEmpty() ? "Name" : ToQt(title));
    auto* list = new ResultList("list", titles);
    list->setColumnCount(static_cast<int>(block.Columns));

    // A column that holds nothing but numbers is aligned on their last digits.
    for (std::size_t column = 0; column < block.Columns; ++column) {
        const auto isText = [&](const OtherInfoRow& row) {
            return !row.Cells[column].Number && !row.Cells[column].Text.empty();
        };
        if (std::ranges::none_of(block.Rows, isText))
            list->AlignRight(static_cast<int>(column));
    }
    return list;
}

class OtherInfoForm : public Form {
public:
    OtherInfoForm(QWidget* parent, const ResultSet& result, const OutputOptions& options, EquilibriumInfo& info)
        : Form("FRMOTHERINFO", "Other output info", parent), info_(info),
          tintedStatus_(result.Input.PrecipitationIncluded ? InEquilibrium : Oversaturated) {
        setWindowIcon(Icon("output"));
        SetHelpContext(OtherInfoHelpContext);
        AllowMaximize();
        auto* tabs = new QTabWidget;
        tabs->setObjectName("tabs");
        const OtherInfoTable table = BuildOtherInfoTable(result, options);
        for (std::size_t block = 0; block < table.size(); ++block)
            if (table[block].Applies())
                tabs->addTab(MakePage(static_cast<InfoBlock>(block), table[block]),
                             block == InputBlock ? Icon("input") : QIcon(), Pages[block].Tab);
        setLayout(Column({tabs}));
        SetPreferredSize(1000, 520);
        tabs->setFocus();
    }

private:
    QWidget* MakePage(InfoBlock kind, const OtherInfoBlock& block) {
        auto* page = new QWidget;
        page->setObjectName(Pages[kind].Form);
        auto* layout = new QVBoxLayout(page);
        if (!block.Heading.empty()) {
            QLabel* title = MakeWrappedLabel(ToQt(block.Heading).trimmed());
            title->setObjectName("title");
            title->setTextInteractionFlags(Qt::TextSelectableByMouse);
            layout->addWidget(title);
        }
        if (block.Rows.empty()) {
            layout->addStretch();
            return page;
        }
        ResultList* list = MakeList(block);
        for (const OtherInfoRow& row : block.Rows)
            AddRow(*list, kind, row);
        list->FitColumns();
        layout->addWidget(list, 1);
        return page;
    }

    void AddRow(ResultList& list, InfoBlock kind, const OtherInfoRow& row) {
        const bool tinted =
            kind == SolidsBlock && std::ranges::find(row.Cells, tintedStatus_, &ResultCell::Text) != row.Cells.end();
        QTreeWidgetItem& item =
            *list.AddCells(row.Cells, tinted ? QColor(static_cast<QRgb>(RowColour::Solid)) : QColor(Qt::white));
        if (row.Species != NoIndex)
            ResultList::LinkToEquilibrium(item,
                                          [this, species = row.Species] { info_.ShowResultSpeciesInfo(species); });
        else if (row.SaturationSolid != NoIndex)
            ResultList::LinkToEquilibrium(
                item, [this, solid = row.SaturationSolid] { info_.ShowSaturationSolidInfo(solid); });
        else if (kind == GasesBlock)
            ResultList::Indent(item);
    }

    EquilibriumInfo& info_;
    std::string_view tintedStatus_;
};

} // namespace

void ShowOtherInfoWindow(QWidget* parent, const ResultSet& result, const OutputOptions& options,
                         EquilibriumInfo& equilibriumInfo, PieWindows& pies) {
    OtherInfoForm form(parent, result, options, equilibriumInfo);
    // A window can only be tied to an owner that is on the screen already. Each is raised as it moves, so the
    // equilibrium window, which the user looked at last, comes last and stays above the pies.
    QTimer::singleShot(0, &form, [&] {
        pies.MoveTo(form);
        equilibriumInfo.SetOwner(&form);
    });
    form.RunModal();
    pies.MoveTo(*parent);
    equilibriumInfo.SetOwner(parent);
}

} // namespace varnel
