#pragma once

#include "common/drawing/notation_view.h"
#include "main/results/result_set.h"

#include <QPointer>

namespace varnel {

// What is known of the equilibrium of a species, or of a solid that was only tested for saturation. What the result
// does not hold is left out, as happens with files of older format versions.
NotationPage DescribeResultSpecies(const ResultSet& result, const ResultSpecies& species);
NotationPage DescribeSaturationSolid(const ResultSet& result, const ResultSaturationSolid& solid);

/// The one window (FRMEQDEFOUTP) in which the equilibria of a result are shown. It opens when it is needed.
class EquilibriumInfo {
public:
    EquilibriumInfo(QWidget* owner, const ResultSet& result) : home_(owner), owner_(owner), result_(result) {}

    // An index that names nothing shows nothing.
    void ShowResultSpeciesInfo(int species);
    void ShowSaturationSolidInfo(int solid);

    /// Only the windows of a modal form take input, so this one follows the form that is in front.
    void SetOwner(QWidget* owner);

private:
    bool IsOpen() const { return !form_.isNull() && form_->isVisible(); }
    void Show(NotationPage page);

    QWidget* home_;  ///< the window ends with this form
    QWidget* owner_; ///< and is kept above this one
    const ResultSet& result_;
    QPointer<NotationForm> form_;
};

} // namespace varnel
