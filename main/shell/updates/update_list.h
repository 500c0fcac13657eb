#pragma once

#include "common/platform/files.h"
#include "common/text/message.h"

#include <vector>

// availbl.txt, the maker's list of current files, has a line "<name>,<version or date>" for each file of the program
// folder. The name's extension decides how the installed file is compared with it.

namespace varnel {

/// A file that is offered in a newer form than the installed one, in the words of the update window.
struct UpdateFile {
    std::string FileName;
    std::string FileType;
    std::string Installed;
    std::string Available;

    bool operator==(const UpdateFile&) const = default;
};

struct UpdateComparison {
    std::vector<UpdateFile> NewerFiles; ///< in the order of the list; none when the comparison failed
    std::vector<Message> Problems;
};

/// Passes over lines that lack a field or whose name leads outside the program folder. It runs none of the files.
UpdateComparison CompareUpdateList(std::string_view listText, const Path& programFolder);

} // namespace varnel
