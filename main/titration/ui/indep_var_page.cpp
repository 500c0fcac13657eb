#include "common/forms/message_box.h"
#include "common/forms/qt_text.h"
#include "common/text/number_mask.h"
#include "common/text/number_text.h"
#include "main/engine/speciation.h"
#include "main/titration/stepping.h"
#include "main/titration/ui/wizard_controls.h"
#include "main/titration/ui/wizard_page.h"

#include <QComboBox>
#include <QToolTip>

namespace varnel {
namespace {

/// A class of quantities that can be varied.
struct QuantityClass {
    const char* Name;
    const char* Unit;
    IndepKind Kind;
    ComponentType Listed{}; ///< the components to choose from
    InputType OnlyType{};   ///< where the user has no choice of input type
    const char* Note = "";  ///< beside a chosen row
    bool NeedsRedox = false;

    bool HasList() const { return Kind != IndepKind::Pe && Kind != IndepKind::IonicStrength; }
    const char* ListCaption() const {
        if (Kind == IndepKind::Component && !AsksType())
            return "Please select one from the list below.";
        return Kind == IndepKind::Component || Kind == IndepKind::LogK ? "Please select one from the list below" : "";
    }
    bool AsksType() const { return Kind == IndepKind::Component && OnlyType == InputType::NotSpecified; }
};

constexpr const char* AskType = "Please select the type of value below.";
constexpr const char* OnlyTotal = "(Only total concentration)";

/// The first two have a radio button each; the others are the entries of the drop-down list.
constexpr std::array<QuantityClass, 9> Classes{{
    {"A cation", "Unit: M", IndepKind::Component, ComponentType::Cation, {}, AskType},
    {"A ligand", "Unit: M", IndepKind::Component, ComponentType::Ligand, {}, AskType},
    {"adsorption site", "Unit: M", IndepKind::Component, ComponentType::AdsorptionSite, InputType::Total, OnlyTotal},
    {"redox solid", "Unit: M", IndepKind::Component, ComponentType::RedoxSolid, InputType::Total, OnlyTotal, true},
    {"gas pressure", "Unit: atm", IndepKind::Component, ComponentType::Gas, InputType::PartialPressure,
     "(Only partial pressure)"},
    {.Name = "redox", .Unit = "Unit: as pE", .Kind = IndepKind::Pe, .NeedsRedox = true},
    {"ionic strength", "Unit: M", IndepKind::IonicStrength},
    {.Name = "equilibrium constant",
     .Unit = "Unit: log10(K)",
     .Kind = IndepKind::LogK,
     .Note = "(Default value was filled in)"},
    {"organic complexation", "", IndepKind::Doc},
}};
constexpr int OtherClasses = 2;

/// In the order of their radio buttons.
constexpr std::array ValueTypes{InputType::Total, InputType::FreeConcentration, InputType::FreeActivity};

struct OrganicParameter {
    const char* Name;
    OrganicModel Model;
    IndepKind Kind;
};

constexpr std::array<OrganicParameter, 8> OrganicParameters{{
    {"Model 5: concentration of organic acids", OrganicModel::Model5, IndepKind::Doc},
    {"Model 5: division fulvic / humic acids", OrganicModel::Model5, IndepKind::FulvicFraction},
    {"Model 6: concentration of organic acids", OrganicModel::Model6, IndepKind::Doc},
    {"Model 6: division fulvic / humic acids", OrganicModel::Model6, IndepKind::FulvicFraction},
    {"Model 7: concentration of organic acids", OrganicModel::Model7, IndepKind::Doc},
    {"Model 7: division fulvic / humic acids", OrganicModel::Model7, IndepKind::FulvicFraction},
    {"Cabaniss & Shuman: concentration (mg/L of C)", OrganicModel::CabanissShuman, IndepKind::Doc},
    {"Cabaniss & Shuman: sites per mg C (in M)", OrganicModel::CabanissShuman, IndepKind::SitesPerMgC},
}};

const char* UnitOf(const OrganicParameter& parameter) {
    if (parameter.Kind == IndepKind::Doc)
        return "Unit: mg/L of C ";
    return parameter.Kind == IndepKind::FulvicFraction ? "Unit: fraction of fulvic acids (0 - 1)"
                                                       : "Unit: sites per mg C";
}

/// For a humic model this quotes its other parameter, which stays as it is.
QString NoteOn(const OrganicParameter& parameter, const InputDataSet& input) {
    const bool doc = parameter.Kind == IndepKind::Doc;
    if (!IsHumicModel(parameter.Model))
        return "Current value: " + (doc ? TitrValueText(input.CsParameters.ConcentrationOfC) + " mg/L C"
                                        : TitrValueText(input.CsParameters.SitesPerMgC) + " M");
    const HumicInput& humic = input.HumicInputs[HumicModelIndex(parameter.Model)];
    const QString other =
        doc ? "Fraction of fulvic acids: " + LocalNumberText(FormatByMask(humic.FractionFulvic, "#.####"))
            : "Concentration of organic acids: " + LocalNumberText(FormatByMask(humic.DocConcentration, "#.###")) +
                  " mg/L of C.";
    return other + "\nClick 'Previous step' to change that value.";
}

class IndepVarPage : public WizardPage {
public:
    IndepVarPage(QWidget* parent, WizardState& state, int variable);

private:
    QLayout* MakeClassChoice();
    QLayout* MakeRowChoice();
    QWidget* MakeValues();

    void OnClassButton();
    void OnClass();
    void ListEquilibria();
    void OnRow();
    void OfferValueTypes();
    void ShowRunCount();
    bool Accept() override;

    const QuantityClass* class_ = nullptr;
    std::vector<TitrIndepVar> earlier_; ///< the first variable, while this page is about the second

    RadioGroup* classButtons_ =
        new RadioGroup(this, {Classes[0].Name, Classes[1].Name, "Other: "}, [this] { OnClassButton(); });
    QComboBox* otherClasses_ = new QComboBox;
    QLabel* listCaption_ = MakeLabel();
    ChoiceList* list_ = new ChoiceList("list", [this] { OnRow(); });
    QLabel* note_ = MakeWrappedLabel();
    RadioGroup* valueTypes_ = new RadioGroup(this, {"Total concentration", "Free concentration", "Free activity"});
    QLabel* unit_ = MakeWrappedLabel();
    TitrValueEdit* initial_ = new TitrValueEdit("initial", [this] { ShowRunCount(); });
    TitrValueEdit* final_ = new TitrValueEdit("final", [this] { ShowRunCount(); });
    RouteFields route_{this, [this] { ShowRunCount(); }};
};

IndepVarPage::IndepVarPage(QWidget* parent, WizardState& state, int variable)
    : WizardPage("FRMTITRINDEPVAR", "Variable to change", state.Definition.Type == TitrType::Double ? 2031 : 2030,
                 parent, state),
      earlier_(state.Definition.IndepVars.begin(), state.Definition.IndepVars.begin() + variable) {
    QLabel* heading = MakeHeading(QString("Please specify here the independent variable #%1.").arg(variable + 1));
    SetContent({WizardIntroduction("In this step you select the variable you would like to change.  Start at the top, "
                                   "the form will be constructed depending on your choices. Please start by selecting "
                                   "the type of parameter you would like to change."),
                heading,
                MakeClassChoice(),
                {MakeRowChoice(), 1},
                MakeValues()},
               580);
    heading->setVisible(state.Definition.Type == TitrType::Double);
    route_.ChooseAdding();
    route_.RunCount().HideMark();
    OnClass();
    classButtons_->button(0)->setFocus();
}

QLayout* IndepVarPage::MakeClassChoice() {
    otherClasses_->setObjectName("otherClasses");
    otherClasses_->addItem("(please select)");
    for (const QuantityClass& other : Classes | std::views::drop(OtherClasses))
        otherClasses_->addItem(other.Name);
    otherClasses_->setEnabled(false);
    connect(otherClasses_, &QComboBox::currentIndexChanged, this, [this] { OnClass(); });

    QLayout* choice = Column({classButtons_->button(0), classButtons_->button(1),
                              Row({classButtons_->button(OtherClasses), otherClasses_, Stretch{}})});
    choice->setSpacing(2);
    return choice;
}

QLayout* IndepVarPage::MakeRowChoice() {
    KeepPlaceWhenHidden(list_);
    note_->setObjectName("note");
    list_->setMinimumWidth(list_->fontMetrics().horizontalAdvance(OrganicParameters[6].Name) + 30);
    return Column(
        {listCaption_, Row({{list_, 1}, {Column({note_, valueTypes_->Arrange(QBoxLayout::TopToBottom)}), 1}})});
}

QWidget* IndepVarPage::MakeValues() {
    QFont italic = unit_->font();
    italic.setItalic(true);
    unit_->setFont(italic);
    unit_->setObjectName("unit");
    unit_->setFrameShape(QFrame::StyledPanel);
    unit_->setMargin(4);

    QGridLayout* grid = MakeFieldGrid();
    grid->addWidget(MakeLabel("Initial value:"), 0, 0);
    grid->addWidget(initial_, 0, 1);
    grid->addWidget(MakeLabel("Final value:"), 1, 0);
    grid->addWidget(final_, 1, 1);
    grid->addWidget(unit_, 0, 2, 2, 3);
    route_.AddTo(*grid, 2);
    return Group("Values:", grid);
}

void IndepVarPage::OnClassButton() {
    const bool other = classButtons_->checkedId() == OtherClasses;
    otherClasses_->setEnabled(other);
    if (other) {
        const QSignalBlocker quietly(otherClasses_);
        otherClasses_->setCurrentIndex(0);
    }
    OnClass();
    if (other) {
        otherClasses_->setFocus();
        otherClasses_->showPopup();
    }
}

void IndepVarPage::OnClass() {
    const int button = classButtons_->checkedId();
    const int entry = otherClasses_->currentIndex();
    if (button == OtherClasses)
        class_ = entry > 0 ? &Classes[OtherClasses + entry - 1] : nullptr;
    else
        class_ = button >= 0 ? &Classes[button] : nullptr;

    list_->clear();
    list_->setToolTip({});
    note_->clear();
    valueTypes_->SetVisible(false);
    listCaption_->setText(class_ ? class_->ListCaption() : "");
    list_->setVisible(class_ && class_->HasList());
    unit_->setText(class_ ? class_->Unit : "");
    if (!class_)
        return;

    if (class_->NeedsRedox && !state_.Input.RedoxIncluded)
        ShowMessage(this, {MessageIcon::Warning, "Redox equilibria not included",
                           "Currently redox equilibria are not included.\r\n"
                           "To include them, go back to the previous step, then come back here."});
    if (class_->Kind == IndepKind::Component)
        list_->ListComponents(state_.Database, class_->Listed);
    else if (class_->Kind == IndepKind::LogK)
        ListEquilibria();
    else if (class_->Kind == IndepKind::Doc)
        for (int row = 0; row < std::ssize(OrganicParameters); ++row)
            list_->AddChoice(OrganicParameters[row].Name, row);
}

void IndepVarPage::ListEquilibria() {
    const TitrationDefinition soFar{TitrType::Double, earlier_};
    const Outcome<Calculation, Message> setUp =
        SetUpCalculation(state_.Database, PrimeTitrIndepVarInput(state_.Database, soFar, state_.Input));
    if (!setUp) {
        ShowMessage(this, setUp.Error());
        return;
    }
    for (const CalcSpecies& species : setUp->Species) {
        using enum SpeciesType;
        const bool listed = species.Type == Complex || species.Type == Adsorbed || species.Type == Solid;
        if (listed && species.DbEquilibrium != NoIndex) // a free adsorption site has no constant
            list_->AddChoice(SpeciesListName(species), species.DbEquilibrium);
    }
}

void IndepVarPage::OnRow() {
    note_->setText(class_->Note);
    if (class_->AsksType()) {
        OfferValueTypes();
    } else if (class_->Kind == IndepKind::LogK) {
        initial_->setText(LocalNumberText(SpacedNumber(state_.Database.Equilibria[list_->Chosen()].LogK)));
        final_->setText(initial_->text());
    } else if (class_->Kind == IndepKind::Doc) {
        unit_->setText(UnitOf(OrganicParameters[list_->Chosen()]));
        note_->setText(NoteOn(OrganicParameters[list_->Chosen()], state_.Input));
    }
}

void IndepVarPage::OfferValueTypes() {
    valueTypes_->Uncheck();
    valueTypes_->SetVisible(true);

    // Hydroxide's total takes part in the proton balance, and there is none while the pH is given.
    const Database& database = state_.Database;
    const InputDataSet input = PrimeTitrIndepVarInput(database, {TitrType::Double, earlier_}, state_.Input);
    const bool noTotal = list_->Chosen() == database.IndexOfOH && !IsGivenAsTotal(database, input, database.IndexOfH);
    valueTypes_->button(0)->setEnabled(!noTotal);
    list_->setToolTip(noTotal ? "<b>Total concentration disabled;</b><br>click Help for more info" : "");
    QToolTip::showText(list_->mapToGlobal(list_->rect().center()), list_->toolTip(), list_);
}

void IndepVarPage::ShowRunCount() {
    route_.RunCount().Show(route_.Between(*initial_, *final_),
                           earlier_.empty() ? std::nullopt : std::optional(StepsToFinalValue(earlier_.front())));
}

bool IndepVarPage::Accept() {
    if (!class_ || (class_->HasList() && list_->Chosen() == NoIndex))
        return Refuse("You still need to select the variable you would like to change.");
    if (class_->AsksType() && valueTypes_->checkedId() < 0)
        return Refuse("You still need to indicate the type of input value.");

    TitrIndepVar variable{route_.Between(*initial_, *final_), class_->Kind};
    if (class_->Kind == IndepKind::Doc) {
        variable.Kind = OrganicParameters[list_->Chosen()].Kind;
        variable.Model = OrganicParameters[list_->Chosen()].Model;
    } else {
        variable.Index = list_->Chosen();
        variable.InputType = class_->AsksType() ? ValueTypes[valueTypes_->checkedId()] : class_->OnlyType;
    }
    std::vector<TitrIndepVar> variables = earlier_;
    variables.push_back(variable);
    return Adopt(std::move(variables));
}

} // namespace

WizardMove ShowTitrIndepVarPage(QWidget* parent, WizardState& state, int variable) {
    return IndepVarPage(parent, state, variable).Run();
}

} // namespace varnel
