#pragma once

#include "common/forms/application.h"
#include "common/forms/form.h"
#include "main/titration/ui/plot.h"

namespace varnel {

/// The window with the live plot (FRMTITRPROG). It runs the titration, and holds its results.
class TitrProgressForm : public Form, private CalculationObserver {
public:
    /// The database and the definition have to outlive the form.
    TitrProgressForm(QWidget* parent, const Database& database, const TitrationDefinition& definition);

    /// Shows the window and calculates the runs, handling events meanwhile. The window stays open.
    TitrationReport Run(const InputDataSet& start);

    const TitrResults& Results() const { return results_; }
    const QImage& Picture() const { return plot_->Picture(); }

    /// Interrupts the runs; the window stays until they have ended.
    void reject() override { interrupted_ = true; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Interrupted() override;

    const Database& database_;
    const TitrationDefinition& definition_;
    TitrResults results_;
    TitrPlot* plot_;
    QWidget* interrupt_;
    FrameTimer frames_;
    bool interrupted_ = false;
};

} // namespace varnel
