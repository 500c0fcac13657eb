#pragma once

#include "main/input_edit/working_copy.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;

// The tab pages of the Edit input window. Each starts from the working copy; `Store` writes what it shows into an
// input.

namespace varnel {

class NumberEdit;

/// Ionic strength, convergence criterion and precipitation.
class GeneralPage : public QWidget {
public:
    explicit GeneralPage(const WorkingCopy& copy);
    QWidget* IonicStrengthEdit() const;
    void Store(InputDataSet& input) const;

private:
    QWidget* MakeIonicStrengthGroup(const WorkingCopy& copy);
    QWidget* MakeCriterionGroup(const WorkingCopy& copy);

    QRadioButton* fixed_ = nullptr;
    NumberEdit* ionicStrength_ = nullptr;
    NumberEdit* tolerance_ = nullptr;
    QCheckBox* precipitation_;
};

/// The organic model with its two parameters.
class OrganicPage : public QWidget {
public:
    explicit OrganicPage(const WorkingCopy& copy);
    void Store(InputDataSet& input) const;

private:
    QWidget* MakeSpecificationGroup();
    void ShowModel(OrganicModel model);

    const WorkingCopy& copy_;
    QButtonGroup* models_; ///< each button's id is its OrganicModel
    NumberEdit* concentration_;
    NumberEdit* secondParameter_;
    QLabel* secondLabel_;
    QLabel* defaultNote_;
    QCheckBox* extrapolate_;
    QWidget* specifications_;
};

/// The redox level and the redox solids.
class RedoxPage : public QWidget {
public:
    explicit RedoxPage(WorkingCopy& copy);
    void Store(InputDataSet& input) const;

private:
    int electron_;
    QCheckBox* included_;
    NumberEdit* pE_;
};

// These hold only a list, which needs no storing.
QWidget* MakeGasPage(WorkingCopy& copy);
QWidget* MakeAdsorptionPage(WorkingCopy& copy);

} // namespace varnel
