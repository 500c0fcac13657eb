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

bool OpenAddress(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(ToQt(url)));
}

bool OpenWithDefaultProgram(const Path& fileOrFolder) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(PathText(fileOrFolder)));
}

} // namespace varnel
