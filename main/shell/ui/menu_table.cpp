#include "main/shell/ui/menu_table.h"

#include "common/forms/help_viewer.h"
#include "common/forms/launch.h"
#include "main/db_view/database_browser.h"
#include "main/db_view/database_info.h"
#include "main/shell/ui/calculate_commands.h"
#include "main/shell/ui/help_commands.h"
#include "main/shell/ui/input_commands.h"
#include "main/shell/ui/manage_database.h"
#include "main/shell/ui/options_commands.h"
#include "main/shell/ui/output_commands.h"
#include "main/shell/ui/print_commands.h"

#include <QWidget>

namespace varnel {
namespace {

constexpr int InputMenuContext = 1002;
constexpr int OutputMenuContext = 1004;

const MenuItem Separator;

MenuItem Submenu(const char* text, const char* icon, std::vector<MenuItem> items, Condition enabled = nullptr) {
    return {.Text = text, .Icon = icon, .Enabled = enabled, .Items = std::move(items)};
}

/// The same command under another text and, on the toolbar, with another icon.
MenuItem Retitled(MenuItem item, const char* text, const char* icon = nullptr) {
    item.Text = text;
    item.Icon = icon != nullptr ? icon : item.Icon;
    return item;
}

Command OptionsAt(OptionsPage page) {
    return [page](QWidget* parent, Workspace& workspace) { LaunchOptionsUtility(parent, workspace.Folders, page); };
}

Command SaveOutputAs(JobKind format, AfterSaving after = AfterSaving::Confirm) {
    return [=](QWidget* parent, Workspace& workspace) { SaveOutput(parent, workspace, format, after); };
}

Command HelpAt(HelpPane pane) {
    return [pane](QWidget* parent, Workspace&) { ShowHelpPane(parent, pane); };
}

/// Opens one of the maker's addresses, and is grey without it.
template <std::string Vendor::*Address>
MenuItem Contact(const char* text, const char* icon, const char* help, const char* before = "",
                 const char* after = "") {
    return {text, icon, help,
            [=](QWidget*, Workspace& workspace) { OpenAddress(before + workspace.Vendor.*Address + after); },
            [](const Workspace& workspace) { return !(workspace.Vendor.*Address).empty(); }};
}

// The items that are offered in more than one place.
const MenuItem Exit{"E&xit\tCtrl+F4", "exit", "ends program", [](QWidget* window, Workspace&) { window->close(); }};
const MenuItem NewInput{"&Program defaults", "new", "resets input to program defaults", ApplyProgramDefaults};
const MenuItem OpenInput{"&Open input file...\tCtrl+O", "open", "reads input from existing input file",
                         ChooseAndOpenInputFile};
const MenuItem Edit{"&Edit input\tCtrl+I", "edit", "allows you to edit input (options and concentrations)",
                    EditCurrentInput};
const MenuItem Save{"&Save input\tCtrl+S", "save", "saves current input", SaveInput};
const MenuItem InputOptions{"&Input display", "options", "changes the way input is displayed during edit",
                            OptionsAt(OptionsPage::Input)};
const MenuItem Calculate{.Text = "&Calculate speciation\tF5",
                         .Icon = "start",
                         .Help = "calculates speciation for current input data",
                         .Run = CalculateCurrentInput,
                         .Calculates = true};
const MenuItem Titrate{.Text = "&Titration",
                       .Icon = "titration",
                       .Help = "simulates a titration",
                       .Run = TitrateCurrentInput,
                       .Calculates = true};
const MenuItem View{"&View output", "view", "view output of latest run", ViewOutput, HasResult};
const MenuItem SaveResult{"&Save output...", "save", "save current results in output file",
                          SaveOutputAs(JobKind::OutputFile), HasResult};
const MenuItem Print{"&Print output...\tCtrl+P", "print", "print current results", OfferPrinting, HasResult};
const MenuItem DisplayOptions{"&Output", "options", "changes the way output is displayed",
                              OptionsAt(OptionsPage::Output)};

std::vector<MenuItem> InputMenu() {
    return {
        Submenu("&New", "new",
                {NewInput,
                 {"&User defaults", "new", "resets input to user defaults (if present)", ApplyUserDefaults,
                  HasUserDefaults}}),
        Separator,
        OpenInput,
        {.Text = "Open &recent input file",
         .Help = "reads input from a recently used input file",
         .Recent = RecentMenu{&Workspace::RecentInputFiles, &Folders::InputFolder, OpenInputFile,
                              "reads input from this input file"}},
        Separator,
        Edit,
        Separator,
        Save,
        {"Save input &as...", "", "saves current input under different name or at different location", SaveInputAs},
        {"Save current input as &defaults", "", "saves current input to use as defaults in the future",
         SaveAsUserDefaults},
        Separator,
        Retitled(InputOptions, "Dis&play options..."),
    };
}

std::vector<MenuItem> ExportMenu() {
    return {
        {"Comma Separated File...", "csv", "save current results in Comma Separated File", SaveOutputAs(JobKind::Csv),
         HasResult},
        {"Comma Separated File (and open)...", "csv",
         "save current results in Comma Separated File (and open using default program)",
         SaveOutputAs(JobKind::Csv, AfterSaving::OpenFile), HasResult},
        Separator,
        {"XML-File...", "xml", "save current results in XML-File", SaveOutputAs(JobKind::Xml), HasResult},
        {"XML-File (and open)...", "xml", "save current results in XML-File (and open using default program)",
         SaveOutputAs(JobKind::Xml, AfterSaving::OpenFile), HasResult},
    };
}

std::vector<MenuItem> OutputMenu() {
    return {
        View,
        Separator,
        {"&Open output file...", "open", "open output file", ChooseAndOpenOutputFile},
        {.Text = "Open &recent output file",
         .Help = "reads output from a recently used output file",
         .Recent = RecentMenu{&Workspace::RecentOutputFiles, &Folders::OutputFolder, OpenOutputFile,
                              "reads output from this output file"}},
        SaveResult,
        Separator,
        Print,
        Separator,
        Submenu("&Export...", "", ExportMenu(), HasResult),
        Separator,
        Retitled(DisplayOptions, "&Options..."),
    };
}

std::vector<MenuItem> DatabaseMenu() {
    return {
        {"&View database", "view", "view the contents of the database",
         [](QWidget* parent, Workspace& workspace) { ViewDatabase(parent, workspace.Database); }},
        {"&Manage database...", "librarian", "manage the contents of the database", ManageDatabase},
        Separator,
        {"A&bout", "about", "view the status of the database",
         [](QWidget* parent, Workspace& workspace) { ShowDatabaseInfo(parent, workspace.Folders.DataFolder); }},
    };
}

std::vector<MenuItem> OptionsMenu() {
    return {
        InputOptions,
        DisplayOptions,
        {"&Remember", "options", "changes which settings are remembered across sessions",
         OptionsAt(OptionsPage::Remember)},
        {"&Updates", "earth", "changes update mode", OptionsAt(OptionsPage::Miscellaneous)},
        {"&Menu colors", "palette", "changes menu colors", OptionsAt(OptionsPage::MenuColors)},
        {"&File associations", "associations", "(un-)registers file associations",
         OptionsAt(OptionsPage::Miscellaneous)},
    };
}

std::vector<MenuItem> ContactMenu() {
    return {
        Contact<&Vendor::HomePage>("Homepage", "earth", "Varnel Atlas homepage (requires internet access)"),
        Contact<&Vendor::Mail>("Send email to author", "email", "send email to author",
                               "mailto:", "?subject=Information%20request"),
        Contact<&Vendor::SocialPage>("Social media page", "social",
                                     "jumps to the Varnel Atlas page on social media (requires internet access)"),
    };
}

std::vector<MenuItem> HelpMenu() {
    return {
        {"Getting &started", "getting-started", "info on how to get started",
         [](QWidget* parent, Workspace&) { ShowGettingStarted(parent); }},
        Separator,
        {"&Contents", "help-contents", "go to help file contents", HelpAt(HelpPane::Contents)},
        Separator,
        {"&Index", "help-index", "go to help file index", HelpAt(HelpPane::Index)},
        {"Searc&h...", "search", "free keyword search in help file", HelpAt(HelpPane::Search)},
        Separator,
        Submenu("Con&tact", "contact", ContactMenu()),
        Separator,
        {"A&bout", "about", "display information about the program",
         [](QWidget* parent, Workspace&) { ShowAboutBox(parent); }},
    };
}

} // namespace

std::vector<MenuItem> MainMenus() {
    return {
        {.Text = "&File", .Help = "ends program", .Items = {Exit}},
        {.Text = "&Input", .Help = "commands to handle input", .Items = InputMenu()},
        {.Text = "&Calculate", .Help = "commands for running calculations", .Items = {Calculate, Titrate}},
        {.Text = "&Output", .Help = "commands to handle output (most of them after first run)", .Items = OutputMenu()},
        {.Text = "&Database",
         .Help = "commands to view or change the contents of the database",
         .Items = DatabaseMenu()},
        {.Text = "O&ptions", .Help = "commands to change options", .Items = OptionsMenu()},
        {.Text = "&Help", .Help = "commands to get help", .Items = HelpMenu()},
    };
}

std::vector<ToolButton> ToolButtons() {
    return {
        {.Item = Retitled(Edit, "Edit input", "input"),
         .DropDown = {Retitled(NewInput, "New (program defaults)"), Retitled(OpenInput, "Open...\tCtrl+O"),
                      Retitled(Edit, "Edit\tCtrl+I"), Save},
         .DefaultItem = 2,
         .HelpContext = InputMenuContext},
        {Retitled(Calculate, "Calculate speciation")},
        {Retitled(Titrate, "Setup titration")},
        {.Item = Retitled(View, "View output", "output"),
         .DropDown = {View, SaveResult, Print},
         .HelpContext = OutputMenuContext},
        {Retitled(Exit, "Exit program")},
    };
}

} // namespace varnel
