#include "main/db_view/database_browser.h"

#include "common/drawing/notation_view.h"
#include "common/forms/controls.h"
#include "common/forms/icons.h"
#include "common/forms/message_box.h"
#include "common/forms/qt_text.h"
#include "main/db_view/browser_lists.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QSplitter>
#include <QTreeWidget>

namespace varnel {
namespace {

/// In the order of the combo box.
enum class ViewMode { PerComponent, PerType, PerReference };

/// Reports every line that the user picks with the mouse or the keys, also the one that is selected already.
class SpeciesList : public QListWidget {
public:
    explicit SpeciesList(std::function<void(int)> onPick) : onPick_(std::move(onPick)) {
        setObjectName("species");
        setUniformItemSizes(true);
        connect(this, &QListWidget::clicked, this, [this](const QModelIndex& line) { onPick_(line.row()); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int before = currentRow();
        QListWidget::keyPressEvent(event);
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (currentRow() >= 0 && (enter || currentRow() != before))
            onPick_(currentRow());
    }

private:
    std::function<void(int)> onPick_;
};

QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const std::string& text, int number) {
    auto* item = new QTreeWidgetItem(parent, {ToQt(text)});
    item->setData(0, Qt::UserRole, number);
    return item;
}

QWidget* Pane(QLayout* content) {
    auto* pane = new QWidget;
    content->setContentsMargins({});
    pane->setLayout(content);
    return pane;
}

class DatabaseViewForm : public Form {
public:
    DatabaseViewForm(QWidget* parent, const Database& database)
        : Form("FRMDATABASEVIEW", "View database", parent), database_(database) {
        setWindowIcon(Icon("view"));
        mode_->setObjectName("mode");
        mode_->addItems({"Per component", "Per type of equilibrium", "Per literature reference"});
        tree_->setObjectName("tree");
        tree_->setHeaderHidden(true);
        tree_->setTextElideMode(Qt::ElideMiddle); // a reference ends with its count

        auto* splitter = new QSplitter;
        splitter->addWidget(Pane(Column({MakeLabel("How to view:"), mode_, tree_})));
        splitter->addWidget(Pane(Column({MakeLabel("Click on a species to show equilibrium definition"), list_})));
        splitter->setChildrenCollapsible(false);
        splitter->setHandleWidth(10);
        splitter->setSizes({280, 420});
        setLayout(Column({splitter}));
        SetPreferredSize(730, 557);

        connect(mode_, &QComboBox::currentIndexChanged, this, [this] { OnViewModeChange(); });
        connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { OnDatabaseTreeSelect(); });
        FillTreeByComponent();
        tree_->setFocus();
    }

private:
    ViewMode Mode() const { return static_cast<ViewMode>(mode_->currentIndex()); }

    void OnViewModeChange() {
        {
            // The old items must not be reported under the new mode while they go.
            const QSignalBlocker quiet(tree_);
            tree_->clear();
        }
        tree_->setRootIsDecorated(Mode() == ViewMode::PerComponent);
        if (Mode() == ViewMode::PerComponent)
            FillTreeByComponent();
        else if (Mode() == ViewMode::PerType)
            FillTreeByEquilibriumType();
        else
            FillTreeByReference();
    }

    void FillTreeByComponent() {
        QTreeWidgetItem* cations = AddItem(tree_->invisibleRootItem(), "cations", NoIndex);
        QTreeWidgetItem* ligands = AddItem(tree_->invisibleRootItem(), "ligands", NoIndex);
        QTreeWidgetItem* others = AddItem(tree_->invisibleRootItem(), "other components", NoIndex);
        for (int index = 0; index < std::ssize(database_.Components); ++index) {
            const Component& component = database_.Components[index];
            if (component.Type == ComponentType::OrganicSite && !HasKnownModel(component.OrgModel))
                continue;
            QTreeWidgetItem* group = component.Type == ComponentType::Cation   ? cations
                                     : component.Type == ComponentType::Ligand ? ligands
                                                                               : others;
            AddItem(group, NameWithModel(component.Name, component.OrgModel), index);
        }
        cations->setExpanded(true);
        tree_->setCurrentItem(cations->child(0));
    }

    void FillTreeByEquilibriumType() {
        int type = static_cast<int>(EquilibriumType::Water);
        for (const char* name : {"water equilibrium", "complexes", "adsorption complexes", "redox couples",
                                 "gas solution equilibria", "saturation solids", "organic complexes"})
            AddItem(tree_->invisibleRootItem(), name, type++);
        tree_->setCurrentItem(tree_->topLevelItem(0));
    }

    void FillTreeByReference() {
        for (int reference = 0; reference < std::ssize(database_.LiteratureRefs); ++reference) {
            const auto count = std::ranges::count(database_.Equilibria, reference, &Equilibrium::Ref);
            const std::string text = database_.LiteratureRefs[reference] + " (" + std::to_string(count) + ")";
            AddItem(tree_->invisibleRootItem(), text, reference)
                ->setToolTip(0, Qt::convertFromPlainText(ToQt(text), Qt::WhiteSpaceNormal));
        }
        tree_->setCurrentItem(tree_->topLevelItem(0));
    }

    void OnDatabaseTreeSelect() {
        const QTreeWidgetItem* item = tree_->currentItem();
        const int number = item != nullptr ? item->data(0, Qt::UserRole).toInt() : NoIndex;
        if (number == NoIndex)
            return;
        if (Mode() == ViewMode::PerComponent)
            lines_ = ListComponentProperties(database_, number);
        else if (Mode() == ViewMode::PerType)
            lines_ = ListEquilibriaOfType(database_, static_cast<EquilibriumType>(number));
        else
            lines_ = ListEquilibriaOfReference(database_, number);

        QStringList texts;
        for (const BrowserLine& line : lines_)
            texts.append(ToQt(line.Text));
        list_->clear();
        list_->addItems(texts);
        list_->scrollToTop();
    }

    void OnSpeciesListClick(int line) {
        if (lines_[line].Equilibrium == NoIndex)
            return;
        const Equilibrium& equilibrium = database_.Equilibria[lines_[line].Equilibrium];
        if (IsHumicModel(equilibrium.Model))
            ShowMessage(this, {MessageIcon::Information, "Information about organic complexes",
                               "For information about the organic complexes of Model 5, 6 and 7, please read the "
                               "original papers."});
        else
            ShowDatabaseEquilibrium(equilibrium);
    }

    void ShowDatabaseEquilibrium(const Equilibrium& equilibrium) {
        const bool opening = definition_.isNull() || !definition_->isVisible();
        if (opening)
            definition_ = new NotationForm("FRMEQDEFVIEWDB", "Information about equilibrium reaction", this);
        definition_->SetPage(NotationPage()
                                 .AddDefinition(DescribeReaction(equilibrium, database_.Components, BrowserStyle))
                                 .AddConstant(equilibrium.LogK, database_.LiteratureText(equilibrium.Ref)));
        if (!opening)
            return;
        definition_->MoveBesideParent();
        definition_->ShowModelessInactive();
    }

    const Database& database_;
    BrowserLines lines_;
    QComboBox* mode_ = new QComboBox;
    QTreeWidget* tree_ = new QTreeWidget;
    SpeciesList* list_ = new SpeciesList([this](int line) { OnSpeciesListClick(line); });
    QPointer<NotationForm> definition_;
};

} // namespace

void ViewDatabase(QWidget* parent, const Database& database) {
    DatabaseViewForm(parent, database).RunModal();
}

} // namespace varnel
