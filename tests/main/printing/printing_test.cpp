#include "common/forms/application.h"
#include "common/forms/qt_text.h"
#include "common/platform/setting_keys.h"
#include "common/text/number_mask.h"
#include "common/text/strings.h"
#include "main/printing/page_writer.h"
#include "main/printing/print_dialog.h"
#include "main/printing/print_out.h"
#include "main/results/other_info.h"
#include "main/results/result_rows.h"
#include "tests/support/gui/ink.h"
#include "tests/support/gui/user.h"
#include "tests/support/results/example_result.h"
#include "tests/support/scratch.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <gmock/gmock.h>

namespace varnel {
namespace {

using namespace test;
using testing::HasSubstr;
using testing::Not;

class Printing : public testing::Test {
protected:
    PrintSource SourceOf(const char* water) const {
        PrintSource source = ReadPrintSource({}, ExampleResult(water));
        source.Settings.Printer = pdf_;
        return source;
    }

    /// The lines as they stand on the pages, with single blanks between their words.
    std::string PrintedText() const {
        const ProgramRun run = RunProgram("pdftotext", {"-raw", pdf_, "-"});
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
        return ToQt(run.Output).replace('\f', '\n').replace(QRegularExpression(" +"), " ").toStdString();
    }

    ScratchUser user_;
    Path pdf_ = user_.Home() / "print out at pH 7.5.pdf";
};

/// The rows of a component's details that were printed: each species with its concentration.
std::vector<std::string> PrintedDetails(const std::string& text, const ResultComponent& component) {
    const std::size_t start = text.find("Details of results", text.find("Results of " + component.DisplayName + "\n"));
    const std::size_t end = text.find('\n', text.find("\nTotal " + component.DisplayName + " ", start) + 1);
    const QRegularExpression row(R"(^(.+?) ?(-?\d\.\d{3}E[+-]\d{3}))", QRegularExpression::MultilineOption);
    std::vector<std::string> rows;
    for (const QRegularExpressionMatch& match : row.globalMatch(ToQt(text.substr(start, end - start))))
        rows.push_back((match.captured(1) + " " + match.captured(2)).toStdString());
    return rows;
}

/// Each row of the other information as a line, its cells trimmed and the empty ones left out. The first row of the
/// input data, the description, stands in the title block instead.
std::vector<std::string> ExpectedOtherInfo(const PrintSource& source) {
    std::vector<std::string> lines;
    const OtherInfoTable table = BuildOtherInfoTable(*source.Result, source.Options);
    for (std::size_t block = 0; block < table.size(); ++block)
        for (std::size_t row = block == InputBlock ? 1 : 0; row < table[block].Rows.size(); ++row) {
            std::vector<std::string> cells;
            for (const ResultCell& cell : table[block].Rows[row].Cells)
                if (const std::string_view text = Trim(cell.Text, " \""); !text.empty())
                    cells.emplace_back(text);
            if (!cells.empty())
                lines.push_back(Join(cells, " "));
        }
    return lines;
}

/// The lines after "Other information" that are rows of its tables, in the order of the pages.
std::vector<std::string> PrintedOtherInfo(const std::string& text, const std::vector<std::string>& expected) {
    std::vector<std::string> lines;
    // The lines point into this text, which must outlive the loop.
    const std::string otherInfo = text.substr(text.find("\nOther information\n"));
    for (const std::string_view line : SplitLines(otherInfo))
        if (std::ranges::find(expected, line) != expected.end())
            lines.emplace_back(line);
    return lines;
}

/// The rules of the grid around a printed word, which must stand in the table's first column: the lines that cross the
/// gap under the word from the page's left edge to its right, which are the table's vertical lines, and those that
/// cross the gap left of the word below it, which are the table's horizontal lines under the word's row.
struct Rules {
    int Vertical = 0;
    int HorizontalBelow = 0;
};

Rules RulesAround(const Path& pdf, const QString& word) {
    // Words with their boxes in points, page by page.
    const QString boxes = ToQt(RunProgram("pdftotext", {"-bbox", pdf, "-"}).Output);
    const QStringList pages = boxes.split("<page ");
    const QRegularExpression box(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="[\d.]+" yMax="([\d.]+)">)re" +
                                 QRegularExpression::escape(word) + "</word>");
    for (qsizetype page = 1; page < pages.size(); ++page) {
        const QRegularExpressionMatch found = box.match(pages[page]);
        if (!found.hasMatch())
            continue;
        constexpr int pixelsPerPoint = 4;
        const TemporaryFolder folder = *TemporaryFolder::Create();
        const Path picture = folder.Location() / "page";
        const std::string number = std::to_string(page);
        RunProgram("pdftoppm", {"-f", number, "-l", number, "-r", "288", "-gray", "-singlefile", pdf, picture});
        const QImage image(ToQt((folder.Location() / "page.pgm").string()));
        const auto dark = [&](int x, int y) { return image.valid(x, y) && qGray(image.pixel(x, y)) < 160; };
        // Two points into the cell's padding: left of the word, and under it.
        const int left = qRound((found.captured(1).toDouble() - 2) * pixelsPerPoint);
        const int under = qRound((found.captured(2).toDouble() + 2) * pixelsPerPoint);
        Rules rules;
        for (int x = 1; x < image.width(); ++x)
            rules.Vertical += dark(x, under) && !dark(x - 1, under) ? 1 : 0;
        // Down to where a row's height shows nothing.
        for (int y = under, blank = 0; y < image.height() && blank < 30 * pixelsPerPoint; ++y) {
            blank = dark(left, y) ? 0 : blank + 1;
            rules.HorizontalBelow += dark(left, y) && !dark(left, y - 1) ? 1 : 0;
        }
        return rules;
    }
    throw std::runtime_error("no word " + word.toStdString());
}

TEST_F(Printing, ATablePrintsWithoutColumnsOrEndRowsThatHoldNothing) {
    // The input data of pure water: two conditions in two columns of a block four wide, and the empty row that would
    // part them from the values given, of which there are none.
    PrintSource source = SourceOf("pure-water");
    source.Settings.TableStyle = TableStyle::Grid;
    ASSERT_TRUE(PrintOutput(source));
    const Rules rules = RulesAround(pdf_, "pH:");
    EXPECT_EQ(rules.Vertical, 3);
    EXPECT_EQ(rules.HorizontalBelow, 2);
}

/// The header row of a table in a component's results, the line under the table's heading.
std::string PrintedHeader(const std::string& text, const std::string& component, const std::string& table) {
    const std::size_t start = text.find(table + "\n", text.find("Results of " + component + "\n"));
    if (start == std::string::npos)
        return "no " + table + " of " + component;
    const std::size_t line = start + table.size() + 1;
    return text.substr(line, text.find('\n', line) - line);
}

TEST_F(Printing, AColumnWithoutAValueInAnyRowIsLeftOutOfTheTable) {
    PrintSource source = SourceOf("river");
    source.Options.OutpCutOff = 0.01; // leaves Na dissolved as its free ion only, with no constants to show
    ASSERT_TRUE(PrintOutput(source));
    const std::string text = PrintedText();
    const std::tuple<const char*, const char*, const char*> tables[] = {
        {"Na", "Summary of results", "Fraction Concentration Unit Percentage"},
        {"Na", "Details of results", "Species Concentration Unit Percentage Activity Unit"},
        // Percentages are given to the cations and the ligands, not to the protons.
        {"H", "Details of results",
         "Species Concentration Unit Activity Unit Intrinsic K Conditional K Literature reference"},
        {"Ca", "Details of results",
         "Species Concentration Unit Percentage Activity Unit Intrinsic K Conditional K Literature reference"},
    };
    for (const auto& [component, table, header] : tables)
        EXPECT_EQ(PrintedHeader(text, component, table), header) << component << ", " << table;
}

TEST_F(Printing, EveryRowOfEveryChosenComponentIsPrintedOnceAcrossThePages) {
    for (const auto& [water, orientation] :
         {std::pair{"sea", PageOrientation::Landscape}, {"river-model-7", PageOrientation::Portrait}}) {
        SCOPED_TRACE(water);
        PrintSource source = SourceOf(water);
        source.Options.OutpShowAll = true;
        source.Settings.Orientation = orientation;
        source.Settings.IncludeInPrint[1] = false; // Na
        int pages = 0;
        ASSERT_TRUE(PrintOutput(source, [&](int page) { pages = page; }));
        const std::string text = PrintedText();

        EXPECT_THAT(text, HasSubstr("Also included in calculation but not in output: Na."));
        EXPECT_THAT(text, Not(HasSubstr("Results of Na\n")));
        for (int i = 0; i < std::ssize(source.Result->Components); ++i) {
            const ResultComponent& component = source.Result->Components[i];
            if (!IsSelectable(component) || !source.Settings.IncludeInPrint[i])
                continue;
            std::vector<std::string> expected;
            for (const DetailRow& row : BuildDetailRows(*source.Result, i, source.Options))
                expected.push_back(row.Text + " " + FormatByMask(row.Conc, NumberMask(source.Options)));
            EXPECT_EQ(PrintedDetails(text, component), expected);
        }

        int breaksInTables = 0;
        for (int page = 2; page <= pages; ++page) {
            const std::string header = "\nPage " + std::to_string(page) + "\n";
            const bool goesOn = Contains(text, "(continued on page " + std::to_string(page) + ")");
            EXPECT_THAT(text, HasSubstr(header));
            EXPECT_EQ(Contains(text, header + "(continued from page " + std::to_string(page - 1) + ")"), goesOn);
            breaksInTables += goesOn ? 1 : 0;
        }
        EXPECT_GT(breaksInTables, 0);
        for (const char* part : {"Other information", "Ionic strength", "Saturation index", "total concentration"})
            EXPECT_THAT(text, HasSubstr(part));
        const std::vector<std::string> otherInfo = ExpectedOtherInfo(source);
        EXPECT_GT(otherInfo.size(), 20U);
        EXPECT_EQ(PrintedOtherInfo(text, otherInfo), otherInfo);
    }
}

TEST_F(Printing, TheTitleBlockTellsWhatIsLeftOut) {
    PrintSource source = SourceOf("digester-gas");
    source.Settings.PrintDetails = source.Settings.OtherInfo = source.Settings.InclGraphs = false;
    source.Options.OutpCutOff = 0;
    ASSERT_TRUE(PrintOutput(source));
    const std::string text = PrintedText();
    for (const char* line : {"gas controlled ligand(s): CO3", "Summary is printed, no details.",
                             "below 0.0% are not displayed.", "Additional info not printed.", "Gas controlled ligands"})
        EXPECT_THAT(text, HasSubstr(line));
    for (const char* heading : {"Details of results", "Graphic results", "Other information"})
        EXPECT_THAT(text, Not(HasSubstr(heading)));
}

TEST_F(Printing, ADescriptionWithLineBreaksPrintsAsItsLines) {
    PrintSource source = SourceOf("river");
    auto result = std::make_shared<ResultSet>(*source.Result);
    result->Input.Description = "Lake water\r\nsampled in May\nat 2 m";
    source.Result = result;
    ASSERT_TRUE(PrintOutput(source));
    EXPECT_THAT(PrintedText(), HasSubstr("Sample description: Lake water\nsampled in May\nat 2 m.\n"));
}

TEST_F(Printing, AFailureIsReportedAndLeavesTheEarlierFile) {
    const std::pair<std::function<void(PrintSettings&)>, const char*> cases[] = {
        {[](PrintSettings& s) { s.Printer = "no-such-printer"; }, "not known"},
        {[](PrintSettings& s) { s.Printer = "/no/such/folder/x.pdf"; }, "Could not write"},
        {[](PrintSettings& s) { s.FontSize = 300; }, "too little room"},
        {[](PrintSettings& s) {
             s.Margins = {10, 140, 10, 140};
         },
         "too little room"},
        {[](PrintSettings& s) {
             s.Margins = {92, 10, 92, 10}, s.FontSize = 4;
         },
         "too little room"},
    };
    WriteFile(pdf_, "earlier");
    for (const auto& [change, reason] : cases) {
        PrintSource source = SourceOf("river");
        change(source.Settings);
        EXPECT_THAT(PrintOutput(source).Reason(), HasSubstr(reason));
        EXPECT_EQ(ReadFile(pdf_), "earlier");
    }
}

TEST_F(Printing, StoredSettingsThatMakeNoSenseTakeTheDefaults) {
    const SettingValues stored(IniFile("[Output]\nFontSize=-3\nMargin1=900\nMargin2= 25\nMargin3=-1\nOrientation=7\n"
                                       "TableStyle=9\nOutputSumm=1 'details only\n"));
    const PrintSettings settings = ReadPrintSettings(stored, {});
    EXPECT_EQ(settings.FontSize, 10);
    EXPECT_EQ(settings.Margins, QMarginsF(10, 10, 25, 10));
    EXPECT_EQ(settings.Orientation, PageOrientation::Portrait);
    EXPECT_EQ(settings.TableStyle, TableStyle::Grid);
    EXPECT_TRUE(settings.PrintDetails && !settings.PrintSummary);
}

TEST(PrintSettings, WhenOutputIsNotRememberedOnlyTheChoiceOfComponentsIsRead) {
    const SharedResult result = ExampleResult("river");
    SettingValues stored(IniFile("[Options]\nRemember-Output= 0\n[Output]\nFont=Courier\nMargin1= 20\n"
                                 "OutputSumm=0 'summary only\nInclude Na= 0\n"));
    PrintSettings settings = ReadPrintSettings(stored, *result);
    EXPECT_EQ(settings.Font, "Arial");
    EXPECT_EQ(settings.Margins.left(), 10);
    EXPECT_TRUE(settings.PrintDetails);
    EXPECT_FALSE(settings.IncludeInPrint[1]); // Na
    EXPECT_TRUE(settings.IncludeInPrint[2]);

    const std::string before = stored.File().Text();
    settings.IncludeInPrint[1] = true;
    StorePrintSettings(stored, settings, *result);
    EXPECT_EQ(stored.File().Text(), before);
}

TEST(RunningText, BreaksAtABlankAfterAHyphenOrInsideALongWord) {
    const auto wrap = [](const char* text, double width) {
        const auto length = [](const QString& line) { return static_cast<double>(line.size()); };
        return WrapText(text, width, length).join('|').toStdString();
    };
    EXPECT_EQ(wrap("exact fit", 9), "exact fit");
    EXPECT_EQ(wrap("three words here", 11), "three words|here");
    EXPECT_EQ(wrap("a log-10-value", 11), "a log-10-|value");
    EXPECT_EQ(wrap("ethylenediamine", 6), "ethyle|nediam|ine");
    EXPECT_EQ(wrap("ab", 0.5), "a|b");
}

TEST_F(Printing, TheDialogPrintsAndRemembersWhatWasChosen) {
    const Settings settings(user_.UserFolders());
    OutputJobs jobs;
    std::vector<std::string> reasons;
    const auto report = [&](QWidget*, const FinishedJob& job) { reasons.push_back(job.Result.Reason()); };
    const PrintDialogContext context{ExampleResult("river"), settings, user_.Home(), jobs, {}, report};

    User user;
    user.Expect("PRINTOUTPUTFORM", [&](QWidget& form) {
        Click(form, "Choose the printer");
        EXPECT_EQ(Child<QLabel>(form, "paperSize").text(), "297 x 210 mm");
        Click(form, "A selection...");
        Click(form, "Select...");
        Click(form, "Summary only");
        Click(form, "Include graphs");
        Child<QComboBox>(form, "tableStyle").setCurrentIndex(3);
        QTest::keyClick(&Child<QScrollBar>(form, "rightMargin"), Qt::Key_End);
        Click(form, "Print");
        WaitUntil([&] { return !reasons.empty() && FindWindow("PLEASEWAITFORM") == nullptr; });
        Click(form, "Close");
    });
    user.Expect("PRINTERFORM", [](QWidget& form) {
        QTest::keyClick(&Child<QComboBox>(form, "printers"), Qt::Key_End); // to a file
        Click(form, "Landscape");
        Click(form, "OK");
    });
    user.ExpectFileDialog(Path(pdf_).replace_extension());
    user.Expect("SELECTCOMPONFORM", [](QWidget& form) {
        Click(form, "Unselect all");
        Child<QTreeWidget>(form, "cations").findItems("Ca", Qt::MatchExactly).at(0)->setCheckState(0, Qt::Checked);
        Click(form, "OK");
    });
    ShowPrintDialog(nullptr, context);

    ASSERT_THAT(reasons, testing::ElementsAre(""));
    EXPECT_THAT(PrintedText(), testing::AllOf(HasSubstr("cation(s): Ca.\n"), Not(HasSubstr("Graphic results"))));
    for (const char* line :
         {"OutputSumm=0 'summary only", "Include Na= 0", "Orientation= 2", "Margin2= 50", "TableStyle= 3"})
        EXPECT_THAT(ReadFile(settings.File()), HasSubstr(line));

    // While any print runs, another cannot be started.
    std::promise<Status> end;
    jobs.Start({.Kind = JobKind::Print, .Work = [ended = end.get_future().share()] { return ended.get(); }});
    user.Expect("PRINTOUTPUTFORM", [](QWidget& form) {
        EXPECT_TRUE(Button(form, "A selection...").isChecked() && Button(form, "Summary only").isChecked());
        EXPECT_FALSE(Button(form, "Print").isEnabled());
        Click(form, "Cancel");
    });
    ShowPrintDialog(nullptr, context);
    end.set_value({});
    jobs.WaitForAll();
}

TEST_F(Printing, EachMarginBarGrowsToTheRightAndDownwardsAndStaysWithinItsRange) {
    const Settings settings(user_.UserFolders());
    OutputJobs jobs;
    const PrintDialogContext context{ExampleResult("river"), settings, user_.Home(), jobs, {}, {}};
    // From the stored 10 mm, each key in turn; then from 45 and from 5 mm to the ends of the range.
    const std::vector<std::pair<Qt::Key, int>> steps{{Qt::Key_Right, 11}, {Qt::Key_Down, 12},     {Qt::Key_Left, 11},
                                                     {Qt::Key_Up, 10},    {Qt::Key_PageDown, 20}, {Qt::Key_PageUp, 10}};
    const std::vector<std::tuple<int, Qt::Key, int>> ends{
        {45, Qt::Key_PageDown, 50}, {50, Qt::Key_PageDown, 50}, {50, Qt::Key_Right, 50}, {5, Qt::Key_PageUp, 0}};

    User user;
    user.Expect("PRINTOUTPUTFORM", [&](QWidget& form) {
        for (const char* name : {"leftMargin", "rightMargin", "topMargin", "bottomMargin"}) {
            QScrollBar& bar = Child<QScrollBar>(form, name);
            const QList<QLabel*> labels = form.findChildren<QLabel*>();
            const QLabel& label = **std::ranges::find(labels, &bar, &QLabel::buddy);
            bar.setFocus();
            // Through the window, as the keyboard's keys go.
            for (const auto& [key, expected] : steps) {
                QTest::keyClick(form.windowHandle(), key);
                EXPECT_EQ(bar.value(), expected) << name << " " << QTest::toString(key);
                EXPECT_EQ(label.text().toStdString(), std::to_string(expected) + " mm");
            }
            for (const auto& [from, key, expected] : ends) {
                bar.setValue(from);
                QTest::keyClick(form.windowHandle(), key);
                EXPECT_EQ(bar.value(), expected) << name << " from " << from;
            }
        }
        Click(form, "Cancel");
    });
    ShowPrintDialog(nullptr, context);
}

TEST_F(Printing, TheDialogShowsItsSampleTextWholeInAnySizeOfFont) {
    const Settings settings(user_.UserFolders());
    OutputJobs jobs;
    const PrintDialogContext context{ExampleResult("river"), settings, user_.Home(), jobs, {}, {}};
    for (const double points : {10.0, 72.0, 300.0}) {
        SCOPED_TRACE(points);
        ASSERT_TRUE(settings.Update([&](SettingValues& values) { values.SetNumber(keys::FontSize, points); }));
        User user;
        user.Expect("PRINTOUTPUTFORM", [](QWidget& form) {
            QLabel& label = Child<QLabel>(form, "sample");
            const QRect shown = Ink(label.grab().toImage());
            // The text whole, in the same font: a text cut off at any side would be wider or taller for its size.
            const QFontMetrics metrics(label.font());
            QImage whole(metrics.horizontalAdvance(label.text()) + 20, metrics.height() + 20, QImage::Format_RGB32);
            whole.fill(Qt::white);
            QPainter(&whole).drawText(10, 10 + metrics.ascent(), label.text());
            const QRect expected = Ink(whole);
            ASSERT_GT(shown.height(), 5);
            EXPECT_NEAR(static_cast<double>(shown.width()) / shown.height(),
                        static_cast<double>(expected.width()) / expected.height(), 0.5);
            Click(form, "Cancel");
        });
        ShowPrintDialog(nullptr, context);
    }
}

TEST_F(Printing, TheFontDialogChangesTheSampleOnOkOnly) {
    const Settings settings(user_.UserFolders());
    OutputJobs jobs;
    const PrintDialogContext context{ExampleResult("river"), settings, user_.Home(), jobs, {}, {}};
    QFont chosen; // the sample's font, larger
    User user;
    user.Expect("PRINTOUTPUTFORM", [&](QWidget& form) {
        const QLabel& sample = Child<QLabel>(form, "sample");
        chosen = sample.font();
        chosen.setPointSizeF(chosen.pointSizeF() + 4);
        for (const char* button : {"OK", "Cancel"}) {
            Click(form, "Choose the font");
            EXPECT_EQ(sample.font().pointSizeF(), chosen.pointSizeF()) << button;
        }
        Click(form, "Cancel");
    });
    for (const char* button : {"OK", "Cancel"})
        user.Expect("FONTDIALOG", [&, button](QWidget& dialog) {
            // Cancel leaves what OK chose, though another font is shown.
            QFont shown = chosen;
            shown.setPointSizeF(button == std::string_view("OK") ? chosen.pointSizeF() : chosen.pointSizeF() + 8);
            dynamic_cast<QFontDialog&>(dialog).setCurrentFont(shown);
            Click(dialog, button);
        });
    ShowPrintDialog(nullptr, context);
}

TEST_F(Printing, TheDialogFitsASmallScreenWithItsButtonsInSightInAnySizeOfFont) {
    const Settings settings(user_.UserFolders());
    OutputJobs jobs;
    const PrintDialogContext context{ExampleResult("river"), settings, user_.Home(), jobs, {}, {}};
    // What a screen of 1024 x 600 leaves beside the window's frame and title bar.
    const QSize room(1008, 552);
    for (const double points : {10.0, 20.0, 72.0, 512.0}) {
        SCOPED_TRACE(points);
        ASSERT_TRUE(settings.Update([&](SettingValues& values) { values.SetNumber(keys::FontSize, points); }));
        User user;
        user.Expect("PRINTOUTPUTFORM", [&](QWidget& form) {
            EXPECT_LE(form.height(), room.height());
            form.resize(room);
            QApplication::processEvents();
            EXPECT_FALSE(form.findChild<QScrollArea*>()->verticalScrollBar()->isVisible());
            for (const QString caption : {"Print", "Cancel", "Help"}) {
                const QAbstractButton& button = Button(form, caption);
                EXPECT_TRUE(form.rect().contains(QRect(button.mapTo(&form, QPoint()), button.size())))
                    << caption.toStdString();
            }
            Click(form, "Cancel");
        });
        ShowPrintDialog(nullptr, context);
    }
}

} // namespace
} // namespace varnel
