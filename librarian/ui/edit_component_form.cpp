#include "librarian/ui/edit_component_form.h"

#include "common/forms/message_box.h"
#include "common/forms/qt_text.h"
#include "common/text/strings.h"
#include "librarian/editing.h"
#include "librarian/ui/edit_form.h"

namespace varnel {
namespace {

class EditComponentForm : public EditForm {
public:
    EditComponentForm(QWidget* parent, ManagedTables& tables, int row);

private:
    void AddTypeChoice();
    void AddShippedValues(const Component& shipped);
    ComponentEntry Entry() const;
    bool WantsToFollowSuggestions(const Component& component);
    int Store() override;

    ManagedTables& tables_;
    int row_;
    TypeList* type_ = nullptr; ///< for a new component
    QLineEdit* name_ = MakeNamedEdit("name");
    QLineEdit* charge_ = MakeNamedEdit("charge");
    QLineEdit* weight_ = MakeNamedEdit("weight");
    FieldGroup* nameGroup_ = new FieldGroup("Name:");
    FieldGroup* chargeGroup_ = new FieldGroup("Charge:");
    FieldGroup* weightGroup_ = new FieldGroup("Molecular weight:");
};

EditComponentForm::EditComponentForm(QWidget* parent, ManagedTables& tables, int row)
    : EditForm("FRMEDITCOMPON", "Edit component's properties", parent), tables_(tables), row_(row) {
    const bool isShipped = row != NoIndex && !tables.Components[row].IsAdded();
    nameGroup_->AddField("Enter name:", name_);
    chargeGroup_->AddField(isShipped ? "Charge:" : "Enter charge:", charge_);
    weightGroup_->AddField("Enter weight:", weight_);
    if (row == NoIndex) {
        SetHelpContext(2103);
        AddTypeChoice();
    } else {
        SetHelpContext(isShipped ? 2101 : 2102);
        const ManagedComponent& component = tables.Components[row];
        name_->setText(ToQt(DisplayName(component)));
        charge_->setText(SignedCharge(component.Current.Charge));
        weight_->setText(NumberAsShown(component.Current.MolWeight));
        if (isShipped)
            AddShippedValues(*component.Shipped);
    }
    for (FieldGroup* group : {nameGroup_, chargeGroup_, weightGroup_})
        AddGroup(group);
}

void EditComponentForm::AddTypeChoice() {
    type_ = new TypeList({"Cation", "Ligand", "Adsorption site", "Redox solid", "Gas"});
    type_->Next = name_;
    AddGroup(Group("Type of component:",
                   Column({MakeLabel("Please select the type of component:"), Row({type_, Stretch{}})})));
    const auto enable = [this] {
        for (QWidget* control : std::initializer_list<QWidget*>{name_, charge_, weight_, OkButton()})
            control->setEnabled(type_->currentIndex() >= 0);
    };
    connect(type_, &QComboBox::currentIndexChanged, this, enable);
    enable();
}

void EditComponentForm::AddShippedValues(const Component& shipped) {
    const bool isFixed = shipped.Type == ComponentType::OrganicSite;
    const QString weight = NumberAsShown(shipped.MolWeight);
    nameGroup_->AddText("Default name:", isFixed ? name_->text() + CanNotBeModified : ToQt(shipped.Name));
    nameGroup_->AddButtons(MakeRestoreButton(name_, ToQt(shipped.Name), isFixed));
    charge_->setReadOnly(true);
    chargeGroup_->AddText("Default charge:", charge_->text() + CanNotBeModified);
    weightGroup_->AddText("Default weight:", isFixed ? weight + " (not used)" : weight);
    weightGroup_->AddButtons(MakeRestoreButton(weight_, weight, isFixed));
    OkButton()->setDisabled(isFixed);
}

ComponentEntry EditComponentForm::Entry() const {
    ComponentEntry entry{.Name = name_->text().toStdString(),
                         .Charge = TypedWholeNumber(charge_->text()),
                         .MolWeight = TypedWholeNumber(weight_->text())};
    entry.Type =
        type_ != nullptr ? AddableComponentTypes.at(type_->currentIndex()) : tables_.Components[row_].Current.Type;
    // The weight of a gas is not used, so it need not be given.
    if (entry.Type == ComponentType::Gas && weight_->text().trimmed().isEmpty())
        entry.MolWeight = 0;
    return entry;
}

bool EditComponentForm::WantsToFollowSuggestions(const Component& component) {
    const std::vector<std::string> suggestions = SuggestionsFor(component);
    return !suggestions.empty() &&
           AskYesNo(this, {MessageIcon::Question, "Suggestion",
                           Join(suggestions, "\n") + "\nDo you want to return to change that?"});
}

int EditComponentForm::Store() {
    const Outcome<Component> component = CheckComponent(tables_, row_, Entry());
    if (!component) {
        ShowInputErrors(this, component.Reason());
        return NoIndex;
    }
    if (row_ == NoIndex && WantsToFollowSuggestions(*component))
        return NoIndex;
    return StoreComponent(tables_, row_, *component);
}

} // namespace

int ShowEditComponent(QWidget* parent, ManagedTables& tables, int row) {
    return EditComponentForm(parent, tables, row).Run();
}

} // namespace varnel
