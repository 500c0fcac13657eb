#include "main/printing/print_dialog.h"

#include "common/forms/controls.h"
#include "common/forms/form.h"
#include "common/forms/icons.h"
#include "common/forms/message_box.h"
#include "common/forms/please_wait.h"
#include "common/forms/qt_text.h"
#include "main/printing/margins_box.h"
#include "main/printing/print_job.h"
#include "main/printing/printer_choice.h"
#include "main/printing/printer_target.h"
#include "main/printing/select_components.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace varnel {
namespace {

constexpr int PrintHelp = 2003;

QFrame* Panel(QLayout* content) {
    auto* panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setLayout(content);
    content->setContentsMargins(6, 4, 6, 4);
    return panel;
}

/// A label that shows what fits of its text and never widens the window.
QLabel* MakeClippedLabel(const QString& text, const char* name) {
    QLabel* label = MakeLabel(text);
    label->setObjectName(name);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

/// "Sample text" in the chosen font: at its own size where that fits, and smaller where it would be cut off. Its
/// height is the same for every font, about two lines of the window's text, which hold a sample of 20 points at the
/// usual size of window text: so the window needs no more room when another font is chosen.
class SampleLabel : public QLabel {
public:
    SampleLabel() : QLabel("Sample text") {
        setObjectName("sample");
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setMinimumWidth(fontMetrics().horizontalAdvance(text()) * 3 / 2); // in the window's font, which it has now
    }

    QSize sizeHint() const override {
        constexpr int lines = 2;
        constexpr int leading = 4; // pixels
        return {fontMetrics().horizontalAdvance(text()), lines * QFontMetrics(window()->font()).height() + leading};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QFont shown = font();
        const QFontMetricsF metrics(shown);
        const double scale = std::min({1.0, width() / metrics.horizontalAdvance(text()), height() / metrics.height()});
        if (scale < 1)
            shown.setPointSizeF(std::max(1.0, shown.pointSizeF() * scale));
        QPainter painter(this);
        painter.setFont(shown);
        painter.setPen(palette().windowText().color());
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

class PrintOutputForm : public Form {
public:
    PrintOutputForm(QWidget* parent, const PrintDialogContext& context)
        : Form("PRINTOUTPUTFORM", "Print output", parent), context_(context) {
        const PleaseWait wait(parent, "Connecting to printer...");
        settings_ = ReadPrintSettings(context.Settings.Read(), *context.Result);
        SetHelpContext(PrintHelp);
        CreateControls();
        ShowPrinter();
        ShowFont();
        print_->setEnabled(!context.Jobs.IsRunning(JobKind::Print));
        auto* watch = new QTimer(this);
        connect(watch, &QTimer::timeout, this, [this] { ShowJobState(); });
        watch->start(50);
    }

private:
    void CreateControls() {
        auto* content = new QWidget;
        content->setLayout(
            Row({Column({CreateWhatToPrint(), CreateDisplayOptions(), CreateTableStyle(), Stretch{}, CreateButtons()}),
                 {CreateHowToPrint(), 1}}));
        for (QGroupBox* group : content->findChildren<QGroupBox*>())
            group->layout()->setContentsMargins(8, 2, 8, 6);
        // On a small screen the window scrolls.
        auto* scroller = new QScrollArea;
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setFocusPolicy(Qt::NoFocus);
        scroller->setWidgetResizable(true);
        scroller->setWidget(content);
        setLayout(Column({scroller}));
        layout()->setContentsMargins({});
        print_->setDefault(true);
        openingChoice_->setFocus();
        const int width = std::max(940, content->minimumSizeHint().width());
        const int bar = scroller->verticalScrollBar()->sizeHint().width();
        SetPreferredSize(width + bar, content->heightForWidth(width));
    }

    QWidget* CreateWhatToPrint() {
        auto* summary = new QRadioButton("Summary only");
        auto* details = new QRadioButton("Details only");
        auto* both = new QRadioButton("Both summary and details");
        (!settings_.PrintDetails ? summary : settings_.PrintSummary ? both : details)->setChecked(true);
        connect(summary, &QRadioButton::toggled, this, [this](bool only) { settings_.PrintDetails = !only; });
        connect(details, &QRadioButton::toggled, this, [this](bool only) { settings_.PrintSummary = !only; });
        return Group("What to print:", Column({CreateComponentChoice(), Panel(Column({summary, details, both})),
                                               CreateCheckBox("Include other info", settings_.OtherInfo),
                                               CreateCheckBox("Include graphs", settings_.InclGraphs)}));
    }

    QWidget* CreateComponentChoice() {
        const ResultSet& result = *context_.Result;
        bool allIncluded = true;
        for (std::size_t i = 0; i < result.Components.size(); ++i)
            allIncluded = allIncluded && (settings_.IncludeInPrint[i] || !IsSelectable(result.Components[i]));

        auto* all = new QRadioButton("All cations and ligands");
        auto* selection = new QRadioButton("A selection...");
        QPushButton* select = MakeButton(
            "Select...", [this] { SelectPrintComponents(this, *context_.Result, settings_.IncludeInPrint); });
        openingChoice_ = allIncluded ? all : selection;
        openingChoice_->setChecked(true);
        select->setEnabled(!allIncluded);
        connect(all, &QRadioButton::toggled, this, [this, select](bool checked) {
            select->setEnabled(!checked);
            if (checked)
                settings_.IncludeInPrint.assign(settings_.IncludeInPrint.size(), true);
        });
        return Panel(Column({all, Row({selection, Stretch{}, select})}));
    }

    QWidget* CreateCheckBox(const QString& caption, bool& setting) {
        auto* box = new QCheckBox(caption);
        box->setChecked(setting);
        connect(box, &QCheckBox::toggled, this, [&setting](bool checked) { setting = checked; });
        return box;
    }

    QWidget* CreateDisplayOptions() {
        QLabel* text = MakeWrappedLabel("To modify display settings like number of decimals click this button:");
        text->setMinimumWidth(230);
        return Group("Display options:", Row({{text, 1}, MakeImageButton("options", "Output options", [this] {
                                                  context_.EditOutputOptions(this);
                                              })}));
    }

    QWidget* CreateTableStyle() {
        auto* styles = new QComboBox;
        styles->setObjectName("tableStyle");
        styles->setIconSize({24, 24});
        styles->addItem(Icon("table-grid"), "Grid");
        styles->addItem(Icon("table-empty"), "(Empty)");
        styles->addItem(Icon("table-horizontal"), "Horizontal lines");
        styles->addItem(Icon("table-vertical"), "Vertical lines");
        styles->addItem(Icon("table-stylish"), "Stylish (mix)");
        styles->setCurrentIndex(static_cast<int>(settings_.TableStyle));
        connect(styles, &QComboBox::currentIndexChanged, this, [this](int i) { settings_.TableStyle = TableStyle{i}; });
        return Group("Table style:", Column({styles}));
    }

    QWidget* CreateButtons() {
        print_ = MakeButton("Print", [this] { Print(); });
        cancel_ = MakeButton("Cancel", [this] { reject(); });
        return Panel(Row({print_, cancel_, Stretch{}, MakeImageButton("help", "Help", [this] { ShowHelp(); })}));
    }

    QWidget* CreateHowToPrint() {
        auto* printer = new QFormLayout;
        printer->setVerticalSpacing(2);
        printer->addRow("Printer:", printerName_ = MakeClippedLabel("(?)", "printerName"));
        printer->addRow("Paper size:", paperSize_ = MakeClippedLabel("(?)", "paperSize"));
        printer->addRow("Orientation:", orientation_ = MakeClippedLabel("(?)", "orientation"));
        QPushButton* changePrinter = MakeButton("Change...", [this] { ChoosePrinter(); });
        changePrinter->setToolTip("Choose the printer");

        sample_ = new SampleLabel;
        QPushButton* changeFont = MakeButton("Change...", [this] { ChooseFont(); });
        changeFont->setToolTip("Choose the font");
        QWidget* font =
            Group("Font:",
                  Row({{sample_, 1}, MakeWrappedLabel("(Font size may be adjusted to make tables fit)"), changeFont}));
        margins_ = new MarginsBox(settings_.Margins);
        return Group("How to print:", Column({Panel(Row({{printer, 1}, changePrinter})), font, {margins_, 1}}));
    }

    void ShowPrinter() {
        const QString name = ToQt(settings_.Printer);
        printerName_->setText(name.isEmpty() ? "(?)" : fontMetrics().elidedText(name, Qt::ElideMiddle, 290));
        printerName_->setToolTip(name.toHtmlEscaped());
        orientation_->setText(settings_.Orientation == PageOrientation::Portrait ? "portrait" : "landscape");
        const auto printer = AttachPrinter(settings_);
        const std::optional paper = printer ? std::optional((*printer)->pageLayout()) : std::nullopt;
        const QSize size = paper ? paper->fullRect(QPageLayout::Millimeter).size().toSize() : QSize();
        paperSize_->setText(size.isEmpty() ? "(?)" : QString("%1 x %2 mm").arg(size.width()).arg(size.height()));
        margins_->ShowPaper(size.isEmpty() ? std::nullopt : paper);
    }

    void ShowFont() { sample_->setFont(settings_.BodyFont()); }

    void ShowJobState() {
        const bool running = context_.Jobs.IsRunning(JobKind::Print);
        if (!running && !print_->isEnabled())
            cancel_->setText("Close");
        print_->setEnabled(!running);
        for (const FinishedJob& job : context_.Jobs.CollectFinished(JobKind::Print))
            context_.ReportFinishedJob(this, job);
    }

    /// False after Cancel.
    bool ChoosePrinter() {
        if (!AskPrinter(this, context_.OutputFolder, settings_))
            return false;
        ShowPrinter();
        return true;
    }

    void ChooseFont() {
        QFont font = settings_.BodyFont();
        font.setFamily(QFontInfo(font).family()); // the face that stands in for one that is not installed
        QFontDialog dialog(font, this);
        dialog.setObjectName("FONTDIALOG");
        if (RunModalDialog(dialog) != QDialog::Accepted)
            return;
        font = dialog.selectedFont();
        settings_.Font = font.family().toStdString();
        settings_.FontSize = font.pointSizeF();
        settings_.Bold = font.bold();
        settings_.Italic = font.italic();
        ShowFont();
    }

    void Print() {
        if (settings_.Printer.empty() && !ChoosePrinter())
            return;
        const Status stored = context_.Settings.Update(
            [this](SettingValues& values) { StorePrintSettings(values, settings_, *context_.Result); });
        if (!stored)
            ShowError(this, "The print settings could not be remembered: " + stored.Reason() + ".");
        cancel_->setFocus();
        context_.Jobs.Start(PrintJob(*this, {context_.Result, ReadOutputOptions(context_.Settings.Read()), settings_}));
        print_->setEnabled(false);
    }

    const PrintDialogContext& context_;
    PrintSettings settings_;
    QRadioButton* openingChoice_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* printerName_ = nullptr;
    QLabel* paperSize_ = nullptr;
    QLabel* orientation_ = nullptr;
    QLabel* sample_ = nullptr;
    MarginsBox* margins_ = nullptr;
};

} // namespace

void ShowPrintDialog(QWidget* parent, const PrintDialogContext& context) {
    PrintOutputForm(parent, context).RunModal();
}

} // namespace varnel
