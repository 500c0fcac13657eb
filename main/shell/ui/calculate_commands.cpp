#include "main/shell/ui/calculate_commands.h"

#include "common/forms/message_box.h"
#include "main/shell/ui/input_commands.h"
#include "main/shell/ui/output_commands.h"
#include "main/shell/ui/progress_form.h"
#include "main/titration/ui/titration_command.h"

#include <QMainWindow>

namespace varnel {
namespace {

CalculationReport CalculateWithProgress(QWidget* parent, const Workspace& workspace, Calculation& calculation) {
    ProgressForm progress(parent, workspace.Input.Data.PrecipitationIncluded);
    if (const auto* window = qobject_cast<QMainWindow*>(parent))
        progress.move(window->centralWidget()->mapToGlobal(QPoint(5, 5)));
    return CalculateSpeciation(workspace.Database, workspace.Input.Data, calculation, progress);
}

} // namespace

void CalculateCurrentInput(QWidget* parent, Workspace& workspace) {
    Calculation calculation;
    const CalculationReport report = CalculateWithProgress(parent, workspace, calculation);
    for (const Message& message : report.Messages)
        ShowMessage(parent, message);
    if (!report.Converged())
        return;
    workspace.Result = TakeResultSnapshot(workspace.Database, calculation);
    DistributeOutput(parent, workspace);
}

void TitrateCurrentInput(QWidget* parent, Workspace& workspace) {
    if (RunTitration(parent, workspace.Database, workspace.Input.Data, workspace.Folders,
                     [&] { EditCurrentInput(parent, workspace); }))
        workspace.Input.InputModified = true;
}

} // namespace varnel
