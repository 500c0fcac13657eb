#include "librarian/ui/compose_form.h"

#include "common/drawing/notation_view.h"
#include "common/forms/message_box.h"
#include "common/forms/qt_text.h"
#include "common/text/number_text.h"
#include "librarian/composition.h"
#include "librarian/ui/component_list.h"
#include "librarian/ui/edit_form.h"
#include "librarian/ui/partner_form.h"
#include "librarian/ui/reaction_pages.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QScrollBar>

namespace varnel {
namespace {

/// Room for the most that the definition shows: a reaction with charges and subscripts, a remark below it, and the
/// scroll bar that a long reaction brings.
int DefinitionHeight(NotationView& view) {
    const Reaction tallest{{{"SO4", -2, 2}}, {"Fe(SO4)2", -1}, {}};
    view.SetPage(NotationPage().AddLine(PrintReaction(tallest)).AddText("Charge is not zero yet..."));
    return view.SizeOfPage(0).height() + view.horizontalScrollBar()->sizeHint().height();
}

class ComposeForm : public Form {
public:
    ComposeForm(QWidget* parent, const ManagedTables& tables, Equilibrium& equilibrium);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct ComponentGroup {
        QCheckBox* Box;
        std::vector<ComponentType> Types;
    };

    QWidget* MakeGroupChoice();
    void FillList();
    void Add();
    void Finish();
    bool Passes(const Status& status);

    const ManagedTables& tables_;
    Equilibrium& equilibrium_;
    std::vector<ComponentGroup> groups_;
    QLineEdit* filter_ = MakeNamedEdit("filter");
    ComponentList* list_ = new ComponentList(tables_);
    QLineEdit* coefficient_ = MakeNamedEdit("coefficient");
    NotationView* drawing_ = new NotationView;
};

ComposeForm::ComposeForm(QWidget* parent, const ManagedTables& tables, Equilibrium& equilibrium)
    : Form("FRMCOMPOSE", "Compose the new species / equilibrium", parent), tables_(tables), equilibrium_(equilibrium) {
    SetHelpContext(2108);
    connect(filter_, &QLineEdit::textChanged, this, [this] { FillList(); });
    coefficient_->setAlignment(Qt::AlignRight);
    drawing_->setObjectName("notation");
    drawing_->setFocusPolicy(Qt::NoFocus);
    QPushButton* help = MakeButton("Help!", [this] { ShowHelp(); });
    QPushButton* ok = MakeButton("OK", [this] { Finish(); });
    ok->setDefault(true);

    QHBoxLayout* tip = Row({MakePicture("lightbulb", 32), MakeLabel("Tip: first click help"), help, Stretch{}});
    QVBoxLayout* choice = Column({MakeLabel("Type to select:"), filter_, MakeGroupChoice(), Stretch{}});
    QVBoxLayout* amount = Column(
        {MakeLabel("Stoichiometric coefficient:"), coefficient_, MakeButton("Add", [this] { Add(); }), Stretch{}});
    setLayout(Column({tip,
                      {Row({choice, {list_, 1}, amount}), 1},
                      Group("Equilibrium definition:", Column({drawing_})),
                      Row({ok, Stretch{}, MakeButton("Cancel", [this] { reject(); })})}));
    drawing_->setFixedHeight(DefinitionHeight(*drawing_));
    drawing_->SetPage(ComposedReactionPage(tables_, equilibrium_));
    FillList();
    SetPreferredSize(640, 470);
    help->setFocus();
}

QWidget* ComposeForm::MakeGroupChoice() {
    auto* boxes = new QVBoxLayout;
    const auto add = [&](const QString& caption, std::vector<ComponentType> types) {
        auto* box = new QCheckBox(caption);
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, [this] { FillList(); });
        boxes->addWidget(box);
        groups_.push_back({box, std::move(types)});
    };
    add("Cations", {ComponentType::Cation});
    add("Ligands", {ComponentType::Ligand});
    if (equilibrium_.Type == EquilibriumType::Adsorption)
        add("Adsorption sites", {ComponentType::AdsorptionSite});
    if (equilibrium_.Type == EquilibriumType::RedoxCouple)
        add("Redox solids && electron", {ComponentType::Electron, ComponentType::RedoxSolid});
    return Group("Groups to show:", boxes);
}

void ComposeForm::keyPressEvent(QKeyEvent* event) {
    // Enter after a coefficient means "add it", not "the reaction is complete".
    if (coefficient_->hasFocus() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        Add();
    else
        Form::keyPressEvent(event);
}

void ComposeForm::FillList() {
    list_->clear();
    for (const ComponentGroup& group : groups_)
        if (group.Box->isChecked())
            for (const ComponentType type : group.Types)
                list_->Offer(AvailableComponents(tables_, type), filter_->text());
}

void ComposeForm::Add() {
    const Term term{list_->Chosen(), NearestInteger(TypedWholeNumber(coefficient_->text()).value_or(0))};
    if (Passes(term.Component == NoIndex ? Failure{"You should select a component in the list."}
                                         : AddToComposition(tables_, equilibrium_, term)))
        drawing_->SetPage(ComposedReactionPage(tables_, equilibrium_));
}

void ComposeForm::Finish() {
    if (Passes(CheckReaction(tables_, equilibrium_)) && Passes(CheckGasIsFree(tables_, equilibrium_)) &&
        Passes(CheckCoupleIsFree(tables_, equilibrium_)))
        accept();
}

bool ComposeForm::Passes(const Status& status) {
    if (!status)
        ShowMessage(this, {MessageIcon::Warning, "Error", status.Reason()});
    return static_cast<bool>(status);
}

} // namespace

std::optional<Equilibrium> ShowCompose(QWidget* parent, const ManagedTables& tables, EquilibriumType type) {
    const int partner = HasPartner(type) ? AskPartner(parent, tables, type) : NoIndex;
    if (HasPartner(type) && partner == NoIndex)
        return std::nullopt;
    Equilibrium equilibrium = StartComposition(tables, type, partner);
    if (ComposeForm(parent, tables, equilibrium).RunModal() != QDialog::Accepted)
        return std::nullopt;
    return equilibrium;
}

} // namespace varnel
