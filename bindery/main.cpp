#include "bindery/bindery.h"
#include "bindery/dat_files.h"
#include "common/platform/folders.h"

varnel::BuildResult CANBINDERYFILES(std::string& messages) {
    using namespace varnel;
    static constexpr char partOfThisLibrary = 0;
    const BuildReport report =
        BuildDatFiles(FolderOfLibraryHolding(&partOfThisLibrary), Folders::OfThisProgram().DataFolder);
    messages += report.Messages;
    return report.Result;
}
