#include "librarian/ui/partner_form.h"

#include "common/forms/message_box.h"
#include "common/forms/qt_text.h"
#include "librarian/composition.h"
#include "librarian/ui/component_list.h"
#include "librarian/ui/edit_form.h"

#include <QRadioButton>

namespace varnel {
namespace {

class PartnerForm : public Form {
public:
    PartnerForm(QWidget* parent, const ManagedTables& tables, EquilibriumType type);

    int Run() { return RunModal() == Accepted ? list_->Chosen() : NoIndex; }

private:
    QLayout* MakeKindChoice();
    void Offer(ComponentType kind);
    void ShowChoice();
    void Finish();

    const ManagedTables& tables_;
    EquilibriumType type_;
    ComponentList* list_ = new ComponentList(tables_);
    QLabel* coefficientLabel_ = MakeWrappedLabel();
    QLineEdit* coefficient_ = MakeNamedEdit("coefficient");
    QPushButton* ok_ = MakeButton("&OK", [this] { Finish(); });
};

PartnerForm::PartnerForm(QWidget* parent, const ManagedTables& tables, EquilibriumType type)
    : Form("FRMCORRESPCOMP", "Please select reduced species", parent), tables_(tables), type_(type) {
    SetHelpContext(2108);
    coefficient_->setText("1");
    coefficient_->setAlignment(Qt::AlignRight);
    ok_->setDefault(true);
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { ShowChoice(); });
    // Only after a click: the arrow keys must be able to go on through the list.
    connect(list_, &QListWidget::itemClicked, this, [this] {
        coefficient_->setFocus();
        coefficient_->selectAll();
    });

    auto* lines = new QVBoxLayout(this);
    if (type == EquilibriumType::RedoxCouple) {
        lines->addWidget(MakeLabel("Reduced species is a:"));
        lines->addLayout(MakeKindChoice());
    } else {
        setWindowTitle("Please select gas");
        lines->addWidget(MakeLabel("Please start by selecting the gas."));
        Offer(ComponentType::Gas);
    }
    QPushButton* cancel = MakeButton("Cancel", [this] { reject(); });
    lines->addLayout(Row({{list_, 3}, {Column({coefficientLabel_, coefficient_, Stretch{}, Row({ok_, cancel})}), 2}}));
    ShowChoice();
    SetPreferredSize(500, 330);
}

QLayout* PartnerForm::MakeKindChoice() {
    const auto button = [this](const QString& caption, ComponentType kind) {
        auto* radio = new QRadioButton(caption);
        connect(radio, &QRadioButton::clicked, this, [this, kind] { Offer(kind); });
        return radio;
    };
    QLayout* row = Row({button("cation", ComponentType::Cation), button("ligand", ComponentType::Ligand),
                        button("solid", ComponentType::RedoxSolid), Stretch{}});
    row->setSpacing(30);
    return row;
}

void PartnerForm::Offer(ComponentType kind) {
    list_->clear();
    list_->Offer(AvailablePartners(tables_, kind));
    ShowChoice();
}

void PartnerForm::ShowChoice() {
    const int chosen = list_->Chosen();
    const std::string whose = chosen == NoIndex ? "" : " for " + tables_.Components[chosen].KeyName();
    coefficientLabel_->setText(ToQt("Specify stoichiometric coefficient" + whose + ":"));
    for (QWidget* control : std::initializer_list<QWidget*>{coefficientLabel_, coefficient_, ok_})
        control->setEnabled(chosen != NoIndex);
}

void PartnerForm::Finish() {
    Status usable = CheckGasIsFree(tables_, StartComposition(tables_, type_, list_->Chosen()));
    if (TypedWholeNumber(coefficient_->text()) != 1)
        usable = Failure{"Varnel Atlas is currently not configured yet to handle stoichoimetric coefficients different "
                         "than 1 in this type of equilibrium. Please contact author!"};
    if (usable)
        accept();
    else
        ShowMessage(this, {MessageIcon::Warning, "Warning", usable.Reason()});
}

} // namespace

int AskPartner(QWidget* parent, const ManagedTables& tables, EquilibriumType type) {
    return PartnerForm(parent, tables, type).Run();
}

} // namespace varnel
