#include "common/forms/file_dialogs.h"

#include "common/forms/form.h"
#include "common/forms/icons.h"
#include "common/forms/qt_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

#include <algorithm>

namespace varnel {
namespace {

QStringList NameFilters(const std::string& filter) {
    const QStringList parts = ToQt(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // "*.*" would hide the files whose names have no point.
        const QString patterns = parts[i + 1] == "*.*" ? "*" : QString(parts[i + 1]).replace(';', ' ');
        filters << parts[i].section('(', 0, 0).trimmed() + " (" + patterns + ")";
    }
    return filters;
}

/// Whether the user agrees to replace the file. Qt asks this too, but in a box that leaves room for its caption and
/// not for the window manager's buttons beside it, so that a long caption is cut.
bool MayReplace(QWidget* parent, const QString& file) {
    constexpr int iconSize = 40;
    QMessageBox box(parent);
    box.setObjectName("MESSAGEBOX");
    box.setWindowTitle(parent->windowTitle());
    box.setTextFormat(Qt::PlainText);
    box.setText(QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(file).fileName()));
    box.setIconPixmap(Icon("warning").pixmap(iconSize, iconSize));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);

    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    // The icon and the three buttons of a title bar, with their spacing.
    const int decoration = 8 * title.height();
    auto* grid = static_cast<QGridLayout*>(box.layout());
    grid->addItem(new QSpacerItem(title.horizontalAdvance(box.windowTitle()) + decoration, 0), grid->rowCount(), 0, 1,
                  grid->columnCount());
    return RunModalDialog(box) == QMessageBox::Yes;
}

/// Qt's own file dialog, wide enough for the names, sizes, types and dates of its list.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* parent, const QString& caption, const QString& folder) : QFileDialog(parent, caption, folder) {
        setObjectName("FILEDIALOG");
        setOption(DontConfirmOverwrite); // asked by accept()
        if (auto* list = findChild<QTreeView*>("treeView")) {
            for (const int column : {1, 2, 3})
                list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
            list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
            list->header()->setStretchLastSection(false);
        }
        const QSize room = screen()->availableSize();
        const int averageChar = fontMetrics().averageCharWidth();
        resize(std::min(room.width() * 9 / 10, 150 * averageChar),
               std::min(room.height() * 8 / 10, std::max(sizeHint().height(), 32 * fontMetrics().height())));
        // The places on the left keep their names whole.
        auto* places = findChild<QListView*>("sidebar");
        auto* splitter = findChild<QSplitter*>("splitter");
        if (places != nullptr && splitter != nullptr) {
            const int placesWidth = places->sizeHintForColumn(0) + 2 * places->frameWidth() + 2 * averageChar;
            splitter->setSizes({placesWidth, width() - placesWidth});
        }
    }

    void accept() override {
        const QStringList chosen = selectedFiles();
        const bool replaces = acceptMode() == AcceptSave && !chosen.isEmpty() && QFileInfo(chosen.front()).isFile();
        if (!replaces || MayReplace(this, chosen.front()))
            QFileDialog::accept();
    }

    void done(int result) override {
        // The completer lists the matching names in a popup window of its own, which holds the keyboard while it is
        // shown and is closed only when the dialog is deleted, after the dialog has written its history to disk. Till
        // then the keys would go to a list that is no longer used, and not to the window manager.
        for (QCompleter* completer : findChildren<QCompleter*>())
            if (completer->popup()->isVisible())
                completer->popup()->hide();
        QFileDialog::done(result);
    }
};

std::optional<Path> AskFile(QWidget* parent, const FileDialogTexts& texts, const Path& startFolder,
                            QFileDialog::AcceptMode mode) {
    FileDialog dialog(parent, ToQt(texts.Title), PathText(startFolder));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(NameFilters(texts.Filter));
    dialog.setDefaultSuffix(ToQt(texts.DefaultExtension));
    if (RunModalDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return ToPath(dialog.selectedFiles().front());
}

} // namespace

std::optional<Path> AskFileToOpen(QWidget* parent, const FileDialogTexts& texts, const Path& startFolder) {
    return AskFile(parent, texts, startFolder, QFileDialog::AcceptOpen);
}

std::optional<Path> AskFileToSave(QWidget* parent, const FileDialogTexts& texts, const Path& startFolder) {
    return AskFile(parent, texts, startFolder, QFileDialog::AcceptSave);
}

} // namespace varnel
