#include "bindery/bindery.h"
#include "bindery/dat_files.h"
#include "common/platform/folders.h"

std::int16_t CANBINDERYFILES(std::string& messages) {
    using namespace varnel;
    static constexpr char partOfThisLibrary = 0;
    messages += BuildDatFiles(FolderOfLibraryHolding(&partOfThisLibrary), Folders::OfThisProgram().DataFolder);
    return messages.empty() ? -1 : 0;
}
