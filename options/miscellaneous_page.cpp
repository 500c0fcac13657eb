#include "common/forms/controls.h"
#include "common/forms/launch.h"
#include "common/forms/message_box.h"
#include "common/platform/associations.h"
#include "common/platform/setting_keys.h"
#include "common/text/strings.h"
#include "options/pages.h"
#include "options/setting_controls.h"

namespace varnel {
namespace {

constexpr const char* MainProgram = "VARNEL2";

/// Any copy of the main program counts, wherever it lies, once the desktop would start it.
bool IsRegistered(DocumentType type) {
    return Contains(ToLower(DefaultOpenProgram(type).native()), ToLower(MainProgram));
}

class MiscellaneousPage : public SettingsPage {
public:
    explicit MiscellaneousPage(Path programFolder)
        : SettingsPage("FRMOPTUPDATES"), programFolder_(std::move(programFolder)) {
        status_->setObjectName("associationStatus");
        setLayout(Column({Group("Updates:", Column({checkUpdates_})),
                          Group("File associations:", Column({status_, Row({associate_, dissociate_, Stretch{}})})),
                          Stretch{}}));
    }

    void Fill(const SettingValues& values) override {
        checkUpdates_->Fill(values);
        CheckAssociations();
    }

    void Store(SettingValues& values) const override { checkUpdates_->Store(values); }

private:
    void CheckAssociations() {
        const bool input = IsRegistered(DocumentType::Input);
        const bool output = IsRegistered(DocumentType::Output);
        associate_->setEnabled(!input || !output);
        dissociate_->setEnabled(input || output);
        status_->setText(QString("Currently:\n"
                                 "- input files (.inp) are %1 registered;\n"
                                 "- output files (.rsq2) are %2 registered.\n"
                                 "Administrator rights may be required to change this.")
                             .arg(input ? "correctly" : "NOT", output ? "correctly" : "NOT"));
    }

    /// Takes effect at once, whatever the user then does with OK or Cancel. The new status tells how it went, and a
    /// failure is shown in Associator's words.
    void RunAssociator(const char* action) {
        associate_->setEnabled(false);
        dissociate_->setEnabled(false);
        const auto ended =
            RunProgramAndCollectErrors(FindFileIgnoringCase(programFolder_, "Associator"),
                                       {programFolder_ / "", MainProgram, "input-file.svg", "output-file.svg", action});
        CheckAssociations();
        if (!ended)
            ShowError(this, "Associator could not be started: " + ended.Reason());
        else if (ended->ExitCode != 0)
            ShowError(this, ended->Errors.empty()
                                ? "Associator failed with the exit code " + std::to_string(ended->ExitCode) + "."
                                : std::string(Trim(ended->Errors, "\r\n")));
    }

    Path programFolder_;
    SwitchBox* checkUpdates_ = new SwitchBox("&Check for updates when starting the program", keys::CheckUpdates);
    QLabel* status_ = MakeLabel();
    QPushButton* associate_ = MakeButton("Associate with VARNEL", [this] { RunAssociator("/REG"); });
    QPushButton* dissociate_ = MakeButton("Delete association", [this] { RunAssociator("/UNREG"); });
};

} // namespace

SettingsPage* MakeMiscellaneousPage(const Path& programFolder) {
    return new MiscellaneousPage(programFolder);
}

} // namespace varnel
