#include "common/forms/controls.h"
#include "common/platform/setting_keys.h"
#include "options/pages.h"
#include "options/setting_controls.h"

namespace varnel {
namespace {

class InputPage : public SettingsPage {
public:
    InputPage() : SettingsPage("FRMOPTINPUT") {
        setLayout(Column(
            {Group("Display options for input:",
                   Column({format_, MakeLabel("During edit of input, display"), sort_->button(0), sort_->button(1)})),
             Stretch{}, MakeDisplayNotes("input")}));
    }

    void Fill(const SettingValues& values) override {
        format_->Fill(values);
        sort_->Fill(values);
    }

    void Store(SettingValues& values) const override {
        format_->Store(values);
        sort_->Store(values);
        SetCompactNumber(values, keys::EditInputSort2, values.Integer(keys::EditInputSort2));
    }

private:
    NumberFormatPanel* format_ = new NumberFormatPanel(keys::InpUnits, keys::InpOrder, keys::InpNumDec);
    /// The third order, most often used on top, and its order among equals can be set in the file only.
    CodeButtons* sort_ =
        new CodeButtons(this, keys::EditInputSort1, {"in database order (= periodic table)", "alphabetically"});
};

} // namespace

SettingsPage* MakeInputPage() {
    return new InputPage;
}

} // namespace varnel
