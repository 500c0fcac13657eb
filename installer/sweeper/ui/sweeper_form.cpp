#include "installer/sweeper/ui/sweeper_form.h"

#include "common/forms/controls.h"
#include "common/forms/form.h"
#include "common/forms/list_view.h"
#include "common/forms/qt_text.h"

#include <QHeaderView>

#include <algorithm>

namespace varnel {
namespace {

class SweeperForm : public Form {
public:
    explicit SweeperForm(const UserFolderTree& tree)
        : Form("MAINFORM", "User files are found on this computer", nullptr), tree_(tree) {
        summary_->setObjectName("summary");
        list_->setObjectName("files");
        list_->ShowGridLines();
        list_->setTextElideMode(Qt::ElideMiddle);
        list_->header()->setStretchLastSection(false);
        list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);

        QPushButton* selectAll = MakeButton("Select all", [this] { TickAll(Qt::Checked); });
        setLayout(Column({summary_,
                          {list_, 1},
                          Row({selectAll, MakeButton("Deselect all", [this] { TickAll(Qt::Unchecked); }),
                               MakeButton("Delete selected", [this] { DeleteTicked(); }),
                               MakeButton("Continue without deleting", [this] { reject(); })})}));
        AllowMaximize();
        SetPreferredSize(800, 420);
        FillList();
        selectAll->setFocus();
    }

private:
    void FillList() {
        files_ = tree_.ListUserFiles();
        list_->clear();
        for (const SweptFile& file : files_) {
            QTreeWidgetItem* row =
                list_->AddRow({PathText(file.Location), file.IsOwn ? "(can safely be deleted)" : ""});
            row->setCheckState(0, Qt::Unchecked);
            row->setToolTip(0, "<nobr>" + row->text(0).toHtmlEscaped() + "</nobr>");
        }
        summary_->setText(Summary());
    }

    /// Once every file is gone, what was done, rather than a count of nothing left to decide about.
    QString Summary() const {
        if (!files_.empty() || deleted_ == 0)
            return QString("The following %1 files are still present. Please decide what to do with these files.")
                .arg(files_.size());
        const QString done = deleted_ == 1 ? QString("The file has been deleted")
                                           : QString("All %1 files have been deleted").arg(deleted_);
        const QString folder = PathText(tree_.Base());
        std::error_code ignored;
        if (!std::filesystem::exists(std::filesystem::symlink_status(tree_.Base(), ignored)))
            return done + QString(", and the folder %1 with %2.").arg(folder, deleted_ == 1 ? "it" : "them");
        return done + QString(". The folder %1 stays: it still holds what Sweeper leaves alone, such as links and "
                              "names that begin with a point.")
                          .arg(folder);
    }

    void TickAll(Qt::CheckState state) {
        for (int row = 0; row < list_->topLevelItemCount(); ++row)
            list_->topLevelItem(row)->setCheckState(0, state);
    }

    void DeleteTicked() {
        std::vector<SweptFile> ticked;
        for (int row = 0; row < list_->topLevelItemCount(); ++row)
            if (list_->topLevelItem(row)->checkState(0) == Qt::Checked)
                ticked.push_back(files_[row]);
        tree_.Delete(ticked);
        FillList();
        deleted_ += std::ranges::count_if(ticked, [this](const SweptFile& file) {
            return std::ranges::find(files_, file.Location, &SweptFile::Location) == files_.end();
        });
        summary_->setText(Summary());
    }

    const UserFolderTree& tree_;
    std::vector<SweptFile> files_; ///< one for each row
    std::size_t deleted_ = 0;      ///< by this window
    QLabel* summary_ = MakeWrappedLabel();
    ListView* list_ = new ListView({"Filename", "Remarks"});
};

} // namespace

void ShowSweeperForm(const UserFolderTree& tree) {
    SweeperForm(tree).RunModal();
}

} // namespace varnel
