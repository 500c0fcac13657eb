#include "common/forms/qt_text.h"
#include "main/titration/definition_check.h"
#include "main/titration/ui/wizard_controls.h"
#include "main/titration/ui/wizard_page.h"

#include <QStackedWidget>
#include <QTabWidget>

namespace varnel {
namespace {

using enum TitrProperty;

/// In the order of their radio buttons.
enum Kind { Species, Fraction, Other };

constexpr std::array ListHeadings{"Select a species from the list below.",
                                  "Select a cation or ligand from the list below.",
                                  "Select a parameter from the list below."};

/// The property of the first radio button of a species and of a fraction. The others follow as in TitrProperty.
constexpr std::array FirstProperties{Concentration, Dissolved};

TitrProperty PropertyOf(int kind, int button) {
    return static_cast<TitrProperty>(static_cast<int>(FirstProperties[kind]) + button);
}

/// Each of these rows is its one property.
std::vector<RecordableSubject> SolutionRows(const InputDataSet& input) {
    std::vector<RecordableSubject> rows{{{"ionic strength"}, {IonicStrength}},
                                        {{"negative charge (of ions in solution)"}, {NegativeCharge}},
                                        {{"positive charge (of ions in solution)"}, {PositiveCharge}}};
    if (IsHumicModel(input.ModelInUse()))
        rows.insert(rows.end(), {{{"fulvic acid's DDL-volume"}, {FulvicDonnanVolume}},
                                 {{"humic acid's DDL-volume"}, {HumicDonnanVolume}},
                                 {{"volume of water (1 - DDL's)"}, {WaterVolume}},
                                 {{"fulvic acid's charge"}, {FulvicCharge}},
                                 {{"humic acid's charge"}, {HumicCharge}}});
    return rows;
}

class DepVarPage : public WizardPage {
public:
    DepVarPage(QWidget* parent, WizardState& state);

private:
    QWidget* MakeSelectTab();
    QWidget* MakeSelectedTab();

    void OnKind();
    std::vector<const RecordableSubject*> SelectedRows() const;
    void OnRows();
    void OfferProperties(int kind, const std::vector<const RecordableSubject*>& rows);
    void Add();
    void Delete();
    void ShowRecords();
    bool Accept() override;

    std::vector<TitrDepVar>& records_ = state_.Definition.DepVars;
    std::vector<RecordableSubject> rows_;

    QTabWidget* tabs_ = new QTabWidget;
    QLabel* heading_ = MakeLabel();
    RadioGroup* kinds_ = new RadioGroup(this, {"Species", "Fraction", "Other"}, [this] { OnKind(); });
    QLabel* listHeading_ = MakeLabel();
    QListWidget* list_ = new QListWidget;
    QLabel* propertyHeading_ = MakeLabel("Step 3");
    QStackedWidget* propertyPages_ = new QStackedWidget;
    std::array<RadioGroup*, 2> properties_{
        new RadioGroup(this, {"Concentration", "Activity", "Saturation index", "Conditional constant"}),
        new RadioGroup(this, {"Dissolved concentration", "Organic concentration (FA only)",
                              "Organic concentration (HA only)", "Organic concentration (total)",
                              "Adsorbed concentration", "Precipitated concentration", "Total concentration"})};
    QPushButton* add_ = MakeButton("Add", [this] { Add(); });

    ChoiceList* selected_ = new ChoiceList("selected", [this] { delete_->setEnabled(true); });
    QLabel* deleteHint_ =
        MakeWrappedLabel("To delete a parameter, select it in the list above and click the button 'Delete'.");
    QPushButton* delete_ = MakeButton("Delete", [this] { Delete(); });
};

DepVarPage::DepVarPage(QWidget* parent, WizardState& state)
    : WizardPage("FRMTITRDEPVAR", "Select variables to record", 2040, parent, state) {
    tabs_->setObjectName("tabs");
    tabs_->addTab(MakeSelectTab(), "Select here");
    tabs_->addTab(MakeSelectedTab(), {});
    SetContent({{tabs_, 1}}, 660);
    next_->setDefault(true);
    OnKind();
    ShowRecords();
    tabs_->setFocus();
}

QWidget* DepVarPage::MakeSelectTab() {
    list_->setObjectName("list");
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setUniformItemSizes(true);
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { OnRows(); });

    for (const RadioGroup* radios : properties_) {
        auto* page = new QWidget;
        page->setLayout(radios->Arrange(QBoxLayout::TopToBottom));
        page->layout()->setContentsMargins({});
        propertyPages_->addWidget(page);
    }
    for (QWidget* widget : std::initializer_list<QWidget*>{listHeading_, list_, propertyHeading_, propertyPages_})
        KeepPlaceWhenHidden(widget);
    add_->setMinimumSize(81, 33);

    auto* tab = new QWidget;
    tab->setObjectName("FRMTITRDEPTAB1");
    tab->setLayout(Column({WizardIntroduction("In this step you decide which variables you would like to record. Start "
                                              "at the top, the form will be constructed based on your choices. At the "
                                              "second tab you can see what you have chosen so far."),
                           heading_,
                           kinds_->Arrange(QBoxLayout::TopToBottom),
                           listHeading_,
                           {list_, 1},
                           propertyHeading_,
                           propertyPages_,
                           Row({add_, Stretch{}})}));
    return tab;
}

QWidget* DepVarPage::MakeSelectedTab() {
    deleteHint_->setEnabled(false);
    delete_->setEnabled(false);
    delete_->setMinimumSize(81, 33);
    auto* tab = new QWidget;
    tab->setObjectName("FRMTITRDEPTAB2");
    tab->setLayout(
        Column({MakeLabel("Parameters selected so far:"), {selected_, 1}, deleteHint_, Row({delete_, Stretch{}})}));
    return tab;
}

void DepVarPage::OnKind() {
    list_->scrollToTop();
    list_->clear();
    const int kind = kinds_->checkedId();
    if (kind == Species)
        rows_ = RecordableSpecies(state_.Database, state_.Preview);
    else if (kind == Fraction)
        rows_ = RecordableComponents(state_.Database, state_.Preview);
    else
        rows_ = SolutionRows(state_.Preview.Input);
    for (const RecordableSubject& row : rows_)
        list_->addItem(ToQt(row.Subject.Name));

    listHeading_->setText(kind < 0 ? "" : ListHeadings[kind]);
    list_->setVisible(kind >= 0);
    OnRows();
}

std::vector<const RecordableSubject*> DepVarPage::SelectedRows() const {
    std::vector<const RecordableSubject*> rows;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows())
        rows.push_back(&rows_[index.row()]);
    std::ranges::sort(rows);
    return rows;
}

void DepVarPage::OnRows() {
    const std::vector<const RecordableSubject*> rows = SelectedRows();
    const int kind = kinds_->checkedId();
    const bool asksProperty = !rows.empty() && kind != Other;
    if (asksProperty)
        OfferProperties(kind, rows);
    propertyHeading_->setVisible(asksProperty);
    propertyPages_->setVisible(asksProperty);
    add_->setEnabled(!rows.empty());
}

/// A property is on offer when all selected rows have it.
void DepVarPage::OfferProperties(int kind, const std::vector<const RecordableSubject*>& rows) {
    for (int button = 0; button < properties_[kind]->buttons().size(); ++button)
        properties_[kind]->button(button)->setEnabled(std::ranges::all_of(rows, [&](const RecordableSubject* row) {
            return std::ranges::count(row->Properties, PropertyOf(kind, button)) > 0;
        }));
    if (kind == Species) {
        properties_[kind]->Uncheck();
        propertyHeading_->setText("Select the property that you want to record for this these species.");
    }
    propertyPages_->setCurrentIndex(kind);
}

void DepVarPage::Add() {
    const int kind = kinds_->checkedId();
    if (kind != Other && properties_[kind]->checkedId() < 0) {
        Refuse("You still need to select the property that you want to record.");
        return;
    }
    for (const RecordableSubject* row : SelectedRows()) {
        if (kind == Other)
            records_.push_back({row->Properties.front()});
        else
            records_.push_back({PropertyOf(kind, properties_[kind]->checkedId()), row->Subject});
    }
    if (kind == Fraction)
        properties_[kind]->Uncheck();
    ShowRecords();
    kinds_->Uncheck();
    kinds_->button(Species)->setFocus();
    OnKind();
}

void DepVarPage::Delete() {
    if (selected_->Chosen() == NoIndex)
        return;
    records_.erase(records_.begin() + selected_->Chosen());
    ShowRecords();
}

void DepVarPage::ShowRecords() {
    selected_->clear();
    for (int record = 0; record < std::ssize(records_); ++record)
        selected_->AddChoice(GetTitrDepVarName(records_[record]), record);
    heading_->setText(
        QString("For variable #%1, please select a species, a fraction or 'other'. ").arg(records_.size() + 1));
    tabs_->setTabText(1, QString("Already selected (%1)").arg(records_.size()));
    if (!records_.empty())
        deleteHint_->setEnabled(true);
}

bool DepVarPage::Accept() {
    if (records_.empty())
        return Refuse("Currently no variables are selected to record. Did you click the Add-button? Please select one "
                      "or more variables, click Add for each and then retry.");
    const Status sound = CheckDefinition(state_.Database, state_.Definition, state_.Input);
    return sound || Refuse(sound.Reason());
}

} // namespace

WizardMove ShowTitrDepVarPage(QWidget* parent, WizardState& state) {
    return DepVarPage(parent, state).Run();
}

} // namespace varnel
