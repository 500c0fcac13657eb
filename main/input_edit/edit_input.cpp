#include "main/input_edit/edit_input.h"

#include "common/forms/controls.h"
#include "common/forms/form.h"
#include "common/forms/help_viewer.h"
#include "common/forms/message_box.h"
#include "common/forms/qt_text.h"
#include "common/platform/setting_keys.h"
#include "common/text/strings.h"
#include "main/data/input_consistency.h"
#include "main/data/input_file.h"
#include "main/input_edit/number_edit.h"
#include "main/input_edit/pages.h"
#include "main/input_edit/value_list.h"

#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

namespace varnel {
namespace {

constexpr int EditInputHelp = 2001;
constexpr int MolecularWeightsHelp = 3005;

/// Narrow margins let both lists and the pages stand side by side on a screen of 1280 pixels.
QWidget* TightGroup(const QString& title, ValueList* list) {
    QLayout* layout = Column({list});
    layout->setContentsMargins(2, 2, 2, 2);
    return Group(title, layout);
}

class EditInputForm : public Form {
public:
    EditInputForm(QWidget* parent, const Database& database, const InputDataSet& input, const Settings& settings,
                  const OptionsLauncher& launchOptionsUtility)
        : Form("EDITINPUTFORM", "Edit input", parent), settings_(settings),
          launchOptionsUtility_(launchOptionsUtility), copy_{database, input, LoadInputDisplaySettings(settings.Read()),
                                                             std::bind_front(&EditInputForm::ChooseUnit, this),
                                                             std::bind_front(&EditInputForm::Refuse, this)} {
        description_->setText(ToQt(Trim(input.Description)));
        description_->setCursorPosition(0);
        auto* cations = new ValueList("cations", copy_, ComponentType::Cation);
        auto* ligands = new ValueList("ligands", copy_, ComponentType::Ligand);
        auto* content = new QWidget;
        QLayout* conditions =
            Column({MakeLabel("Enter descriptive text to identify input:"), description_, MakePages()});
        content->setLayout(Row({TightGroup("Cations", cations), TightGroup("Ligands", ligands), conditions}));
        FillScreenWith(content);
        SetHelpContext(EditInputHelp);
        (input.IonicStrengthFixed ? general_->IonicStrengthEdit() : ligands)->setFocus();
        opened_ = EditedInput();
    }

    /// The input as the window shows it now.
    InputDataSet EditedInput() const {
        InputDataSet input = copy_.Input;
        input.Description = CutText(description_->text().toStdString(), DescriptionLength);
        general_->Store(input);
        organic_->Store(input);
        redox_->Store(input);
        // Adsorption has no switch of its own in the window; without sites it does nothing.
        for (const int site : copy_.Chemistry.ComponentRange(ComponentType::AdsorptionSite))
            input.AdsorptionIncluded |= input.Components[site].Value > 0;
        return input;
    }

    void accept() override {
        CommitEdits();
        if (!ShowRefusal())
            Form::accept();
    }

    void done(int result) override {
        ForEach<ValueList>(&ValueList::CloseInPlaceEditor);
        Form::done(result);
    }

    /// Escape, the close box and Alt+F4 end as "Cancel all changes" does. Escape also leaves a cell's editor, so
    /// pressing it once too often, or a slip of the mouse, asks before it throws typed work away.
    void reject() override {
        CommitEdits();
        if (ShowRefusal())
            return;
        if (EditedInput() == opened_ ||
            AskYesNo(this, {MessageIcon::Question, "Edit input", "Discard the changes you made to the input?"},
                     Answer::No))
            Form::reject();
    }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LocaleChange)
            Refresh();
        Form::changeEvent(event);
    }

private:
    QLayout* MakeButtonRow() {
        QLayout* row = Row({MakeImageButton("confirm", "Accept all changes", [this] { accept(); }),
                            MakeImageButton("cancel", "Cancel all changes", [this] { done(Rejected); }),
                            MakeImageButton("options", "Choose options", [this] { ChooseOptions(); }),
                            MakeImageButton("help", "Help", [this] { ShowHelp(); }),
                            MakeLabel(" To get help, click the Help-button"), Stretch{}});
        row->setSpacing(6);
        return row;
    }

    QWidget* MakePages() {
        auto* pages = new QTabWidget;
        pages->setObjectName("pages");
        pages->setUsesScrollButtons(false);
        // A click on a tab takes the keys there, so that the next Tab enters the page just chosen.
        pages->tabBar()->setFocusPolicy(Qt::StrongFocus);
        pages->addTab(general_, "General");
        pages->addTab(organic_, "Organic complexation");
        pages->addTab(redox_, "Redox");
        pages->addTab(MakeGasPage(copy_), "Gases");
        pages->addTab(MakeAdsorptionPage(copy_), "Adsorption");
        connect(pages, &QTabWidget::currentChanged, this,
                [this] { ForEach<ValueList>(&ValueList::CloseInPlaceEditor); });
        // Unlike the tab control's own keys, these work wherever the focus is.
        const auto turnBy = [this, pages](const QList<QKeySequence>& keys, int step) {
            auto* shortcut = new QShortcut(this);
            shortcut->setKeys(keys);
            connect(shortcut, &QShortcut::activated, pages, [this, pages, step] {
                pages->setCurrentIndex((pages->currentIndex() + pages->count() + step) % pages->count());
                pages->setFocus();
                scroller_->ensureWidgetVisible(pages->currentWidget(), 0, 0);
            });
        };
        turnBy(QKeySequence::keyBindings(QKeySequence::NextChild), 1);
        // X11 reports Ctrl+Shift+Tab as Tab with both modifiers, which the standard binding (Backtab) does not match.
        turnBy(QKeySequence::keyBindings(QKeySequence::PreviousChild)
                   << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
               -1);
        return pages;
    }

    /// Where the screen is too small for the content, it scrolls under the buttons.
    void FillScreenWith(QWidget* content) {
        scroller_->setFrameShape(QFrame::NoFrame);
        scroller_->setFocusPolicy(Qt::NoFocus);
        scroller_->setWidgetResizable(true);
        scroller_->setWidget(content);
        QLayout* buttons = MakeButtonRow();
        const QMargins margins = content->layout()->contentsMargins();
        buttons->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
        setLayout(Column({buttons, scroller_}));
        layout()->setSpacing(0);
        layout()->setContentsMargins({});
        SetPreferredSize(screen()->availableSize().width(), screen()->availableSize().height());
        AllowMaximize();
        setWindowState(Qt::WindowMaximized);
    }

    template <typename Control, typename Action>
    void ForEach(Action action) {
        for (QWidget* child : findChildren<QWidget*>())
            if (auto* control = dynamic_cast<Control*>(child))
                std::invoke(action, *control);
    }

    /// Takes what is being typed, in a cell or a field.
    void CommitEdits() {
        ForEach<ValueList>(&ValueList::CloseInPlaceEditor);
        ForEach<NumberEdit>(&NumberEdit::Commit);
    }

    void Refuse(const std::string& text, std::function<void()> back) {
        if (refusal_)
            return;
        refusal_ = Refusal{text, std::move(back)};
        // Not in the middle of the key, click or change of focus that ended the typing.
        QMetaObject::invokeMethod(
            this, [this] { ShowRefusal(); }, Qt::QueuedConnection);
    }

    /// False when there was none to show.
    bool ShowRefusal() {
        if (!refusal_)
            return false;
        const Refusal refusal = std::move(*refusal_);
        refusal_.reset();
        ShowMessage(this, {MessageIcon::Warning, "Error", refusal.Text});
        refusal.Back();
        return true;
    }

    void Refresh() {
        ForEach<ValueList>(&ValueList::Refresh);
        ForEach<NumberEdit>(&NumberEdit::Refresh);
    }

    void SetDisplay(const InputDisplaySettings& display) {
        // What is being typed is still in the old unit.
        ForEach<ValueList>(&ValueList::CloseInPlaceEditor);
        if (std::exchange(copy_.Display, display) != display)
            Refresh();
    }

    void ChooseOptions() {
        CommitEdits();
        if (ShowRefusal())
            return;
        launchOptionsUtility_(this);
        SetDisplay(LoadInputDisplaySettings(settings_.Read()));
        activateWindow();
    }

    void ChooseUnit(const InputDisplaySettings& chosen, ComponentType listType) {
        SetDisplay(chosen);
        // When this fails, the choice merely ends with the window.
        static_cast<void>(settings_.Update([&](SettingValues& values) {
            values.SetNumber(keys::InpUnits, static_cast<int>(chosen.InpUnits));
            values.SetNumber(keys::InpOrder, static_cast<int>(chosen.InpOrder));
        }));
        if (chosen.InpUnits == InputUnits::GramsPerLitre && listType != ComponentType::Gas &&
            ShowOptionalMessage(this, settings_, keys::WarnForGPerL,
                                {.Icon = MessageIcon::Question,
                                 .Caption = "Important...",
                                 .Line1 = "Please check the molecular weights that Varnel Atlas is using.",
                                 .Line2 = "Would you like to read information on the molecular weights?",
                                 .Button1Text = "Yes",
                                 .Button2Text = "No"}))
            ShowHelpContext(this, MolecularWeightsHelp);
    }

    struct Refusal {
        std::string Text;
        std::function<void()> Back;
    };

    const Settings& settings_;
    const OptionsLauncher& launchOptionsUtility_;
    std::optional<Refusal> refusal_; ///< not shown yet
    WorkingCopy copy_;
    InputDataSet opened_;
    QScrollArea* scroller_ = new QScrollArea;
    SelectingEdit* description_ = new SelectingEdit("description");
    GeneralPage* general_ = new GeneralPage(copy_);
    OrganicPage* organic_ = new OrganicPage(copy_);
    RedoxPage* redox_ = new RedoxPage(copy_);
};

} // namespace

void EditInput(QWidget* parent, const Database& database, CurrentInput& current, const Settings& settings,
               const OptionsLauncher& launchOptionsUtility) {
    if (EditInputForm form(parent, database, current.Data, settings, launchOptionsUtility);
        form.RunModal() == QDialog::Accepted) {
        current.Data = form.EditedInput();
        current.InputModified = true;
    }
    for (const Message& message :
         InputProblemMessages("in this input data set.", CheckInputConsistency(database, current.Data)))
        ShowMessage(parent, message);
}

} // namespace varnel
