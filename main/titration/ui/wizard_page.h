#pragma once

#include "common/forms/controls.h"
#include "common/forms/form.h"
#include "main/titration/definition.h"

namespace varnel {

/// What the pages have settled so far. They leave the user's input alone, but for an input type that the user has
/// agreed to change.
struct WizardState {
    const varnel::Database& Database;
    InputDataSet& Input; ///< the starting solution
    TitrationDefinition Definition;
    Calculation Preview; ///< a set-up with everything that takes part in the titration, from which the lists are made
    bool InputChanged = false;
};

enum class WizardMove { Cancel, Previous, Next };

/// A page of the titration wizard: its content above the row of Previous, Next, Cancel and Help.
class WizardPage : public Form {
public:
    WizardMove Run() { return static_cast<WizardMove>(RunModal()); }

protected:
    WizardPage(const char* name, const QString& caption, int helpContext, QWidget* parent, WizardState& state);

    /// Lays the page out. The height is what it would like to have.
    void SetContent(std::initializer_list<LayoutItem> content, int height);

    /// Takes over what the user has entered. False keeps the page open.
    virtual bool Accept() = 0;
    /// Tells the user why the page stays open, and returns false.
    bool Refuse(const std::string& reason);
    /// Makes these the titration's independent variables, provided that they are sound and the engine takes the input.
    bool Adopt(std::vector<TitrIndepVar> variables, double titrantConcentration = 0);

    /// Some window managers show a close box all the same. It then does what Cancel does.
    void closeEvent(QCloseEvent* /*event*/) override { done(static_cast<int>(WizardMove::Cancel)); }

    WizardState& state_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* help_;
};

/// The wizard's picture with a page's explanation beside it.
QLayout* WizardIntroduction(const QString& text);

// The pages. Each is modal, and opens empty but for the recorded variables that were chosen before.

WizardMove ShowTitrTypePage(QWidget* parent, WizardState& state);
/// `variable` is 0, or 1 for the second variable of a double titration.
WizardMove ShowTitrIndepVarPage(QWidget* parent, WizardState& state, int variable);
WizardMove ShowTitrReplacePage(QWidget* parent, WizardState& state);
WizardMove ShowTitrChemCorrPage(QWidget* parent, WizardState& state);
WizardMove ShowTitrVolChngPage(QWidget* parent, WizardState& state);
WizardMove ShowTitrDepVarPage(QWidget* parent, WizardState& state);

} // namespace varnel
