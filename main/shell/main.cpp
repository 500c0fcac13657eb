#include "main/shell/ui/interactive_run.h"
#include "main/shell/ui/unattended_progress.h"
#include "main/shell/unattended_run.h"

#include <cstdlib>

int main(int argc, char** argv) {
    using namespace varnel;
    const CommandLine commandLine = ParseCommandLine({argv + std::min(argc, 1), argv + argc});
    const Folders folders = Folders::OfThisProgram();

    if (commandLine.IsUnattended()) {
        UnattendedProgress progress(commandLine.Mode, folders.ProgramFolder);
        return RunUnattended(commandLine, folders, progress) ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (!RequireDisplay("VARNEL2"))
        return EXIT_FAILURE;
    const Application application("VARNEL2", folders.ProgramFolder);
    return RunInteractive(commandLine, folders) ? EXIT_SUCCESS : EXIT_FAILURE;
}
