#include "main/titration/ui/wizard_page.h"

#include "common/forms/message_box.h"
#include "main/engine/speciation.h"
#include "main/titration/definition_check.h"
#include "main/titration/stepping.h"

namespace varnel {

WizardPage::WizardPage(const char* name, const QString& caption, int helpContext, QWidget* parent, WizardState& state)
    : Form(name, caption, parent), state_(state),
      previous_(MakeButton("Previous step", [this] { done(static_cast<int>(WizardMove::Previous)); })),
      next_(MakeButton("Next step",
                       [this] {
                           if (Accept())
                               done(static_cast<int>(WizardMove::Next));
                       })),
      help_(MakeImageButton("help", "Help", [this] { ShowHelp(); })) {
    RemoveCloseBox();
    SetHelpContext(helpContext);
}

void WizardPage::SetContent(std::initializer_list<LayoutItem> content, int height) {
    QPushButton* cancel = MakeButton("Cancel", [this] { done(static_cast<int>(WizardMove::Cancel)); });
    for (QPushButton* button : {previous_, next_, cancel})
        button->setMinimumSize(101, 36);

    QVBoxLayout* page = Column(content);
    page->setSpacing(8);
    page->addLayout(Row({previous_, next_, cancel, help_, Stretch{}}));
    setLayout(page);
    constexpr int width = 620;
    SetPreferredSize(width, std::max(height, heightForWidth(width)));
}

bool WizardPage::Refuse(const std::string& reason) {
    ShowMessage(this, {MessageIcon::Warning, "Error", reason});
    return false;
}

bool WizardPage::Adopt(std::vector<TitrIndepVar> variables, double titrantConcentration) {
    TitrationDefinition definition{state_.Definition.Type, std::move(variables), {}, titrantConcentration};
    if (const Status sound = CheckDefinition(state_.Database, definition, state_.Input); !sound)
        return Refuse(sound.Reason());

    Outcome<Calculation, Message> preview =
        SetUpCalculation(state_.Database, PrimeTitrIndepVarInput(state_.Database, definition, state_.Input));
    if (!preview) {
        ShowMessage(this, preview.Error());
        return false;
    }
    state_.Preview = *std::move(preview);
    definition.DepVars = std::move(state_.Definition.DepVars);
    RenameComponents(state_.Database, state_.Preview, definition.DepVars);
    state_.Definition = std::move(definition);
    return true;
}

QLayout* WizardIntroduction(const QString& text) {
    QHBoxLayout* row = Row({MakePicture("wizard", 48), {MakeWrappedLabel(text), 1}});
    row->setSpacing(12);
    return row;
}

} // namespace varnel
