#include "common/forms/controls.h"
#include "common/platform/setting_keys.h"
#include "options/pages.h"
#include "options/setting_controls.h"

namespace varnel {
namespace {

class RememberPage : public SettingsPage {
public:
    RememberPage() : SettingsPage("FRMOPTREMEMBER") {
        auto* column = new QVBoxLayout;
        column->setSpacing(12);
        for (SwitchBox* box : boxes_)
            column->addWidget(box);
        setLayout(Column({Group("Settings to remember:", column), Stretch{}}));
    }

    void Fill(const SettingValues& values) override {
        for (SwitchBox* box : boxes_)
            box->Fill(values);
    }

    void Store(SettingValues& values) const override {
        for (const SwitchBox* box : boxes_)
            box->Store(values);
    }

private:
    std::array<SwitchBox*, 5> boxes_{
        new SwitchBox("Input settings", keys::RememberInput), new SwitchBox("Output settings", keys::RememberOutput),
        new SwitchBox("State and size of program window; size of output window", keys::RememberWindows),
        new SwitchBox("Recent input files", keys::RememberInputFiles),
        new SwitchBox("Recent output files", keys::RememberOutputFiles)};
};

} // namespace

SettingsPage* MakeRememberPage() {
    return new RememberPage;
}

} // namespace varnel
