#pragma once

#include "main/titration/definition.h"
#include "main/titration/ui/wizard_controls.h"

namespace varnel {

inline constexpr const char* UnknownFinalValue = "(?)";

/// A row for each component of a replacement or a compound, with its initial total. The final total is typed for the
/// first and shown for those that follow it.
class ConcentrationTable {
public:
    /// Its rows cannot be used until they have a component.
    ConcentrationTable(int rows, const std::function<void()>& onChange);

    /// Takes a row of the grid for the headings, and one for each of its own.
    void AddTo(QGridLayout& grid);
    /// Names the row, and proposes the component's value in the starting solution.
    void SetComponent(int row, const std::string& name, long double value);
    void ShowRows(int count);
    void EnableCaptions(bool enabled);

    /// The variables with their initial values; the first also gets its final value and its route.
    std::vector<TitrIndepVar> WithValues(std::vector<TitrIndepVar> variables, const RouteFields& route) const;
    void ShowFinalValue(int row, const QString& text);
    void SetValid(bool valid) { mark_->SetValid(valid); }

    TitrValueEdit& FinalEdit() const { return *final_; }

private:
    struct TableRow {
        QLabel* Name;
        TitrValueEdit* Initial;
        QWidget* Final;
    };

    std::array<QLabel*, 2> headings_{new QLabel("Initial value (in M):"), new QLabel("Final value (in M):")};
    std::vector<TableRow> rows_;
    TitrValueEdit* final_;
    ValidityMark* mark_ = new ValidityMark("valuesMark");
};

} // namespace varnel
