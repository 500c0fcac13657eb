#pragma once

#include "common/platform/settings.h"
#include "main/data/current_input.h"

#include <functional>

class QWidget;

namespace varnel {

/// Runs the options utility to its end. A failure is shown over the given window.
using OptionsLauncher = std::function<void(QWidget* parent)>;

/// The Edit input command: shows the window (EDITINPUTFORM) modally, and then the input's errors and warnings.
/// Only Accept changes `current`, and marks it as modified. The caller refreshes the status bar.
void EditInput(QWidget* parent, const Database& database, CurrentInput& current, const Settings& settings,
               const OptionsLauncher& launchOptionsUtility);

} // namespace varnel
