#pragma once

#include "common/platform/files.h"

// The user's file associations, by the freedesktop.org standards: a MIME package says how the two file types are
// recognised, a desktop entry for each verb how the main program is started, and mimeapps.list which is the default.

namespace varnel {

enum class DocumentType { Input, Output };

/// What the suite's documents are associated with.
struct AssociationTarget {
    Path Program;
    Path InputIcon;  ///< an SVG file; the desktop shows a plain icon when it is not there
    Path OutputIcon; ///< likewise
};

/// Offers open and "Open and Run" for input files, open and print for output files. The choices of other programs
/// stay, behind ours.
Status RegisterAssociations(const AssociationTarget& target);
/// Takes away only what still is exactly as RegisterAssociations wrote it for this target.
Status RemoveAssociations(const AssociationTarget& target);

/// The program with which the desktop opens such a document: that of the default application which the desktop's
/// tools resolve, when its entry loads and the program exists. Empty otherwise.
Path DefaultOpenProgram(DocumentType type);

} // namespace varnel
