#include "librarian/ui/edit_equilibrium_form.h"

#include "common/forms/qt_text.h"
#include "librarian/editing.h"
#include "librarian/ui/compose_form.h"
#include "librarian/ui/edit_form.h"
#include "librarian/ui/reaction_pages.h"

namespace varnel {
namespace {

/// In the order of AddableEquilibriumTypes.
QStringList TypeTexts() {
    return {"Complex", "Adsorption complex", "Redox couple", "Gas solution equilibrium", "Saturation solid"};
}

/// The text of a new reference; empty after Cancel.
std::string AskLitRef(QWidget* parent) {
    Form form("FRMNEWLITREF", "Add literature reference", parent);
    QLineEdit* edit = MakeNamedEdit("text");
    std::string text;
    QPushButton* ok = MakeButton("OK", [&] {
        const Outcome<std::string> checked = CheckLitRef(edit->text().toStdString());
        if (!checked) {
            ShowInputErrors(&form, checked.Reason());
            return;
        }
        text = *checked;
        form.accept();
    });
    ok->setDefault(true);
    form.setLayout(Column({MakeLabel("Please type description for new literature reference and click OK."), edit,
                           Stretch{}, Row({ok, Stretch{}, MakeButton("Cancel", [&] { form.reject(); })})}));
    form.SetPreferredSize(480, 130);
    form.RunModal();
    return text;
}

class EditEquilibriumForm : public EditForm {
public:
    EditEquilibriumForm(QWidget* parent, ManagedTables& tables, int row);

private:
    void LayOutNew();
    void LayOutAdded();
    void LayOutShipped(const Equilibrium& shipped);
    void ShowValues();
    QPushButton* MakeDefinitionButton();
    EquilibriumType ChosenType() const { return AddableEquilibriumTypes.at(type_->currentIndex()); }
    void Compose();
    void EnableFieldsOfNew();
    void AddLitRef();
    int Store() override;

    ManagedTables& tables_;
    int row_;
    Equilibrium equilibrium_;  ///< of a new one, without terms until it has been composed
    TypeList* type_ = nullptr; ///< for a new equilibrium, like compose_
    QPushButton* compose_ = nullptr;
    QLineEdit* name_ = MakeNamedEdit("name");
    QLineEdit* logK_ = MakeNamedEdit("logK");
    QComboBox* reference_ = new QComboBox;
    QPushButton* addReference_ = MakeButton("Add literature reference...", [this] { AddLitRef(); });
    FieldGroup* nameGroup_ = new FieldGroup("Name:");
    FieldGroup* constantGroup_ = new FieldGroup("Equilibrium constant:");
    FieldGroup* referenceGroup_ = new FieldGroup("Literature reference:");
};

EditEquilibriumForm::EditEquilibriumForm(QWidget* parent, ManagedTables& tables, int row)
    : EditForm("FRMEDITEQUIL", "Edit species' properties", parent), tables_(tables), row_(row) {
    reference_->setObjectName("reference");
    reference_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (const std::string& text : tables.LitRefs)
        reference_->addItem(ToQt(text));
    reference_->setCurrentIndex(NoIndex);
    constantGroup_->AddField("Enter constant:", logK_);
    referenceGroup_->AddField("Choose reference:", reference_);

    if (row == NoIndex) {
        LayOutNew();
    } else {
        ShowValues();
        if (const std::optional<Equilibrium>& shipped = tables.Equilibria[row].Shipped)
            LayOutShipped(*shipped);
        else
            LayOutAdded();
    }
    for (FieldGroup* group : {nameGroup_, constantGroup_, referenceGroup_})
        AddGroup(group);
}

void EditEquilibriumForm::ShowValues() {
    equilibrium_ = tables_.Equilibria[row_].Current;
    name_->setText(ToQt(equilibrium_.Name));
    logK_->setText(NumberAsShown(equilibrium_.LogK));
    reference_->setCurrentIndex(equilibrium_.Ref);
}

void EditEquilibriumForm::LayOutNew() {
    SetHelpContext(2106);
    type_ = new TypeList(TypeTexts());
    type_->Next = compose_ = MakeButton("Compose...", [this] { Compose(); });
    compose_->setEnabled(false);
    AddGroup(Group("Type of species/equilibrium:", Column({MakeLabel("Please select the type of species/equilibrium:"),
                                                           Row({type_, compose_, Stretch{}})})));
    nameGroup_->AddField("Enter name:", name_);
    referenceGroup_->AddButtons(nullptr, addReference_);
    // Choosing the same type again allows a second attempt, too.
    for (const auto signal : {&QComboBox::currentIndexChanged, &QComboBox::activated})
        connect(type_, signal, this, [this] {
            compose_->setEnabled(true);
            EnableFieldsOfNew();
        });
    EnableFieldsOfNew();
}

void EditEquilibriumForm::LayOutAdded() {
    SetHelpContext(2105);
    const auto type = std::ranges::find(AddableEquilibriumTypes, equilibrium_.Type) - AddableEquilibriumTypes.begin();
    nameGroup_->setTitle("Type and name:");
    nameGroup_->AddText("Type:", TypeTexts().at(type).toLower());
    nameGroup_->AddField("Enter name:", name_);
    nameGroup_->AddText("Charge:", SignedCharge(equilibrium_.Charge));
    constantGroup_->AddButtons(nullptr, MakeDefinitionButton());
    referenceGroup_->AddButtons(nullptr, addReference_);
}

void EditEquilibriumForm::LayOutShipped(const Equilibrium& shipped) {
    SetHelpContext(2104);
    const bool isFixed = shipped.Type == EquilibriumType::Organic;
    const QString note = isFixed ? CanNotBeModified : "";
    nameGroup_->AddField("Enter name:", name_);
    nameGroup_->AddText("Default name:", ToQt(shipped.Name) + note);
    nameGroup_->AddButtons(MakeRestoreButton(name_, ToQt(shipped.Name), isFixed));

    constantGroup_->AddText("Default constant:", NumberAsShown(shipped.LogK) + note);
    QWidget* definition = isFixed ? static_cast<QWidget*>(MakeLabel("(For equilibrium definition see original papers)"))
                                  : MakeDefinitionButton();
    constantGroup_->AddButtons(MakeRestoreButton(logK_, NumberAsShown(shipped.LogK), isFixed), definition);

    QPushButton* restore = MakeButton("Restore", [this, ref = shipped.Ref] { reference_->setCurrentIndex(ref); });
    restore->setObjectName("restore reference");
    referenceGroup_->AddText("Default reference:", reference_->itemText(shipped.Ref) + note);
    referenceGroup_->AddButtons(restore, addReference_);
    for (QWidget* control : std::initializer_list<QWidget*>{reference_, restore, addReference_, OkButton()})
        control->setDisabled(isFixed);
}

QPushButton* EditEquilibriumForm::MakeDefinitionButton() {
    return MakeButton("View equilibrium definition", [this] { ShowEquilibriumDefinition(this, tables_, row_); });
}

void EditEquilibriumForm::Compose() {
    std::optional<Equilibrium> composed = ShowCompose(this, tables_, ChosenType());
    if (!composed)
        return;
    equilibrium_ = std::move(*composed);
    EnableFieldsOfNew();
    name_->setText(ToQt(equilibrium_.Name));
    name_->setFocus();
    compose_->setEnabled(false);
}

void EditEquilibriumForm::EnableFieldsOfNew() {
    for (QWidget* control : std::initializer_list<QWidget*>{name_, logK_, reference_, addReference_, OkButton()})
        control->setEnabled(!equilibrium_.Composition.empty() && equilibrium_.Type == ChosenType());
}

void EditEquilibriumForm::AddLitRef() {
    const std::string text = AskLitRef(this);
    if (text.empty())
        return;
    tables_.LitRefs.push_back(text);
    reference_->addItem(ToQt(text));
    reference_->setCurrentIndex(reference_->count() - 1);
}

int EditEquilibriumForm::Store() {
    const EquilibriumEntry entry{name_->text().toStdString(), TypedWholeNumber(logK_->text()),
                                 reference_->currentIndex()};
    const Outcome<Equilibrium> checked = CheckEquilibrium(equilibrium_, entry);
    if (!checked) {
        ShowInputErrors(this, checked.Reason());
        return NoIndex;
    }
    return StoreEquilibrium(tables_, row_, *checked);
}

} // namespace

int ShowEditEquilibrium(QWidget* parent, ManagedTables& tables, int row) {
    return EditEquilibriumForm(parent, tables, row).Run();
}

} // namespace varnel
