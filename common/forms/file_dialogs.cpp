#include "common/forms/file_dialogs.h"

#include "common/forms/qt_text.h"

#include <QFileDialog>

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

std::optional<Path> AskFile(QWidget* parent, const FileDialogTexts& texts, const Path& startFolder,
                            QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, ToQt(texts.Title), PathText(startFolder));
    dialog.setObjectName("FILEDIALOG");
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(NameFilters(texts.Filter));
    dialog.setDefaultSuffix(ToQt(texts.DefaultExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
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
