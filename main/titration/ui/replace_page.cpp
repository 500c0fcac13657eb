#include "main/titration/definition_check.h"
#include "main/titration/stepping.h"
#include "main/titration/ui/concentration_table.h"
#include "main/titration/ui/wizard_page.h"

namespace varnel {
namespace {

class ReplacePage : public WizardPage {
public:
    ReplacePage(QWidget* parent, WizardState& state)
        : WizardPage("FRMTITRREPLACE", "What to replace", 2034, parent, state) {
        QLayout* choice = Column(
            {Row({MakeLabel("Replace a"), kinds_->Arrange(QBoxLayout::LeftToRight)}),
             Row({Column({MakeLabel("Replace:"), lists_[0]}), Column({MakeLabel("with:"), lists_[1]}), Stretch{}})});
        QGridLayout* values = MakeFieldGrid();
        table_.AddTo(*values);
        route_.AddTo(*values, 3);
        values->addWidget(MakeLabel("(Take care if initial > final...)"), 4, 2, 1, 3);
        SetContent({WizardIntroduction("In this step you select the cation or ligand that you want to replace, and "
                                       "what to replace it with."),
                    {Group("Replace:", choice), 1},
                    Group("Concentrations:", values)},
                   570);
        route_.FocusStepOnChoice();
        help_->setFocus();
    }

private:
    void OnKind() {
        for (ChoiceList* list : lists_)
            list->ListComponents(state_.Database,
                                 kinds_->checkedId() == 0 ? ComponentType::Cation : ComponentType::Ligand);
    }

    void OnComponent(int row) {
        const int component = chosen_[row] = lists_[row]->Chosen();
        table_.SetComponent(row, state_.Database.Components[component].Name, state_.Input.Components[component].Value);
        ShowOutcome();
    }

    bool BothChosen() const { return chosen_[0] != NoIndex && chosen_[1] != NoIndex; }

    /// A component that is not chosen yet has no charge.
    std::vector<TitrIndepVar> Variables() const {
        std::vector<TitrIndepVar> variables;
        for (const int component : chosen_) {
            const int charge = component == NoIndex ? 0 : state_.Database.Components[component].Charge;
            variables.push_back({.Index = component, .Coefficient = std::abs(charge)});
        }
        return table_.WithValues(std::move(variables), route_);
    }

    /// What the replacing component comes to, provided that the other one goes down.
    std::optional<double> FinalValueOfReplacing(const std::vector<TitrIndepVar>& variables) const {
        const TitrIndepVar& replaced = variables[0];
        if (!BothChosen() || !CheckReplacement(state_.Database, variables) ||
            replaced.FinalValue >= replaced.InitialValue || replaced.FinalValue < 0)
            return std::nullopt;
        const double value = FinalValues({TitrType::Replace, variables})[1];
        return value > 0 ? std::optional(value) : std::nullopt;
    }

    void ShowOutcome() {
        const std::vector<TitrIndepVar> variables = Variables();
        const std::optional<double> value = FinalValueOfReplacing(variables);
        table_.ShowFinalValue(1, value ? TitrValueText(*value) : "?");
        table_.SetValid(value.has_value());
        route_.RunCount().Show(variables[0]);
    }

    bool Accept() override {
        if (!BothChosen())
            return Refuse("You still need to select what to replace, and what to replace it with.");
        return route_.IsChosen() ? Adopt(Variables()) : Refuse(RouteNotChosen);
    }

    std::array<int, 2> chosen_{NoIndex, NoIndex}; ///< these stay when the lists change to the other kind

    RadioGroup* kinds_ = new RadioGroup(this, {"cation", "ligand"}, [this] { OnKind(); });
    std::array<ChoiceList*, 2> lists_{new ChoiceList("replaced", [this] { OnComponent(0); }),
                                      new ChoiceList("replacing", [this] { OnComponent(1); })};
    ConcentrationTable table_{2, [this] { ShowOutcome(); }};
    RouteFields route_{this, [this] { ShowOutcome(); }};
};

} // namespace

WizardMove ShowTitrReplacePage(QWidget* parent, WizardState& state) {
    return ReplacePage(parent, state).Run();
}

} // namespace varnel
