#include "main/titration/ui/titration_command.h"

#include "common/forms/message_box.h"
#include "common/platform/setting_keys.h"
#include "main/titration/ui/export_form.h"
#include "main/titration/ui/wizard_page.h"

namespace varnel {
namespace {

using Step = std::function<WizardMove()>;

/// Goes back and forth through the steps, and tells on which side it left them.
WizardMove Walk(const std::vector<Step>& steps) {
    for (int step = 0; step < std::ssize(steps);) {
        const WizardMove move = steps[step]();
        if (move == WizardMove::Cancel || (move == WizardMove::Previous && step == 0))
            return move;
        step += move == WizardMove::Next ? 1 : -1;
    }
    return WizardMove::Next;
}

WizardMove RunTitrStepStartSolution(QWidget* mainWindow, const Settings& settings,
                                    const std::function<void()>& editInput) {
    ShowOptionalMessage(mainWindow, settings, keys::ExplainNextStepTitr,
                        {.Caption = "Next step...",
                         .Line1 = "The next step consists of defining the starting solution",
                         .Line2 = "for the titration."});
    editInput();
    return WizardMove::Next;
}

WizardMove RunTitrStepIndepVars(QWidget* mainWindow, WizardState& state) {
    switch (state.Definition.Type) {
    case TitrType::Single:
        return ShowTitrIndepVarPage(mainWindow, state, 0);
    case TitrType::Double:
        return Walk({[&] { return ShowTitrIndepVarPage(mainWindow, state, 0); },
                     [&] { return ShowTitrIndepVarPage(mainWindow, state, 1); }});
    case TitrType::Replace:
        return ShowTitrReplacePage(mainWindow, state);
    case TitrType::ChemCorrect:
        return ShowTitrChemCorrPage(mainWindow, state);
    case TitrType::VolumeChange:
        return ShowTitrVolChngPage(mainWindow, state);
    }
    return WizardMove::Cancel;
}

/// False when the user interrupted it.
bool RunAndExport(QWidget* mainWindow, WizardState& state, const Folders& folders) {
    TitrProgressForm titration(mainWindow, state.Database, state.Definition);
    TitrationReport report = titration.Run(state.Input);
    state.Input = std::move(report.LastInput);
    if (report.Interrupted)
        return false;
    for (const Message& message : report.Messages)
        ShowMessage(&titration, message);
    ShowTitrExport(mainWindow, titration, folders);
    return true;
}

} // namespace

bool RunTitration(QWidget* mainWindow, const Database& database, InputDataSet& input, const Folders& folders,
                  const std::function<void()>& editInput) {
    const Settings settings(folders);
    WizardState state{database, input};
    const WizardMove end = Walk({[&] { return ShowTitrTypePage(mainWindow, state); },
                                 [&] { return RunTitrStepStartSolution(mainWindow, settings, editInput); },
                                 [&] { return RunTitrStepIndepVars(mainWindow, state); },
                                 [&] { return ShowTitrDepVarPage(mainWindow, state); }});
    if (end != WizardMove::Next)
        return state.InputChanged;

    if (RunAndExport(mainWindow, state, folders))
        ShowOptionalMessage(mainWindow, settings, keys::MsgTitrFinished,
                            {.Caption = "Titration finished",
                             .Line1 = "The titration is now done.",
                             .Line2 = "The current input set is set to the last titration input data set."});
    return true;
}

} // namespace varnel
