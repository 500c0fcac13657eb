#include "librarian/ui/librarian_form.h"

#include "common/forms/controls.h"
#include "common/forms/form.h"
#include "common/forms/icons.h"
#include "common/forms/launch.h"
#include "common/forms/message_box.h"
#include "common/forms/please_wait.h"
#include "common/forms/qt_text.h"
#include "common/text/strings.h"
#include "librarian/storage.h"
#include "librarian/switching.h"
#include "librarian/ui/edit_component_form.h"
#include "librarian/ui/edit_equilibrium_form.h"
#include "librarian/ui/pointer_arrows.h"
#include "librarian/ui/record_list.h"
#include "librarian/ui/search_form.h"
#include "librarian/user_changes.h"

#include <QKeyEvent>
#include <QListWidget>

namespace varnel {
namespace {

void ShowSwitchedOffReport(QWidget* parent, const std::vector<std::string>& lines) {
    auto* form = new Form("FRMINFO", "Additional information", parent);
    auto* list = new QListWidget;
    list->setObjectName("lines");
    for (const std::string& line : lines)
        list->addItem(ToQt(line));
    QPushButton* ok = MakeButton("&OK", [form] { form->accept(); });
    ok->setDefault(true);
    form->setLayout(Column({MakeWrappedLabel("The following equilibria/species will be switched off because you "
                                             "switched off this component."),
                            {list, 1},
                            Row({Stretch{}, ok, Stretch{}})}));
    form->SetPreferredSize(500, 460);
    form->ShowModeless();
}

QWidget* MakeLegend() {
    const auto entry = [](const QColor& colour, const QString& text) {
        auto* box = new QFrame;
        box->setFixedSize(16, 16);
        box->setStyleSheet("border: 1px solid #3f3f3f; border-radius: 3px; background: " + colour.name());
        QHBoxLayout* row = Row({box, {MakeLabel(text), 1}});
        row->setAlignment(box, Qt::AlignTop);
        return row;
    };
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet("background: #7f7f7f");
    auto* legend = new QFrame;
    legend->setObjectName("legend");
    legend->setStyleSheet("#legend { border: 1px solid #7f7f7f; background: #fbfbfb } QLabel { color: black }");
    legend->setLayout(
        Column({entry(SwitchedOffColour, "= off"), line, entry(ModifiedColour, "= modified\n    by user")}));
    return legend;
}

class LibrarianForm : public Form {
public:
    LibrarianForm(Folders folders, ManagedTables tables, bool canSave);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    RecordList* List(TablePart part) const { return lists_[static_cast<std::size_t>(part)]; }
    bool HasUnsavedChanges() const { return tables_ != stored_; }
    void LayOut(QPushButton* save);
    void Switch(TablePart part, int row);
    void SwitchComponent(int row);
    void SwitchEquilibrium(int row);
    void Edit(TablePart part, int row);
    void Search();
    bool ConfirmDeletions();
    void Save();
    void ShowChanges();

    Folders folders_;
    ManagedTables tables_;
    ManagedTables stored_ = tables_; ///< as they were loaded, or last saved
    bool hasSaved_ = false;
    std::array<RecordList*, TableParts.size()> lists_{};
    QPushButton* close_ = MakeButton("Cancel", [this] { reject(); });
    bool useArrows_ = true;
    bool isEditing_ = false;
};

LibrarianForm::LibrarianForm(Folders folders, ManagedTables tables, bool canSave)
    : Form("LIBRARIAN", "Manage the Varnel Atlas database", nullptr), folders_(std::move(folders)),
      tables_(std::move(tables)) {
    setWindowFlags(Qt::Window);
    setWindowIcon(Icon("database"));
    SetHelpContext(2100);
    for (const TablePart part : TableParts) {
        auto* list = lists_[static_cast<std::size_t>(part)] = new RecordList(tables_, part);
        list->OnSwitch = [this, part](int row) { Switch(part, row); };
        list->OnProperties = [this, part](int row) { Edit(part, row); };
    }
    QPushButton* save = MakeButton("Save", [this] { Save(); });
    save->setEnabled(canSave);
    LayOut(save);
    SetPreferredSize(1050, 700);
    List(TablePart::DefaultComponents)->setFocus();
}

void LibrarianForm::LayOut(QPushButton* save) {
    using enum TablePart;
    const auto labelled = [this](const QString& caption, TablePart part) {
        List(part)->setAccessibleName(caption);
        return Column({MakeLabel(caption), {List(part), 1}});
    };
    // What is added could not be saved either.
    const auto withAddButton = [this, save](const QString& caption, TablePart part) {
        QPushButton* add = MakeButton(caption, [this, part] { Edit(part, NoIndex); });
        add->setEnabled(save->isEnabled());
        return Column({Row({add, Stretch{}}), {List(part), 1}});
    };
    QWidget* shipped =
        Group("Default database:", Row({{labelled("Components (cations, ligands...):", DefaultComponents), 2},
                                        {labelled("Species/equilibria:", DefaultEquilibria), 3}}));
    QWidget* added = Group("User additions:", Column({withAddButton("Add a component...", UserComponents),
                                                      withAddButton("Add an equilibrium...", UserEquilibria)}));
    QPushButton* help = MakeImageButton("help", "Help", [this] { ShowHelp(); });
    QPushButton* search = MakeImageButton("search", "Search...", [this] { Search(); });
    QVBoxLayout* commands = Column({save, close_, Row({help, Stretch{}, search}), MakeLegend(), Stretch{}});
    commands->insertSpacing(0, fontMetrics().height());
    setLayout(Row({{shipped, 2}, {added, 1}, commands}));
}

void LibrarianForm::changeEvent(QEvent* event) {
    Form::changeEvent(event);
    if (event->type() == QEvent::LocaleChange && isEditing_)
        ShowMessage(this, {MessageIcon::Information, "FYI...",
                           "When this form is re-displayed, the new decimal character will be used."});
}

void LibrarianForm::keyPressEvent(QKeyEvent* event) {
    // Escape also ends every window opened from this one, and one press too many must not cost the user's work.
    if (!event->matches(QKeySequence::Cancel) || !HasUnsavedChanges())
        Form::keyPressEvent(event);
}

void LibrarianForm::Switch(TablePart part, int row) {
    if (const std::string reason = WhyFixed(tables_, part, row); !reason.empty())
        ShowMessage(this, {MessageIcon::Information, "Message", reason + "."});
    else if (HoldsComponents(part))
        SwitchComponent(row);
    else
        SwitchEquilibrium(row);
    ShowChanges();
}

void LibrarianForm::SwitchComponent(int row) {
    if (!tables_.Components[row].On) {
        SwitchOnComponent(tables_, row);
        return;
    }
    std::optional<PleaseWait> wait;
    if (!tables_.Components[row].IsAdded())
        wait.emplace(this, "Selecting equilibria to switch off...");
    const std::vector<std::string> report = SwitchOffComponent(tables_, row);
    wait.reset();
    if (!report.empty())
        ShowSwitchedOffReport(this, report);
}

void LibrarianForm::SwitchEquilibrium(int row) {
    if (tables_.Equilibria[row].On)
        tables_.Equilibria[row].On = false;
    else if (const Status switched = SwitchOnEquilibrium(tables_, row); !switched)
        ShowMessage(this, {MessageIcon::Warning, "Not possible", switched.Reason()});
}

void LibrarianForm::Edit(TablePart part, int row) {
    isEditing_ = true;
    const int stored = (HoldsComponents(part) ? ShowEditComponent : ShowEditEquilibrium)(this, tables_, row);
    isEditing_ = false;
    ShowChanges();
    if (stored != NoIndex)
        List(part)->GoTo(stored, QAbstractItemView::EnsureVisible);
}

void LibrarianForm::Search() {
    const std::optional<SearchHit> hit = ShowSearch(this, tables_, useArrows_);
    if (!hit)
        return;
    RecordList& list = *List(hit->Part);
    list.GoTo(hit->Row, QAbstractItemView::PositionAtTop);
    list.setFocus();
    if (useArrows_)
        ShowPointerArrows(this, list.NameCellOnScreen(hit->Row));
}

bool LibrarianForm::ConfirmDeletions() {
    constexpr std::size_t mostNamesShown = 15;
    std::vector<std::string> names = SwitchedOffAdditions(tables_);
    if (names.empty())
        return true;
    if (names.size() > mostNamesShown) {
        names[mostNamesShown - 1] = "and " + std::to_string(names.size() - mostNamesShown + 1) + " more";
        names.resize(mostNamesShown);
    }
    return AskYesNo(this,
                    {MessageIcon::Warning, "Warning",
                     "User additions that are switched off are not saved, so these are gone once Librarian is "
                     "closed:\n\n" +
                         Join(names, "\n") + "\n\nDo you want to save all the same?"},
                    Answer::No);
}

void LibrarianForm::Save() {
    if (!ConfirmDeletions())
        return;
    const Outcome<std::string> saved = [this] {
        const PleaseWait wait(this, "Creating user files...");
        return SaveDatabase(folders_, tables_);
    }();
    if (!saved) {
        ShowMessage(this, {MessageIcon::Error, "VARNEL",
                           "Data were not saved: something went wrong in creating the user files.\n" + saved.Reason() +
                               "\nYour changes are still in this window."});
        return;
    }
    stored_ = tables_;
    hasSaved_ = true;
    ShowChanges();
    if (saved->empty())
        ShowMessage(this, {MessageIcon::None, "VARNEL", "Data saved and user files successfully created."});
    else
        ShowMessage(this,
                    {MessageIcon::Warning, "VARNEL",
                     "Data saved, but the user files were created without some of your own equilibria.\n" + *saved});
}

void LibrarianForm::ShowChanges() {
    for (RecordList* list : lists_)
        list->Refresh();
    // "Close" promises that nothing is lost.
    close_->setText(hasSaved_ && !HasUnsavedChanges() ? "Close" : "Cancel");
}

} // namespace

int ShowLibrarian(const Folders& folders) {
    std::optional<PleaseWait> wait(std::in_place, nullptr, "Please wait. Initialising...");
    LoadedTables loaded = LoadDatabase(folders);
    LibrarianForm form(folders, std::move(loaded.Tables), loaded.CanSave);
    wait.reset();
    if (loaded.Problem)
        ShowError(nullptr, *loaded.Problem);
    BelongToStartingWindow(form);
    return form.RunModal();
}

} // namespace varnel
