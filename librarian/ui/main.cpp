#include "common/forms/application.h"
#include "librarian/ui/librarian_form.h"

int main() {
    using namespace varnel;
    if (!RequireDisplay("Librarian"))
        return 1;
    const Folders folders = Folders::OfThisProgram();
    const Application application("Librarian", folders.ProgramFolder, "librarian");
    return ShowLibrarian(folders);
}
