#include "main/titration/ui/wizard_controls.h"
#include "main/titration/ui/wizard_page.h"

namespace varnel {
namespace {

class TypePage : public WizardPage {
public:
    TypePage(QWidget* parent, WizardState& state)
        : WizardPage("FRMTITRTYPE", "Select type of titration", 2010, parent, state) {
        SetContent({WizardIntroduction("Welcome to the titration wizard. This wizard guides you through the steps of "
                                       "setting up a titration modelling experiment."),
                    MakeWrappedLabel("At this first form, you can indicate the type of titration that you would like "
                                     "to perform. The four types on the left are without volume change (only the "
                                     "solution composition changes), on the right you can choose a "
                                     "real-world-chemical titration, so including volume change. "),
                    MakeLabel("When you have you made your choice, click 'Next step'."),
                    {Row({Group("Without volume change:", sameVolume_->Arrange(QBoxLayout::TopToBottom)),
                          Group("With volume change:", growingVolume_->Arrange(QBoxLayout::TopToBottom))}),
                     1}},
                   350);
        previous_->hide();
        next_->setEnabled(false);
        sameVolume_->button(0)->setFocus();
    }

private:
    void Choose(TitrType type) {
        state_.Definition.Type = type;
        next_->setEnabled(true);
    }

    bool Accept() override { return true; }

    // Each side keeps its own choice, and the last click decides.
    RadioGroup* sameVolume_ = new RadioGroup(
        this, {"Single titration", "Double titration", "\"Replace\" titration", "Chemically correct titration"},
        [this] { Choose(static_cast<TitrType>(sameVolume_->checkedId())); });
    RadioGroup* growingVolume_ =
        new RadioGroup(this, {"Real chemical titration"}, [this] { Choose(TitrType::VolumeChange); });
};

} // namespace

WizardMove ShowTitrTypePage(QWidget* parent, WizardState& state) {
    return TypePage(parent, state).Run();
}

} // namespace varnel
