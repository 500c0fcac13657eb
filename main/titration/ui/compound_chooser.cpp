#include "main/titration/ui/compound_chooser.h"

#include "common/forms/message_box.h"
#include "common/forms/qt_text.h"
#include "common/text/number_text.h"
#include "main/titration/definition_check.h"
#include "main/titration/ui/wizard_controls.h"

namespace varnel {
namespace {

QString Subscript(const QString& text) {
    return "<sub>" + text + "</sub>";
}

QString FormulaMarkup(const Database& database, const Compound& compound, NameDigits digits) {
    QString markup;
    for (const Term& term : compound) {
        for (const QChar character : ToQt(database.Components[term.Component].Name)) {
            const QString text = QString(character).toHtmlEscaped();
            markup += character.isDigit() && digits == NameDigits::Lowered ? Subscript(text) : text;
        }
        // The gap keeps two of NO3 from reading as thirty-two oxygens.
        if (term.Coefficient != 1)
            markup += Subscript((markup.endsWith("</sub>") ? "&nbsp;" : "") + QString::number(term.Coefficient));
    }
    return markup;
}

QLabel* MakeFormulaLabel() {
    auto* label = new QLabel;
    label->setObjectName("formula");
    label->setTextFormat(Qt::RichText);
    return label;
}

class ComposeForm : public Form {
public:
    ComposeForm(QWidget* parent, WizardState& state);

    const Compound& Composed() const { return compound_; }

private:
    void OnComponent(int side);
    bool EnsureTotal(int component);
    void Confirm();
    void ShowCompound();

    WizardState& state_;
    Compound compound_;

    std::array<ChoiceList*, 2> lists_{new ChoiceList("cations", [this] { OnComponent(0); }),
                                      new ChoiceList("ligands", [this] { OnComponent(1); })};
    QLabel* chosen_ = MakeLabel("for: ");
    QLineEdit* coefficient_ = new QLineEdit;
    QPushButton* confirm_ = MakeButton("Confirm", [this] { Confirm(); });
    QLabel* formula_ = MakeFormulaLabel();
    ValidityMark* neutral_ = new ValidityMark("neutralMark");
    QPushButton* ok_ = MakeButton("OK", [this] { accept(); });
};

ComposeForm::ComposeForm(QWidget* parent, WizardState& state)
    : Form("FRMTITRSPECIFYCOMPOUND", "Compose compound", parent), state_(state) {
    SetHelpContext(2032);
    lists_[0]->ListComponents(state.Database, ComponentType::Cation);
    lists_[1]->ListComponents(state.Database, ComponentType::Ligand);
    coefficient_->setObjectName("coefficient");
    connect(coefficient_, &QLineEdit::textChanged, this,
            [this](const QString& text) { confirm_->setEnabled(!text.isEmpty()); });
    for (ChoiceList* list : lists_) // not on every change of row, or the arrow keys would get no further than one
        for (const auto signal : {&QListWidget::itemClicked, &QListWidget::itemActivated})
            connect(list, signal, this, [this](QListWidgetItem* row) {
                row->setSelected(true);
                coefficient_->setFocus();
            });
    confirm_->setDefault(true);
    confirm_->setEnabled(false);
    ok_->setEnabled(false);
    QPushButton* cancel = MakeButton("Cancel", [this] { reject(); });
    QPushButton* help = MakeImageButton("help", "Help", [this] { ShowHelp(); });
    for (QPushButton* button : {confirm_, ok_, cancel})
        button->setMinimumSize(81, 36);

    formula_->setFrameShape(QFrame::StyledPanel);
    formula_->setBackgroundRole(QPalette::Base);
    formula_->setAutoFillBackground(true);
    formula_->setMargin(5);
    formula_->setMinimumHeight(3 * fontMetrics().height() + 6);

    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    grid->addLayout(Row({Column({MakeLabel("Cations:"), lists_[0]}), Column({MakeLabel("Ligands:"), lists_[1]})}), 0,
                    0);
    grid->addLayout(Column({MakeLabel(), MakeLabel("Enter stoichiometric coefficient"), chosen_, coefficient_,
                            Row({confirm_, Stretch{}}), Stretch{}}),
                    0, 1);
    grid->addWidget(formula_, 1, 0);
    grid->addLayout(Column({MakeLabel("Charge:"), neutral_}), 1, 1);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    setLayout(Column({MakeWrappedLabel("1) Click each cation and ligand, 2) specify a stoichiometric coefficient, "
                                       "3) click confirm, 4) click OK when ready."),
                      {grid, 1},
                      MakeLabel("When done, click OK."),
                      Row({ok_, cancel, help, Stretch{}})}));
    SetPreferredSize(600, 490);
    help->setFocus();
}

void ComposeForm::OnComponent(int side) {
    lists_[1 - side]->clearSelection();
    chosen_->setText("for " + ToQt(state_.Database.Components[lists_[side]->Chosen()].Name) + ":");
}

bool ComposeForm::EnsureTotal(int component) {
    if (IsGivenAsTotal(state_.Database, state_.Input, component))
        return true;
    if (!AskYesNo(this, {MessageIcon::Question, "Incorrect input type",
                         "Input type for this componment is not total concentration.\r\n"
                         "Do you want to change input type to total concentration?"}))
        return false;
    state_.Input.Components[component].Type = InputType::Total;
    state_.InputChanged = true;
    return true;
}

void ComposeForm::Confirm() {
    const Term term{std::max(lists_[0]->Chosen(), lists_[1]->Chosen()),
                    NearestInteger(TypedNumber(coefficient_->text()))};
    if (term.Component == NoIndex || compound_.size() == MostConstituents)
        return;
    if (const Status usable = CheckCoefficient(term.Coefficient); !usable) {
        ShowMessage(this, {MessageIcon::Warning, "Error", usable.Reason()});
        return;
    }
    if (!EnsureTotal(term.Component))
        return;

    compound_.push_back(term);
    ShowCompound();
    coefficient_->clear();
    for (ChoiceList* list : lists_)
        list->clearSelection();
    lists_[0]->setFocus();
    if (compound_.size() == MostConstituents) {
        ShowMessage(this, {MessageIcon::Information, "Maximum reached", "You can add up to four cations and ligands."});
        confirm_->hide();
    }
}

void ComposeForm::ShowCompound() {
    double charge = 0;
    for (const Term& term : compound_)
        charge += static_cast<double>(term.Coefficient) * state_.Database.Components[term.Component].Charge;
    formula_->setText(FormulaMarkup(state_.Database, compound_, NameDigits::Plain) +
                      "<br>Charge =" + ToQt(SpacedNumber(charge)));
    neutral_->SetValid(charge == 0);
    if (charge == 0)
        ok_->setEnabled(true);
}

} // namespace

CompoundChooser::CompoundChooser(WizardState& state, NameDigits digits, const std::function<void()>& onComposed) {
    QLabel* formula = MakeFormulaLabel();
    QPushButton* compose = MakeButton("Compose...", [=, this, &state] {
        ComposeForm form(window(), state);
        if (form.RunModal() != QDialog::Accepted)
            return;
        compound_ = form.Composed();
        formula->setText("Chosen: " + FormulaMarkup(state.Database, compound_, digits));
        if (onComposed)
            onComposed();
    });
    compose->setMinimumSize(101, 36);
    setLayout(Row({MakeLabel("Compose compound:"), compose, {formula, 1}}));
    layout()->setContentsMargins({});
    layout()->setSpacing(14);
}

} // namespace varnel
