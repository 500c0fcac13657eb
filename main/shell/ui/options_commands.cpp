#include "main/shell/ui/options_commands.h"

#include "common/forms/launch.h"
#include "common/forms/message_box.h"

namespace varnel {

void LaunchOptionsUtility(QWidget* parent, const Folders& folders, OptionsPage page) {
    std::vector<std::string> arguments;
    if (page != OptionsPage::Input)
        arguments.push_back("/" + std::to_string(static_cast<int>(page)));
    if (!RunProgramAndWait(FindFileIgnoringCase(folders.ProgramFolder, "Options"), arguments, parent))
        ShowError(parent, "Can not launch options utility now.");
}

} // namespace varnel
