#include "main/printing/select_components.h"

#include "common/forms/controls.h"
#include "common/forms/form.h"
#include "common/forms/list_view.h"
#include "common/forms/qt_text.h"
#include "main/printing/print_settings.h"

#include <map>

namespace varnel {

void SelectPrintComponents(QWidget* parent, const ResultSet& result, std::vector<bool>& includeInPrint) {
    Form form("SELECTCOMPONFORM", "Select cations and ligands", parent);
    auto* cations = new ListView({"Cations"});
    auto* ligands = new ListView({"Ligands"});
    cations->setObjectName("cations");
    ligands->setObjectName("ligands");

    std::map<std::size_t, QTreeWidgetItem*> rows;
    for (std::size_t i = 0; i < result.Components.size(); ++i) {
        const ResultComponent& component = result.Components[i];
        if (!IsSelectable(component))
            continue;
        rows[i] = (component.Type == ComponentType::Cation ? cations : ligands)->AddRow({ToQt(component.DisplayName)});
        rows[i]->setCheckState(0, includeInPrint[i] ? Qt::Checked : Qt::Unchecked);
    }

    const auto setAll = [&](Qt::CheckState state) {
        for (const auto& [component, row] : rows)
            row->setCheckState(0, state);
    };
    QPushButton* ok = MakeButton("&OK", [&] { form.accept(); });
    QPushButton* selectAll = MakeButton("Select all", [&] { setAll(Qt::Checked); });
    QPushButton* unselectAll = MakeButton("Unselect all", [&] { setAll(Qt::Unchecked); });
    form.setLayout(Column({{Row({cations, ligands}), 1}, Row({Stretch{}, ok, selectAll, unselectAll, Stretch{}})}));
    ok->setDefault(true);
    selectAll->setFocus();
    form.AllowMaximize();
    form.SetPreferredSize(620, 400);

    if (form.RunModal() == QDialog::Accepted)
        for (const auto& [component, row] : rows)
            includeInPrint[component] = row->checkState(0) == Qt::Checked;
}

} // namespace varnel
