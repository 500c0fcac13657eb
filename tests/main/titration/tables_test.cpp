#include "main/titration/export.h"
#include "main/titration/plot_axis.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

// Series, axes and exports: what needs no chemistry.

namespace varnel {
namespace {

using testing::DoubleEq;
using testing::HasSubstr;

TEST(Series, EndsAtTheFirstValueThatReachesTheFinalOne) {
    const std::vector<std::pair<Series, std::vector<double>>> cases{
        {{1, 2, true, 0.25}, {1, 1.25, 1.5, 1.75, 2}},
        {{0.125, 1, false, 2}, {0.125, 0.25, 0.5, 1}},
        {{1e-3, 1e-6, false, 0.1}, {1e-3, 1e-4, 1e-5, 1e-6}},
        {{0, 1, true, 0.4}, {0, 0.4, 0.8, 1.2}},
        {{0, 1e-9, true, 1}, {0, 1}},
        {{-0.3, 0.1, true, 0.1}, {-0.3, -0.2, -0.1, 0, 0.1}},
        {{5, 5, true, 0}, {5}},
        {{0, 0, false, 1}, {0}},
    };
    for (const auto& [series, expected] : cases) {
        EXPECT_TRUE(CheckSeries(series));
        std::vector<double> values(static_cast<std::size_t>(CountRuns(series)));
        for (int run = 0; run < std::ssize(values); ++run)
            values[run] = SeriesValue(series, run);
        EXPECT_THAT(values, testing::Pointwise(DoubleEq(), expected));
    }
}

TEST(Series, DoesNotStepBeyondAnEndThatItMissesOnlyByRounding) {
    for (int steps = 1; steps <= 300; ++steps) {
        for (const Series& series : {Series{1, 1 + steps / 10.0, true, 0.1}, Series{steps / 1e3, 0, true, -0.001}}) {
            ASSERT_EQ(CountRuns(series), steps + 1);
            ASSERT_EQ(SeriesValue(series, steps), series.FinalValue);
        }
    }
}

TEST(Series, ThatCannotReachItsEndIsRefused) {
    const std::vector<Series> cases{{0, 1, true, 0},   {0, 1, true, -0.1},    {1, 0, true, 0.1},  {1, 2, false, 1},
                                    {0, 1, false, 2},  {-4, -1, false, .5},   {1, 0, false, 0.5}, {1, 2, false, 0.5},
                                    {1, 2, false, -2}, {0, HUGE_VAL, true, 1}};
    for (const Series& series : cases)
        EXPECT_FALSE(CheckSeries(series)) << series.InitialValue << " to " << series.FinalValue;
}

AxisRange Fit(std::initializer_list<double> values, bool logarithmic) {
    ValueSpan span;
    for (const double value : values)
        span.Include(value);
    return RoundTitrAxisRange(span, logarithmic);
}

TEST(PlotAxis, HasRoundEndsThatItsLabelsStateExactly) {
    const std::vector<std::pair<AxisRange, const char*>> cases{
        {Fit({0, 0.7}, false), "0.0E+0 7.0E-1"},
        {Fit({-2.3e-5, 4.1e-5}, false), "-3.0E-5 5.0E-5"},
        {Fit({1040, 1060}, false), "1.0E+3 1.1E+3"},
        {Fit({-2e12}, false), "-2.1E+12 -1.9E+12"},
        {Fit({0}, false), "-1 +1"},
        {Fit({}, false), "? ?"},
        {Fit({-5, 0, 3e-12, 2e-3}, true), "-1.2E+1 -2.0E+0"},
        {Fit({1}, true), "-1 +1"},
        {Fit({-1, 0}, true), "? ?"},
    };
    for (const auto& [range, labels] : cases) {
        EXPECT_EQ(range.MinLabel + " " + range.MaxLabel, labels);
        if (range.MinLabel != "?") {
            EXPECT_DOUBLE_EQ(static_cast<double>(range.Min), std::stod(range.MinLabel));
            EXPECT_DOUBLE_EQ(static_cast<double>(range.Max), std::stod(range.MaxLabel));
        }
    }
}

TEST(PlotAxis, HoldsExtremeValuesAndLeavesOutWhatItCannotShow) {
    for (const bool logarithmic : {false, true})
        for (const auto& [low, high] : {std::pair(5e-324, 1.7e308), {1.0, 1 + 3e-16}, {5e-324, 5e-324}})
            for (const double value : {low, high})
                EXPECT_THAT(Fit({low, high}, logarithmic).Position(value),
                            testing::Optional(testing::DoubleNear(0.5, 0.5001)));
    EXPECT_EQ(Fit({1e-4, 1}, true).Position(0.01), 0.5);
    EXPECT_FALSE(Fit({1e-4, 1}, true).Position(0));
    EXPECT_FALSE(Fit({}, false).Position(1));
}

TitrResults SmallResults(TitrType type, std::vector<std::string> indepNames) {
    const std::size_t count = indepNames.size();
    return {type,
            std::move(indepNames),
            {"[free Ca 2+]", "fulvic acid's charge"},
            {{std::vector(count, 0.001), {1.5e-16, -0.25}},
             {std::vector(count, 20.0), {std::nullopt, 3}},
             {std::vector(count, 30.0), {std::nullopt, std::nullopt}}}};
}

TEST(TitrationExport, TextLeavesMissingValuesOutAndDoublesAQualifierInALabel) {
    EXPECT_EQ(FormatTitrText(SmallResults(TitrType::Single, {"pE"}), {"'", "\t"}),
              "'Number of independent variables: '\t 1 \r\n"
              "'pE'\t'[free Ca 2+]'\t'fulvic acid''s charge'\r\n"
              ".001\t1.5E-16\t-.25\r\n"
              "20\t\t3\r\n"
              "30\r\n");
}

TEST(TitrationExport, FirstLineCountsTheIndependentVariables) {
    const std::vector<std::tuple<TitrType, std::size_t, std::string>> cases{{TitrType::Single, 1, " 1 "},
                                                                            {TitrType::Double, 2, " 2 "},
                                                                            {TitrType::Replace, 2, "1 (2)"},
                                                                            {TitrType::ChemCorrect, 4, "1 (4)"},
                                                                            {TitrType::VolumeChange, 1, "1"}};
    for (const auto& [type, count, text] : cases)
        EXPECT_THAT(FormatTitrText(SmallResults(type, std::vector<std::string>(count, "x")), {"", " "}),
                    testing::StartsWith("Number of independent variables:  " + text + "\r\n"));
}

TEST(TitrationExport, WorkbookKeepsAValueUnderItsLabel) {
    const std::string xml = MakeTitrWorkbook(SmallResults(TitrType::Replace, {"a", "b"}), "An author").Xml();
    EXPECT_THAT(xml, HasSubstr("ss:Name=\"Titration\""));
    EXPECT_THAT(xml, HasSubstr("An author"));
    EXPECT_THAT(xml, HasSubstr("\"String\">1 (2)<"));
    EXPECT_THAT(xml, testing::ContainsRegex("ss:Index=\"4\"[^\n]*\"Number\">3<"));
}

TEST(TitrationExport, ProposesANumberThatNoneOfTheThreeFilesHas) {
    const test::ScratchUser user;
    test::WriteFile(user.Home() / "TITR000001.csv", "");
    test::WriteFile(user.Home() / "TITR000002.bmp", "");
    EXPECT_EQ(MakeTitrExportName(user.Home()), user.Home() / "TITR000003");
}

} // namespace
} // namespace varnel
