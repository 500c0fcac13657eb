#pragma once

#include "main/shell/workspace.h"

class QWidget;

// The commands that replace, change or save the current input.

namespace varnel {

bool HasUserDefaults(const Workspace& workspace);

/// Offers to save a changed input. True when it may now be discarded: it is saved, or the user declined.
[[nodiscard]] bool AskSaveCurrentInput(QWidget* parent, Workspace& workspace);

/// Reads a file into the current input and shows what is wrong with it. `place` names it in those messages.
void LoadInput(QWidget* parent, Workspace& workspace, const Path& file, const std::string& place);

void OpenInputFile(QWidget* parent, Workspace& workspace, const Path& file);
void ChooseAndOpenInputFile(QWidget* parent, Workspace& workspace);
void ApplyUserDefaults(QWidget* parent, Workspace& workspace);
void ApplyProgramDefaults(QWidget* parent, Workspace& workspace);
void EditCurrentInput(QWidget* parent, Workspace& workspace);

void SaveInput(QWidget* parent, Workspace& workspace);
void SaveInputAs(QWidget* parent, Workspace& workspace);
void SaveAsUserDefaults(QWidget* parent, Workspace& workspace);

} // namespace varnel
