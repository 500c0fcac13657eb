#include "common/forms/application.h"
#include "options/options_form.h"

int main(int argc, char** argv) {
    using namespace varnel;
    if (!RequireDisplay("Options"))
        return 1;
    const Folders folders = Folders::OfThisProgram();
    const Application application("Options", folders.ProgramFolder);
    ShowOptionsForm(folders, argc > 1 ? argv[1] : "");
    return 0;
}
