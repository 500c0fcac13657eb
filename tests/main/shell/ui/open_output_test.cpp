#include "common/platform/setting_keys.h"
#include "main/results/output_file.h"
#include "main/shell/ui/interactive_run.h"
#include "main/shell/ui/main_window.h"
#include "tests/support/gui/user.h"
#include "tests/support/results/example_result.h"
#include "tests/support/scratch.h"

#include <QApplication>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace varnel::test {
namespace {

QStringList TreeTexts(QTreeWidget& tree) {
    QStringList names;
    for (QTreeWidgetItemIterator item(&tree); *item != nullptr; ++item)
        names << (*item)->text(0);
    return names;
}

TEST(StartUp, AnOutputFileNamedOnTheCommandLineOpensInTheOutputWindow) {
    const ScratchUser account;
    const Folders folders = account.UserFolders();
    ASSERT_TRUE(CreateUserFolders(folders));
    ASSERT_TRUE(Settings(folders).Update([](SettingValues& values) { values.SetNumber(keys::OfferGetStarted, 0); }));
    const SharedResult result = ExampleResult("digester-gas");
    const Path file = folders.OutputFolder / "Digester Gas.rsq2";
    WriteFile(file, OutputFileText(*result));

    bool shown = false;
    User user;
    user.Expect("OUTPUTFORM", [&](QWidget& form) {
        shown = true;
        EXPECT_EQ(TreeTexts(Child<QTreeWidget>(form, "tree")).join(';').toStdString(),
                  "cations;H;Na;ligands;Cl;gas controlled ligands;CO3;NH3;HS");
        EXPECT_EQ(Child<QTreeWidget>(form, "details").topLevelItem(0)->text(0).toStdString(), "free H +");
        EXPECT_FALSE(Child<QWidget>(form, "status").isVisible()) << "nothing to save for a file that was read";
        Click(form, "Return to menu");
        QTimer::singleShot(0, [] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* main = dynamic_cast<MainWindow*>(window))
                    main->close();
        });
    });
    EXPECT_TRUE(RunInteractive(ParseCommandLine({file.string()}), folders));
    EXPECT_TRUE(shown);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folders.OutputFolder), {}), 1);
}

} // namespace
} // namespace varnel::test
