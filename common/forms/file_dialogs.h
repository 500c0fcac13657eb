#pragma once

#include "common/platform/files.h"

#include <optional>

class QWidget;

namespace varnel {

struct FileDialogTexts {
    std::string Title;
    std::string Filter;           ///< descriptions and patterns in turn: "Input files (*.inp)|*.inp|All files|*.*"
    std::string DefaultExtension; ///< without its point; added to a name that has none
};

/// An existing file, or nothing after Cancel.
std::optional<Path> AskFileToOpen(QWidget* parent, const FileDialogTexts& texts, const Path& startFolder);
/// A file to write, or nothing after Cancel. The user has agreed to replace a file that exists.
std::optional<Path> AskFileToSave(QWidget* parent, const FileDialogTexts& texts, const Path& startFolder);

} // namespace varnel
