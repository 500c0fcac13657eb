#include "main/shell/ui/help_commands.h"

#include "common/forms/controls.h"
#include "common/forms/form.h"
#include "common/forms/help_viewer.h"
#include "common/forms/qt_text.h"
#include "common/platform/version.h"

namespace varnel {

void ShowGettingStarted(QWidget* parent) {
    constexpr int gettingStartedContext = 500;
    ShowHelpContext(parent, gettingStartedContext);
}

void ShowAboutBox(QWidget* parent) {
    Form form("ABOUTFORM", "About Varnel Atlas", parent);
    QLabel* description = MakeWrappedLabel(
        "Calculates how the substances in a water divide over free ions, complexes, solids, gases, surfaces and "
        "organic matter.\n\n"
        "Written by the Varnel Atlas developers.\n\n"
        "Binding to organic matter follows Cabaniss & Shuman (1988) and Tipping's Models 5, 6 and 7. The sources of "
        "the constants are listed with the database. The windows are made with Qt.");
    description->setFixedWidth(400);
    QPushButton* ok = MakeButton("OK", [&] { form.accept(); });
    ok->setDefault(true);
    form.setLayout(Row({Column({MakePicture("varnel", 96), Stretch{}}),
                        Column({MakeHeading("Varnel Atlas, release " + ToQt(FormatProgramVersion())), description,
                                Row({Stretch{}, ok})})}));
    form.layout()->setContentsMargins(20, 20, 20, 14);
    form.layout()->setSpacing(16);
    form.layout()->setSizeConstraint(QLayout::SetFixedSize);
    form.RunModal();
}

} // namespace varnel
