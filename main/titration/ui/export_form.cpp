#include "main/titration/ui/export_form.h"

#include "common/forms/controls.h"
#include "common/forms/file_dialogs.h"
#include "common/forms/message_box.h"
#include "common/forms/qt_text.h"
#include "common/platform/vendor.h"
#include "common/text/strings.h"
#include "main/titration/export.h"
#include "main/titration/ui/wizard_controls.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QScreen>
#include <QWindow>

namespace varnel {
namespace {

// In the order of their radio buttons.
constexpr std::array Qualifiers{"\"", "'", ""};
constexpr std::array Separators{",", "\t", " "};

std::string BitmapBytes(const QImage& picture) {
    QBuffer buffer;
    picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    return buffer.data().toStdString();
}

/// Shows a file's path, with the start left out where it does not fit, or "?" for none.
class FileNameLabel : public QLabel {
public:
    FileNameLabel() {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

    const std::optional<Path>& File() const { return file_; }
    void SetFile(std::optional<Path> file) {
        file_ = std::move(file);
        setToolTip(file_ ? PathText(*file_) : "");
        Fit();
    }

protected:
    void resizeEvent(QResizeEvent* /*event*/) override { Fit(); }

private:
    void Fit() { setText(file_ ? fontMetrics().elidedText(PathText(*file_), Qt::ElideLeft, width()) : "?"); }

    std::optional<Path> file_;
};

/// One of the three files: whether it is wanted, under which name, and what goes into it.
class ExportGroup : public QGroupBox {
public:
    struct Description {
        const char* Title;
        const char* Switch;
        FileDialogTexts Dialog;
        std::function<std::string()> Content;
        QLayout* Options = nullptr;
    };

    ExportGroup(const Description& description, const Path& folder, const std::optional<Path>& baseName)
        : QGroupBox(description.Title), Wanted(new QCheckBox(description.Switch)), Content(description.Content),
          dialog_(description.Dialog), folder_(folder) {
        setObjectName(ToQt(dialog_.DefaultExtension));
        name_->SetFile(baseName ? std::optional(Path(*baseName).replace_extension(dialog_.DefaultExtension))
                                : std::nullopt);
        QPushButton* change = MakeButton("Change", [this] {
            if (std::optional<Path> file = AskFileToSave(window(), dialog_, folder_))
                name_->SetFile(std::move(file));
        });
        QVBoxLayout* lines = Column({MakeLabel("Filename:"), name_, Row({change, Stretch{}})});
        if (description.Options != nullptr)
            lines->addLayout(description.Options);
        lines->setContentsMargins({});
        lines->setSpacing(4);
        auto* details = new QWidget;
        details->setLayout(lines);
        details->setEnabled(false);
        connect(Wanted, &QCheckBox::toggled, details, &QWidget::setEnabled);
        setLayout(Column({Wanted, details}));
    }

    /// A group without a name asks for one every time.
    std::optional<Path> File() { return name_->File() ? name_->File() : AskFileToSave(window(), dialog_, folder_); }

    QCheckBox* const Wanted;
    const std::function<std::string()> Content;

private:
    FileDialogTexts dialog_;
    Path folder_;
    FileNameLabel* name_ = new FileNameLabel;
};

class ExportForm : public Form {
public:
    ExportForm(QWidget* parent, TitrProgressForm& titration, const Folders& folders);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLayout* MakeTextOptions();
    void PlaceBesidePlot();
    void Save();

    TitrProgressForm& titration_;
    bool saved_ = false;

    std::array<ExportGroup*, 3> groups_{};
    RadioGroup* qualifier_ = new RadioGroup(this, {"\"", "'", "(none)"});
    RadioGroup* separator_ = new RadioGroup(this, {"comma", "tab", "space"});
    QPushButton* save_ = MakeButton("Save", [this] { Save(); });
    QPushButton* close_ = MakeButton("Cancel", [this] { reject(); });
};

ExportForm::ExportForm(QWidget* parent, TitrProgressForm& titration, const Folders& folders)
    : Form("TITROUTPFORM", "Export Titration Data", parent), titration_(titration) {
    SetHelpContext(2050);
    const std::optional<Path> baseName = MakeTitrExportName(folders.OutputFolder);
    const auto group = [&](const ExportGroup::Description& description) {
        return new ExportGroup(description, folders.OutputFolder, baseName);
    };
    const auto text = [this] {
        return FormatTitrText(titration_.Results(),
                              {Qualifiers[qualifier_->checkedId()], Separators[separator_->checkedId()]});
    };
    const auto xml = [this, author = ReadVendor(folders.ProgramFolder).WorkbookAuthor] {
        return MakeTitrWorkbook(titration_.Results(), author).Xml();
    };
    groups_ = {
        group({"Graph",
               "Save graph",
               {"Enter name for bitmap file", "Bitmap files (*.bmp)|*.bmp|All files|*.*", "bmp"},
               [this] { return BitmapBytes(titration_.Picture()); }}),
        group({"Text file",
               "Save as text file",
               {"Enter name for text file", "Text files (*.csv; *.txt; *.prn)|*.csv;*.txt;*.prn|All files|*.*", "csv"},
               text,
               MakeTextOptions()}),
        group({"XML-file",
               "Save as XML-file",
               {"Enter name for XML-file", "XML-files (*.xml)|*.xml|All files|*.*", "xml"},
               xml})};
    for (const ExportGroup* each : groups_)
        connect(each->Wanted, &QCheckBox::toggled, this, [this] {
            save_->setEnabled(std::ranges::any_of(groups_, [](auto* other) { return other->Wanted->isChecked(); }));
        });
    groups_.back()->Wanted->setChecked(true);

    for (QPushButton* button : {save_, close_})
        button->setMinimumSize(81, 36);
    setLayout(Column({groups_[0], groups_[1], groups_[2], Stretch{},
                      Row({save_, close_, MakeImageButton("help", "Help", [this] { ShowHelp(); }), Stretch{}})}));
    SetPreferredSize(520, sizeHint().height());
    PlaceBesidePlot();
}

QLayout* ExportForm::MakeTextOptions() {
    QGridLayout* grid = MakeFieldGrid();
    grid->addWidget(MakeLabel("Text qualifier:"), 0, 0);
    grid->addWidget(MakeLabel("Field separator:"), 1, 0);
    for (int row = 0; const RadioGroup* radios : {qualifier_, separator_}) {
        for (int choice = 0; choice < radios->buttons().size(); ++choice)
            grid->addWidget(radios->button(choice), row, choice + 1);
        radios->button(0)->setChecked(true);
        ++row;
    }
    return grid;
}

/// As far as the screen allows.
void ExportForm::PlaceBesidePlot() {
    // A short titration is over before the window manager has framed the plot; without a window manager, the
    // deadline ends the wait.
    const QWindow& plot = *titration_.windowHandle();
    const QDeadlineTimer patience(std::chrono::milliseconds(500));
    WaitUntil([&] { return IsFramed(plot) || patience.hasExpired(); });
    const QRect frame = IsFramed(plot) ? plot.frameGeometry() : plot.geometry();

    constexpr QSize windowFrame(8, 40);
    const QRect room = titration_.screen()->availableGeometry();
    const QPoint last = room.bottomRight() - QPoint(width() + windowFrame.width(), height() + windowFrame.height());
    const QPoint beside = frame.topRight() + QPoint(windowFrame.width(), 0);
    move(std::min(beside.x(), last.x()), std::max(room.top(), std::min(beside.y(), last.y())));
}

void ExportForm::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    // A modal window lets input through to its own windows only.
    titration_.windowHandle()->setTransientParent(windowHandle());
}

void ExportForm::Save() {
    bool written = false;
    std::string failures;
    for (ExportGroup* group : groups_) {
        const std::optional<Path> file = group->Wanted->isChecked() ? group->File() : std::nullopt;
        if (!file)
            continue;
        const WaitCursor waiting;
        if (const Status write = WriteFileSafely(*file, group->Content()))
            written = true;
        else
            failures += "Could not write " + file->string() + ": " + write.Reason() + Crlf;
    }
    close_->setText("Close");
    // Once any file holds the data, closing loses nothing.
    saved_ = saved_ || written;
    if (!failures.empty()) {
        ShowError(this, failures);
        return;
    }
    ShowMessage(this, {MessageIcon::Information, "Done", "Done"});
}

void ExportForm::reject() {
    if (saved_ || AskYesNo(this,
                           {MessageIcon::Warning, "Are you sure?",
                            "If you continue, the titration data will not be saved in any way.\r\n"
                            "Are you sure you want to do this?"},
                           Answer::No))
        Form::reject();
}

} // namespace

void ShowTitrExport(QWidget* parent, TitrProgressForm& titration, const Folders& folders) {
    ExportForm(parent, titration, folders).RunModal();
}

} // namespace varnel
