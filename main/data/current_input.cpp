#include "main/data/current_input.h"

#include "common/text/strings.h"

namespace varnel {

Path UserDefaultsFile(const Folders& folders) {
    return FindFileIgnoringCase(folders.InputFolder, "defaults.inp");
}

std::string DescribeCurrentInput(const CurrentInput& current, const Folders& folders) {
    const std::string path = current.CurrentInputPath.string();
    std::string text = "Input file: " + path;
    if (path.empty())
        text = "Input data: program defaults";
    else if (EqualsIgnoringCase(path, UserDefaultsFile(folders).string()))
        text = "Input data: user defaults (" + path + ")";
    return text + (current.InputModified ? " (modified)." : ".");
}

} // namespace varnel
