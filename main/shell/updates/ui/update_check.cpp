#include "main/shell/updates/ui/update_check.h"

#include "common/forms/controls.h"
#include "common/forms/form.h"
#include "common/forms/launch.h"
#include "common/forms/list_view.h"
#include "common/forms/message_box.h"
#include "common/forms/please_wait.h"
#include "common/forms/qt_text.h"
#include "common/platform/setting_keys.h"
#include "common/text/strings.h"
#include "main/shell/updates/ui/download.h"
#include "main/shell/updates/ui/setup_program.h"
#include "main/shell/updates/update_list.h"

namespace varnel {
namespace {

/// Accepted when the set-up program has been started.
class UpdatesForm : public Form {
public:
    UpdatesForm(QWidget* parent, const std::vector<UpdateFile>& files, const Vendor& vendor)
        : Form("FORMSELECTUPD", "Updates are available", parent), vendor_(vendor) {
        auto* list = new ListView({"File", "File type", "Currently installed", "Available for download"});
        list->setObjectName("files");
        list->ShowGridLines();
        for (const UpdateFile& file : files)
            list->AddRow({ToQt(file.FileName), ToQt(file.FileType), ToQt(file.Installed), ToQt(file.Available)});
        list->AutoSizeColumns();

        QPushButton* install = MakeButton("Install files", [this] { InstallUpdates(); });
        QPushButton* history = MakeButton("Tell me more", [this] { OpenVersionHistoryPage(); });
        QPushButton* cancel = MakeButton("Cancel", [this] { reject(); });
        history->setEnabled(!vendor.VersionHistory.empty());
        QPushButton* help = MakeImageButton("help", "Help", [this] { ShowHelp(); });
        // The buttons stand spread over one line, with the warning under the one that opens a web page.
        for (QPushButton* button : {install, history, cancel})
            button->setMinimumSize(120, 33);
        QVBoxLayout* historyColumn = Column({history, MakeLabel("(will access the internet)")});
        historyColumn->setAlignment(history, Qt::AlignLeft);
        QHBoxLayout* buttons = Row({install, Stretch{}, historyColumn, Stretch{}, cancel, Stretch{}, help});
        for (QPushButton* button : {install, cancel, help})
            buttons->setAlignment(button, Qt::AlignTop);
        setLayout(Column({{list, 1}, buttons}));
        SetHelpContext(2009);
        AllowMaximize();
        SetPreferredSize(760, 360);
        cancel->setFocus();
    }

private:
    void InstallUpdates() {
        std::optional<Message> refusal;
        {
            const PleaseWait wait(this, "Downloading SETUP.EXE");
            refusal = DownloadAndStartSetup(vendor_);
        }
        if (refusal)
            ShowMessage(this, *refusal);
        done(refusal ? Rejected : Accepted);
    }

    void OpenVersionHistoryPage() {
        const std::string& address = vendor_.VersionHistory;
        if (OpenAddress(address.ends_with(".html") ? address : AddressOf(address, "history.html")))
            ShowMessage(this, {MessageIcon::Information, "See browser", "Internet page was invoked. Please check."});
        else
            ShowMessage(this, {MessageIcon::Warning, "Error", "Could not invoke internet page."});
    }

    const Vendor& vendor_;
};

} // namespace

bool CheckForUpdates(QWidget* parent, const Folders& folders) {
    const Vendor vendor = ReadVendor(folders.ProgramFolder);
    if (vendor.UpdateLocation.empty() || !Settings(folders).Read().IsOn(keys::CheckUpdates))
        return false;

    // The start of the program waits for the maker's server, and its window takes no input meanwhile.
    const PleaseWait wait(parent, "Varnel Atlas is initializing...");
    const auto list = Download(AddressOf(vendor.UpdateLocation, "availbl.txt"), SmallFile);
    if (!list) {
        ShowMessage(parent, {MessageIcon::Information, "Error",
                             std::string("Could not download version info file availbl.txt.") + Crlf +
                                 "Please check internet connection or contact author (see menu Help)."});
        return false;
    }
    const UpdateComparison comparison = CompareUpdateList(DecodeText(*list), folders.ProgramFolder);
    for (const Message& problem : comparison.Problems)
        ShowMessage(parent, problem);
    return !comparison.NewerFiles.empty() &&
           UpdatesForm(parent, comparison.NewerFiles, vendor).RunModal() == QDialog::Accepted;
}

} // namespace varnel
