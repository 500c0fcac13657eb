#include "main/printing/printer_choice.h"

#include "common/forms/controls.h"
#include "common/forms/file_dialogs.h"
#include "common/forms/form.h"
#include "common/forms/message_box.h"
#include "common/forms/qt_text.h"
#include "main/printing/printer_target.h"

#include <QComboBox>
#include <QPrinterInfo>
#include <QRadioButton>

namespace varnel {
namespace {

/// Qt's own print dialog offers copies, paper and margins, none of which is kept, and its button says "Print".
class PrinterForm : public Form {
public:
    PrinterForm(QWidget* parent, const Path& outputFolder, PrintSettings& settings)
        : Form("PRINTERFORM", "Choose the printer", parent), settings_(settings), fileFolder_(outputFolder) {
        printers_->setObjectName("printers");
        printers_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        printers_->addItems(QPrinterInfo::availablePrinterNames());
        if (IsPdfPrinter(settings.Printer)) {
            printers_->addItem(ToQt(settings.Printer));
            fileFolder_ = Path(settings.Printer).parent_path();
        }
        printers_->addItem("Print to File (PDF)...");
        printers_->setCurrentText(ToQt(settings.Printer));

        auto* portrait = new QRadioButton("&Portrait");
        (settings.Orientation == PageOrientation::Landscape ? landscape_ : portrait)->setChecked(true);
        QPushButton* ok = MakeButton("&OK", [this] { Choose(); });
        setLayout(Column({Group("Printer:", Column({printers_})),
                          Group("Orientation:", Row({portrait, landscape_, Stretch{}})), Stretch{},
                          Row({Stretch{}, ok, MakeButton("Cancel", [this] { reject(); })})}));
        ok->setDefault(true);
        SetPreferredSize(480, 0);
    }

private:
    void Choose() {
        const bool newFile = printers_->currentIndex() == printers_->count() - 1;
        const std::optional<std::string> printer = newFile ? AskPdfFile() : printers_->currentText().toStdString();
        if (!printer)
            return;
        settings_.Printer = *printer;
        settings_.Orientation = landscape_->isChecked() ? PageOrientation::Landscape : PageOrientation::Portrait;
        accept();
    }

    std::optional<std::string> AskPdfFile() {
        const auto file = AskFileToSave(this, {"Print to File", "PDF files|*.pdf", "pdf"}, fileFolder_);
        if (!file)
            return std::nullopt;
        if (IsPdfPrinter(file->native()))
            return file->string();
        // A name with a point of its own got no extension from the file dialog.
        const std::string name = file->string() + ".pdf";
        const bool mayWrite = !FileExists(name) || AskYesNo(this,
                                                            {MessageIcon::Warning, "Print to File",
                                                             name + " already exists. Do you want to replace it?"},
                                                            Answer::No);
        return mayWrite ? std::optional(name) : std::nullopt;
    }

    PrintSettings& settings_;
    Path fileFolder_;
    QComboBox* printers_ = new QComboBox;
    QRadioButton* landscape_ = new QRadioButton("&Landscape");
};

} // namespace

bool AskPrinter(QWidget* parent, const Path& outputFolder, PrintSettings& settings) {
    return PrinterForm(parent, outputFolder, settings).RunModal() == QDialog::Accepted;
}

} // namespace varnel
