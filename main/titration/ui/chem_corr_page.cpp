#include "main/titration/stepping.h"
#include "main/titration/ui/compound_chooser.h"
#include "main/titration/ui/concentration_table.h"

namespace varnel {
namespace {

class ChemCorrPage : public WizardPage {
public:
    ChemCorrPage(QWidget* parent, WizardState& state)
        : WizardPage("FRMTITRCHEMCORR", "Compound to add", 2033, parent, state) {
        QGridLayout* concentrations = MakeFieldGrid();
        table_.AddTo(*concentrations);
        QGridLayout* route = MakeFieldGrid();
        route_.AddTo(*route, 0);
        table_.EnableCaptions(false);
        route_.SetEnabled(false);
        SetContent({WizardIntroduction("In this step you select the compound you want to add. First compose the "
                                       "compound, then fill in values for concentration. The form will be constructed "
                                       "depending on your choices."),
                    compound_, Group("Concentrations:", concentrations), Group("Route:", route), Stretch{}},
                   0);
    }

private:
    void OnComposed() {
        const std::vector<TitrIndepVar> constituents = Constituents(compound_->Chosen());
        table_.ShowRows(static_cast<int>(constituents.size()));
        for (int row = 0; row < std::ssize(constituents); ++row) {
            const int component = constituents[row].Index;
            table_.SetComponent(row, state_.Database.Components[component].Name,
                                state_.Input.Components[component].Value);
        }
        table_.EnableCaptions(true);
        route_.SetEnabled(true);
        route_.ChooseAdding();
        ShowOutcome();
        table_.FinalEdit().setFocus();
    }

    std::vector<TitrIndepVar> Variables() const { return table_.WithValues(Constituents(compound_->Chosen()), route_); }

    void ShowOutcome() {
        const std::vector<TitrIndepVar> variables = Variables();
        const std::vector<double> finals = FinalValues({TitrType::ChemCorrect, variables});
        const bool known = !table_.FinalEdit().text().isEmpty() && variables[0].Coefficient != 0;
        bool valid = known;
        for (int row = 0; row < std::ssize(variables); ++row) {
            valid = valid && (std::min(variables[row].InitialValue, finals[row]) >= 0 ||
                              MayBeNegative(state_.Database, variables[row]));
            if (row > 0)
                table_.ShowFinalValue(row, known ? TitrValueText(finals[row]) : UnknownFinalValue);
        }
        table_.SetValid(valid);
        route_.RunCount().Show(variables[0]);
    }

    bool Accept() override { return compound_->Chosen().empty() ? Refuse(CompoundNotComposed) : Adopt(Variables()); }

    CompoundChooser* compound_ = new CompoundChooser(state_, NameDigits::Plain, [this] { OnComposed(); });
    ConcentrationTable table_{MostConstituents, [this] { ShowOutcome(); }};
    RouteFields route_{this, [this] { ShowOutcome(); }};
};

} // namespace

WizardMove ShowTitrChemCorrPage(QWidget* parent, WizardState& state) {
    return ChemCorrPage(parent, state).Run();
}

} // namespace varnel
