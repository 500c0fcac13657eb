#include "main/input_edit/pages.h"

#include "common/forms/controls.h"
#include "main/input_edit/input_notation.h"
#include "main/input_edit/number_edit.h"
#include "main/input_edit/value_list.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>

#include <cmath>

namespace varnel {
namespace {

constexpr const char* TotalConcentrationNote = "'Type of input value' is always 'total concentration'. ";
constexpr const char* CriterionName = "the convergence criterion";

/// The electron's activity, 10^-pE, is stored; it must neither overflow nor vanish.
bool ElectronActivityFits(long double pE) {
    const long double activity = std::pow(10.0L, -pE);
    return std::isnormal(activity) && FitsIn<long double>(activity);
}

/// Rows of controls in aligned columns, kept to the left. A null leaves its cell empty.
QGridLayout* Grid(std::initializer_list<std::initializer_list<QWidget*>> rows) {
    auto* grid = new QGridLayout;
    int row = 0;
    for (const auto& controls : rows) {
        int column = 0;
        for (QWidget* control : controls) {
            if (control != nullptr)
                grid->addWidget(control, row, column);
            ++column;
        }
        ++row;
    }
    grid->setColumnStretch(grid->columnCount(), 1);
    return grid;
}

QWidget* ListGroup(const QString& title, ValueList* list, const QString& note) {
    return Group(title, Column({{list, 1}, MakeWrappedLabel(note)}));
}

QWidget* MakePage(const char* name, QWidget* content) {
    auto* page = new QWidget;
    page->setObjectName(name);
    page->setLayout(Column({content}));
    return page;
}

} // namespace

GeneralPage::GeneralPage(const WorkingCopy& copy) : precipitation_(new QCheckBox("Allows solids to precipitate")) {
    setObjectName("EDINPGEN");
    precipitation_->setChecked(copy.Input.PrecipitationIncluded);
    setLayout(Column({MakeIonicStrengthGroup(copy), MakeCriterionGroup(copy),
                      Group("Solids:", Column({precipitation_})), Stretch{}}));
}

QWidget* GeneralPage::IonicStrengthEdit() const {
    return ionicStrength_;
}

QWidget* GeneralPage::MakeIonicStrengthGroup(const WorkingCopy& copy) {
    auto* calculated = new QRadioButton("Calculated");
    fixed_ = new QRadioButton("Fixed at:");
    ionicStrength_ = new NumberEdit("ionicStrength", copy, ScientificText, "the ionic strength", FitsIn<long double>);
    ionicStrength_->SetValue(copy.Input.FixedIonicStrength);
    ionicStrength_->setEnabled(copy.Input.IonicStrengthFixed);
    (copy.Input.IonicStrengthFixed ? fixed_ : calculated)->setChecked(true);

    connect(fixed_, &QRadioButton::toggled, ionicStrength_, &QWidget::setEnabled);
    connect(fixed_, &QRadioButton::clicked, this, [this] { ionicStrength_->setFocus(); });
    connect(calculated, &QRadioButton::clicked, this, &QApplication::beep);
    return Group("Ionic strength:", Grid({{calculated}, {fixed_, ionicStrength_, MakeLabel("M")}}));
}

QWidget* GeneralPage::MakeCriterionGroup(const WorkingCopy& copy) {
    tolerance_ = new NumberEdit("absolute", copy, ScientificText, CriterionName, FitsIn<double>);
    auto* percentage = new NumberEdit("percentage", copy, FixedPointText, CriterionName, {});
    tolerance_->SetValue(copy.Input.Criterion - 1.0L);
    tolerance_->KeepInStep(*percentage, 100);
    return Group("Convergence criterion:", Grid({{MakeLabel("Absolute:"), tolerance_},
                                                 {MakeLabel("As percentage:"), percentage, MakeLabel("%")}}));
}

void GeneralPage::Store(InputDataSet& input) const {
    input.IonicStrengthFixed = fixed_->isChecked();
    input.FixedIonicStrength = ionicStrength_->Value();
    if (tolerance_->IsModified())
        input.Criterion = static_cast<double>(1 + tolerance_->Value());
    input.PrecipitationIncluded = precipitation_->isChecked();
}

OrganicPage::OrganicPage(const WorkingCopy& copy)
    : copy_(copy), models_(new QButtonGroup(this)),
      concentration_(
          new NumberEdit("organicConcentration", copy, ScientificText, "the concentration of DOC", FitsIn<double>)),
      secondParameter_(new NumberEdit("organicParameter", copy, FixedPointText, {}, FitsIn<double>)),
      secondLabel_(MakeLabel()), defaultNote_(MakeLabel("(Default value: 8E-6 M)")),
      extrapolate_(new QCheckBox("Extrapolate to metals with charge +2 or more")),
      specifications_(MakeSpecificationGroup()) {
    setObjectName("EDINPORG");
    const auto choice = [&](OrganicModel model, const char* caption) {
        auto* button = new QRadioButton(caption);
        button->setChecked(model == copy.Input.ModelInUse());
        models_->addButton(button, static_cast<int>(model));
        return button;
    };
    setLayout(Column(
        {Group("Organic complexation:",
               Column({MakeLabel("Include organic complexation?"), choice(OrganicModel::None, "No"),
                       choice(OrganicModel::Model7, "Yes, use Model 7 (Tipping, 2011)"),
                       choice(OrganicModel::Model6, "Yes, use Model 6 (Tipping, 1998)"),
                       choice(OrganicModel::Model5, "Yes, use Model 5 (Tipping && Hurley, 1992, 1994)"),
                       choice(OrganicModel::CabanissShuman, "Yes, use Cabaniss && Shuman (1988)"), specifications_})),
         Stretch{}}));
    ShowModel(copy.Input.ModelInUse());
    connect(models_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            ShowModel(static_cast<OrganicModel>(id));
    });
}

QWidget* OrganicPage::MakeSpecificationGroup() {
    QLabel* unit = MakeLabel("(in mg/L of C)");
    unit->setAlignment(Qt::AlignRight);
    return Group("Specifications:", Column({Grid({{MakeLabel("Concentration: "), concentration_},
                                                  {nullptr, unit},
                                                  {secondLabel_, secondParameter_},
                                                  {defaultNote_}}),
                                            extrapolate_}));
}

void OrganicPage::ShowModel(OrganicModel model) {
    const bool cabaniss = model == OrganicModel::CabanissShuman;
    specifications_->setVisible(model != OrganicModel::None);
    defaultNote_->setVisible(cabaniss);
    extrapolate_->setVisible(cabaniss);
    secondLabel_->setText(cabaniss ? "Sites per mg C (in M):" : "Fraction of Fulvic Acids:");
    secondParameter_->SetNotation(cabaniss ? ScientificText : FixedPointText);
    secondParameter_->SetMeaning(cabaniss ? "the sites per mg C" : "the fraction of fulvic acids", FitsIn<double>);
    const InputDataSet& input = copy_.Input;
    if (cabaniss) {
        concentration_->SetValue(input.CsParameters.ConcentrationOfC);
        secondParameter_->SetValue(input.CsParameters.SitesPerMgC);
        extrapolate_->setChecked(input.Extrapolate);
    } else if (IsHumicModel(model)) {
        concentration_->SetValue(input.HumicInputs[HumicModelIndex(model)].DocConcentration);
        secondParameter_->SetValue(input.HumicInputs[HumicModelIndex(model)].FractionFulvic);
    }
}

void OrganicPage::Store(InputDataSet& input) const {
    const auto model = static_cast<OrganicModel>(models_->checkedId());
    input.OrganicIncluded = model != OrganicModel::None;
    if (!input.OrganicIncluded)
        return;
    input.OrganicModel = model;
    const auto concentration = static_cast<double>(concentration_->Value());
    const auto second = static_cast<double>(secondParameter_->Value());
    if (IsHumicModel(model)) {
        input.HumicInputs[HumicModelIndex(model)] = {.DocConcentration = concentration, .FractionFulvic = second};
    } else {
        input.CsParameters = {
            .ConcentrationOfC = concentration, .SitesPerMgC = second, .ConcentrationOfSites = concentration * second};
        input.Extrapolate = extrapolate_->isChecked();
    }
}

RedoxPage::RedoxPage(WorkingCopy& copy)
    : electron_(copy.Chemistry.IndexOfElectron), included_(new QCheckBox("Include redox equilibria")),
      pE_(new NumberEdit("pE", copy, ScientificText, "pE", ElectronActivityFits)) {
    setObjectName("EDINPRED");
    auto* millivolts = new NumberEdit("mV", copy, ScientificText, "the potential in mV", {});
    pE_->SetValue(-std::log10(copy.Input.Components[electron_].Value));
    pE_->KeepInStep(*millivolts, MillivoltsPerPe);
    included_->setChecked(copy.Input.RedoxIncluded);

    auto* level = new QWidget;
    level->setLayout(Grid({{MakeLabel("as pE:"), pE_}, {MakeLabel("in mV:"), millivolts, MakeLabel("mV")}}));
    auto* solids = new ValueList("redoxSolids", copy, ComponentType::RedoxSolid);
    for (QWidget* control : std::initializer_list<QWidget*>{level, solids}) {
        control->setEnabled(included_->isChecked());
        connect(included_, &QCheckBox::toggled, control, &QWidget::setEnabled);
    }
    setLayout(Column({Group(
        "Redox:", Column({included_, level, {ListGroup("Redox solids:", solids, TotalConcentrationNote), 1}}))}));
}

void RedoxPage::Store(InputDataSet& input) const {
    input.RedoxIncluded = included_->isChecked();
    if (input.RedoxIncluded && pE_->IsModified())
        input.Components[electron_].Value = std::pow(10.0L, -pE_->Value());
}

QWidget* MakeGasPage(WorkingCopy& copy) {
    return MakePage("EDINPGAS", ListGroup("Gases:", new ValueList("gases", copy, ComponentType::Gas),
                                          "'Type of input value' is always 'partial pressure'."));
}

QWidget* MakeAdsorptionPage(WorkingCopy& copy) {
    return MakePage("EDINPADS",
                    ListGroup("Adsorption:", new ValueList("adsorption", copy, ComponentType::AdsorptionSite),
                              TotalConcentrationNote));
}

} // namespace varnel
