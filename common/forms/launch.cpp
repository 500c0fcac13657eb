#include "common/forms/launch.h"

#include "common/forms/application.h"
#include "common/forms/qt_text.h"
#include "common/platform/process.h"

#include <QDesktopServices>
#include <QUrl>

namespace varnel {

Outcome<int> RunProgramAndWait(const Path& program, const std::vector<std::string>& arguments) {
    auto child = ChildProcess::Start(program, arguments);
    if (!child)
        return child.Error();
    WaitUntil([&] { return child->Poll().has_value(); });
    return child->Wait();
}

Outcome<ProgramEnd> RunProgramAndCollectErrors(const Path& program, const std::vector<std::string>& arguments) {
    auto folder = TemporaryFolder::Create();
    if (!folder)
        return folder.Error();
    const Path errorFile = folder->Location() / "errors";
    auto child = ChildProcess::Start(program, arguments, errorFile);
    if (!child)
        return child.Error();
    WaitUntil([&] { return child->Poll().has_value(); });
    const auto errors = ReadFileBytes(errorFile);
    return ProgramEnd{.ExitCode = child->Wait(), .Errors = errors ? *errors : std::string()};
}

bool OpenAddress(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(ToQt(url)));
}

bool OpenWithDefaultProgram(const Path& fileOrFolder) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(PathText(fileOrFolder)));
}

} // namespace varnel
