#include "common/forms/application.h"
#include "tests/support/fonts.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

#include <iostream>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const varnel::test::ScratchUser user;
    const varnel::test::ScopedVariable runtime("XDG_RUNTIME_DIR", user.Home());
    const varnel::test::ScopedVariable locale("LC_ALL", "C.UTF-8"); // a decimal point, whoever runs the tests
    const varnel::test::ScopedVariable platform("QT_QPA_PLATFORM", "offscreen");
    const varnel::test::ChosenFonts fonts; // whatever fonts are installed
    const varnel::Application application("Tests", varnel::test::BuiltProgramFolder());
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.startsWith("This plugin does not support")) // said for every window on the offscreen platform
            std::cerr << text.toStdString() << '\n';
    });
    return RUN_ALL_TESTS();
}
