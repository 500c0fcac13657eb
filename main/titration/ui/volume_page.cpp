#include "main/titration/ui/compound_chooser.h"
#include "main/titration/ui/wizard_controls.h"

namespace varnel {
namespace {

class VolumePage : public WizardPage {
public:
    VolumePage(QWidget* parent, WizardState& state)
        : WizardPage("FRMTITRVOLCHNG", "Titration information", 2035, parent, state) {
        QGridLayout* grid = MakeFieldGrid();
        const auto addField = [&](int row, const char* caption, TitrValueEdit* edit, const char* unit) {
            grid->addWidget(MakeLabel(caption), row, 0);
            grid->addWidget(edit, row, 1);
            grid->addWidget(MakeLabel(unit), row, 2);
        };
        addField(0, "Concentration:", concentration_, "M");
        grid->setRowMinimumHeight(1, 8);
        addField(2, "Initial volume:", initial_, "litre");
        addField(3, "Final volume:", final_, "litre");
        addField(4, "Stepsize:", step_, "litre");
        runs_.AddTo(*grid, 5);
        SetContent({WizardIntroduction("In this step you choose the composition of the solution (titrant) you want to "
                                       "add. First compose the compound, then fill in values for concentration. and "
                                       "volumes "),
                    compound_, Group("Further information:", grid), Stretch{}},
                   0);
    }

private:
    Series Volumes() const { return {initial_->Value(), final_->Value(), true, step_->Value()}; }

    void ShowRunCount() { runs_.Show(initial_->Value() > 0 && step_->Value() > 0 ? Volumes() : Series{}); }

    bool Accept() override {
        if (compound_->Chosen().empty())
            return Refuse(CompoundNotComposed);
        std::vector<TitrIndepVar> variables = Constituents(compound_->Chosen());
        variables.insert(variables.begin(), {Volumes(), IndepKind::Volume});
        return Adopt(std::move(variables), concentration_->Value());
    }

    CompoundChooser* compound_ = new CompoundChooser(state_, NameDigits::Lowered);
    TitrValueEdit* concentration_ = new TitrValueEdit("concentration", [] {});
    TitrValueEdit* initial_ = new TitrValueEdit("initial", [this] { ShowRunCount(); });
    TitrValueEdit* final_ = new TitrValueEdit("final", [this] { ShowRunCount(); });
    TitrValueEdit* step_ = new TitrValueEdit("step", [this] { ShowRunCount(); });
    RunCountLine runs_;
};

} // namespace

WizardMove ShowTitrVolChngPage(QWidget* parent, WizardState& state) {
    return VolumePage(parent, state).Run();
}

} // namespace varnel
