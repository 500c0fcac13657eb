#include "main/titration/ui/wizard_controls.h"
#include "main/titration/ui/wizard_page.h"

namespace varnel {
namespace {

class TypePage : public WizardPage {
public:
    TypePage(QWidget* parent, WizardState& state)
        : WizardPage("FRMTITRTYPE", "Select type of titration", 2010, parent, state) {
        constexpr int withVolume = static_cast<int>(TitrType::VolumeChange);
        SetContent({WizardIntroduction("Welcome to the titration wizard. This wizard guides you through the steps of "
                                       "setting up a titration modelling experiment."),
                    MakeWrappedLabel("At this first form, you can indicate the type of titration that you would like "
                                     "to perform. The four types on the left are without volume change (only the "
                                     "solution composition changes), on the right you can choose a "
                                     "real-world-chemical titration, so including volume change. "),
                    MakeLabel("When you have you made your choice, click 'Next step'."),
                    {Row({Group("Without volume change:", types_->Arrange(QBoxLayout::TopToBottom, 0, withVolume)),
                          Group("With volume change:", types_->Arrange(QBoxLayout::TopToBottom, withVolume))}),
                     1}},
                   350);
        previous_->hide();
        next_->setEnabled(false);
        types_->button(0)->setFocus();
    }

private:
    bool Accept() override {
        state_.Definition.Type = static_cast<TitrType>(types_->checkedId());
        return true;
    }

    RadioGroup* types_ = new RadioGroup(this,
                                        {"Single titration", "Double titration", "\"Replace\" titration",
                                         "Chemically correct titration", "Real chemical titration"},
                                        [this] { next_->setEnabled(true); });
};

} // namespace

WizardMove ShowTitrTypePage(QWidget* parent, WizardState& state) {
    return TypePage(parent, state).Run();
}

} // namespace varnel
