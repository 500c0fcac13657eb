#include "common/forms/application.h"
#include "common/platform/folders.h"
#include "installer/sweeper/ui/sweeper_form.h"

#include <algorithm>

int main() {
    using namespace varnel;
    const Folders folders = Folders::OfThisProgram();
    const UserFolderTree tree(folders.UserFolder);
    if (const std::vector<SweptFile> files = tree.ListUserFiles(); std::ranges::all_of(files, &SweptFile::IsOwn)) {
        tree.Delete(files);
        return 0;
    }

    if (!RequireDisplay("Sweeper"))
        return 1;
    const Application application("Sweeper", folders.ProgramFolder);
    ShowSweeperForm(tree);
    return 0;
}
