#include "common/forms/controls.h"
#include "common/forms/qt_text.h"
#include "common/platform/setting_keys.h"
#include "common/text/number_text.h"
#include "main/results/output_options.h"
#include "options/pages.h"
#include "options/setting_controls.h"

#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

namespace varnel {
namespace {

/// Shows a fraction as a percentage. The fraction changes only by typing, never by the rounding of its display.
class CutOffEdit : public QLineEdit {
public:
    CutOffEdit() {
        setObjectName("cutOff");
        setFixedWidth(fontMetrics().horizontalAdvance("000.000000"));
        connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
            if (const auto fraction = static_cast<double>(ReadNumber(typed.toStdString()) / 100); IsUsable(fraction))
                fraction_ = fraction;
        });
        // A text that was not taken as it stands gives way to the value that counts.
        connect(this, &QLineEdit::editingFinished, this, [this] {
            if (!IsUsable(static_cast<double>(ReadWholeNumber(text().toStdString()).value_or(0))))
                SetFraction(fraction_);
        });
    }

    double Fraction() const { return fraction_; }

    void SetFraction(double fraction) {
        fraction_ = IsUsable(fraction) || fraction == 0 ? fraction : OutputOptions().OutpCutOff;
        const QString percentage = ToQt(CutOffPercentage(fraction_));
        setText(QString(std::max<qsizetype>(0, 3 - percentage.indexOf('.')), ' ') + percentage);
    }

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        deselect();
    }

private:
    static bool IsUsable(double fraction) { return fraction > 0 && std::isfinite(fraction); }

    double fraction_ = 0;
};

class OutputPage : public SettingsPage {
public:
    OutputPage() : SettingsPage("FRMOPTOUTPUT") {
        setLayout(Column({Group("Display options for output:", Column({format_, MakeSpeciesGroup()})),
                          MakeDestinationsGroup(), Stretch{}, MakeDisplayNotes("output")}));
    }

    void Fill(const SettingValues& values) override {
        SettingValues remembered = values;
        remembered.SetNumber(keys::RememberOutput, 1);
        const OutputOptions options = ReadOutputOptions(remembered);
        const OutputDestinations chosen = ReadOutputDestinations(remembered);

        format_->Fill(values);
        (options.OutpShowAll ? allSpecies_ : aboveCutOff_)->setChecked(true);
        cutOff_->SetFraction(options.OutpCutOff);
        freeAlways_->setChecked(options.OutpFreeAlways);
        for (const auto& [box, flag] : destinations_)
            box->setChecked(chosen.*flag);
    }

    void Store(SettingValues& values) const override {
        format_->Store(values);
        SetCompactNumber(values, keys::OutpShowAll, allSpecies_->isChecked() ? 1 : 0);
        SetCompactNumber(values, keys::OutpCutOff, cutOff_->Fraction());
        SetCompactNumber(values, keys::OutpFreeAlways, freeAlways_->isChecked() ? 1 : 0);
        OutputDestinations chosen; // NOLINT(misc-const-correctness): it is written through member pointers
        for (const auto& [box, flag] : destinations_)
            chosen.*flag = box->isChecked();
        StoreOutputDestinations(values, chosen);
    }

private:
    QWidget* MakeSpeciesGroup() {
        auto* choice = new QButtonGroup(this);
        choice->addButton(allSpecies_);
        choice->addButton(aboveCutOff_);
        connect(allSpecies_, &QRadioButton::toggled, this, [this](bool all) {
            cutOff_->setEnabled(!all);
            freeAlways_->setEnabled(!all);
        });
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(20);
        grid->addWidget(allSpecies_, 0, 0);
        QHBoxLayout* limit = Row({aboveCutOff_, cutOff_, MakeLabel("% of total"), Stretch{}});
        limit->setSpacing(6);
        grid->addLayout(limit, 0, 1);
        grid->addWidget(freeAlways_, 1, 1);
        grid->setColumnStretch(1, 1);
        cutOff_->setAccessibleName("Cut-off in % of total");
        return Group("What to display:", grid);
    }

    QWidget* MakeDestinationsGroup() {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(20);
        for (int i = 0; i < 4; ++i)
            grid->addWidget(destinations_[i].first, i / 3, i % 3);
        grid->addWidget(destinations_.back().first, 1, 1, 1, 2);
        grid->setColumnStretch(2, 1);
        return Group("Send output by default to:", grid);
    }

    NumberFormatPanel* format_ = new NumberFormatPanel(keys::OutpUnits, keys::OutpOrder, keys::OutpNumDec);
    QRadioButton* allSpecies_ = new QRadioButton("All species");
    QRadioButton* aboveCutOff_ = new QRadioButton("Only if more than ");
    CutOffEdit* cutOff_ = new CutOffEdit;
    QCheckBox* freeAlways_ = new QCheckBox("Always display free species");
    std::array<std::pair<QCheckBox*, bool OutputDestinations::*>, 5> destinations_{
        {{new QCheckBox("Screen"), &OutputDestinations::DestScreen},
         {new QCheckBox("Printer"), &OutputDestinations::DestPrinter},
         {new QCheckBox("File (own VARNEL format)"), &OutputDestinations::DestFile},
         {new QCheckBox("CSV-file"), &OutputDestinations::DestCsv},
         {new QCheckBox("XML-file (for EXCEL 2002 and later)"), &OutputDestinations::DestXml}}};
};

} // namespace

SettingsPage* MakeOutputPage() {
    return new OutputPage;
}

} // namespace varnel
