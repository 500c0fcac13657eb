#pragma once

#include "main/titration/ui/wizard_page.h"

namespace varnel {

inline constexpr int MostConstituents = 4;
inline constexpr const char* CompoundNotComposed = "You still need to compose the compound that you want to add.";

/// Whether the digits within a component's name are set as subscripts, as its coefficient is.
enum class NameDigits { Plain, Lowered };

/// The button that opens the compose dialog (FRMTITRSPECIFYCOMPOUND), and the formula that came out of it.
class CompoundChooser : public QWidget {
public:
    /// `onComposed` follows the dialog's OK. After its Cancel the earlier compound stays.
    CompoundChooser(WizardState& state, NameDigits digits, const std::function<void()>& onComposed = {});

    /// Empty until the first OK.
    const Compound& Chosen() const { return compound_; }

private:
    Compound compound_;
};

} // namespace varnel
