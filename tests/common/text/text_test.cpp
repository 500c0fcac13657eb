#include "common/text/field_reader.h"
#include "common/text/number_mask.h"
#include "common/text/number_text.h"
#include "common/text/strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace varnel {
namespace {

TEST(NumberText, CompactFormSwitchesToAnExponentAfterFifteenPlaces) {
    const std::pair<long double, const char*> cases[] = {
        {0, "0"},
        {0.5, ".5"},
        {-0.25, "-.25"},
        {1200, "1200"},
        {1.0001, "1.0001"},
        {1e-15L, ".000000000000001"},
        {1e-16L, "1E-16"},
        {1.23456789012345e-7L, "1.23456789012345E-7"},
        {1e14L, "100000000000000"},
        {1e15L, "1E+15"},
        {0.99999999999999999L, "1"},
        {-1.5e-4000L, "-1.5E-4000"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CompactNumber(value), text);
    EXPECT_EQ(SpacedNumber(11.2F, 7), " 11.2");
    EXPECT_EQ(NumberWithLeadingZero(-0.5), "-0.5");
}

TEST(NumberText, FifteenDigitsSurviveReadingAndWriting) {
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> exponent(-330, 60);
    for (int i = 0; i < 5000; ++i) {
        const std::string text = CompactNumber(std::pow(10.0L, exponent(random)));
        ASSERT_EQ(ReadNumber(text), std::strtold(text.c_str(), nullptr)) << text;
        ASSERT_EQ(CompactNumber(ReadNumber(text)), text);
    }
}

TEST(NumberText, RoundsAsExactPrintingDoes) {
    std::mt19937_64 random(2);
    std::uniform_real_distribution<double> exponent(-45, 30);
    for (int i = 0; i < 30000; ++i) {
        const int decimals = i % 15;
        const long double power = std::pow(10.0L, std::round(exponent(random)));
        const long double tie = power * (1 + 0.5L * std::pow(10.0L, -decimals));
        for (const long double value : {std::pow(10.0L, exponent(random)), std::nextafter(power, 0.0L), power, tie}) {
            std::array<char, 40> exact{};
            std::snprintf(exact.data(), exact.size(), "%.*Le", decimals, value);
            ASSERT_EQ(ReadNumber(CompactNumber(value, decimals + 1)), ReadNumber(exact.data())) << exact.data();
        }
    }
}

TEST(NumberText, ReadsTheLongestNumberAtTheStart) {
    const std::pair<const char*, long double> cases[] = {
        {" -2.5E-3 mol", -2.5e-3L},
        {"1,5", 1},
        {"11.2.3", 11.2L},
        {"+.5e1", 5},
        {"3E", 3},
        {"7.E+", 7},
        {"abc", 0},
        {"-", 0},
        {"nan", 0},
        {"1e-99999999999999", 0},
        {"0e99999", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ReadNumber(text), value) << text;
    EXPECT_TRUE(std::isinf(ReadNumber("1e99999")));
    EXPECT_EQ(ParseLocaleNumber("0,5", ","), 0.5);
    EXPECT_EQ(ParseLocaleNumber("1.234,5", ","), 1.234L);
    EXPECT_EQ(ParseLocaleNumber("0,5", "."), 0);
    EXPECT_EQ(ParseLocaleNumber("-0\u066B25", "\u066B"), -0.25); // the Arabic decimal separator, two bytes
    EXPECT_EQ(ParseWholeLocaleNumber("2\u066B5", "\u066B"), 2.5L);
    EXPECT_EQ(ParseLeadingLocaleNumber(" ,5 M", ","), 0.5L);
    EXPECT_FALSE(ParseLeadingLocaleNumber(",", ","));
    EXPECT_EQ(WithDecimalSign("-.25E-7", "\u066B"), "-\u066B25E-7");
    for (const auto& [separator, sign] : {std::pair{"", "."}, std::pair{",", ","}, std::pair{"\u066B.", "\u066B"}})
        EXPECT_EQ(DecimalSignOf(separator), sign);
    EXPECT_EQ(ParseLocaleNumber(" 1.5", DecimalSignOf("")), 1.5);
    EXPECT_EQ(ReadInteger("1e30"), std::numeric_limits<int>::max());

    EXPECT_EQ(ReadWholeNumber(" 1e3 "), 1000);
    for (const char* text : {"", ".", "1e", "1 2", "1e99999", "inf"})
        EXPECT_FALSE(ReadWholeNumber(text)) << text;
    for (const char* text : {"", " ", "abc", "nan", "inf", "-", ".", "E5", "(free activity)"})
        EXPECT_FALSE(StartsWithNumber(text)) << text;
    for (const char* text : {" 0 ", "-.5x", "1e99999", "7.E+"})
        EXPECT_TRUE(StartsWithNumber(text)) << text;
    for (const char* text : {"1,5", "1.5 mM", "5abc", "1e", "1 2", "-.5x"})
        EXPECT_TRUE(HasTextAfterNumber(text)) << text;
    for (const char* text : {" 1e3 \t", "7.", "1e99999", "abc", ""})
        EXPECT_FALSE(HasTextAfterNumber(text)) << text;
}

TEST(NumberMask, LaysOutScientificFixedAndPercentageForms) {
    EXPECT_EQ(FormatByMask(0.0001, "##.###^^^^^ M"), "1.000E-004 M");
    EXPECT_EQ(FormatByMask(-9.9996, ScientificMask(3)), "-1.000E+001");
    EXPECT_EQ(FormatByMask(0, ScientificMask(0)), "0E+000");
    EXPECT_EQ(FormatByMask(1.5e-7, ScientificMask(12)), "1.500000000000E-007");
    EXPECT_EQ(FormatByMask(12345.6784, "###.###"), "12345.678");
    EXPECT_EQ(FormatByMask(-0.0001, "###.###"), "0.000");
    EXPECT_EQ(FormatByMask(0.25, PercentageMask), "25.00%");
}

TEST(Strings, DecodesWindows1252AndCutsBetweenCharacters) {
    EXPECT_EQ(DecodeText("5 \xB5g \x80"), "5 µg €");
    EXPECT_EQ(DecodeText("\xEF\xBB\xBF"
                         "5 µg"),
              "5 µg");
    EXPECT_EQ(CutText("µµµ", 2), "µµ");
    EXPECT_EQ(GetChargeSuffix(-3) + GetChargeSuffix(1) + GetChargeSuffix(0), " 3- + (aq)");
}

TEST(FieldReader, DoesNotDependOnTheLineLayout) {
    for (const char* text : {"4 \"a, b\" -1.5\r\n", "4,\n\"a, b\" ,\r\n\r\n-1.5"}) {
        FieldReader reader(text, FieldReader::Blanks::Separate);
        EXPECT_EQ(reader.Integer(), 4);
        EXPECT_EQ(reader.Text(), "a, b");
        EXPECT_EQ(reader.Double(), -1.5);
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_THROW(reader.Number(), FormatError);
    }
    FieldReader unquoted("free Ca, 2 \r\n\r\n3", FieldReader::Blanks::BelongToField);
    EXPECT_EQ(unquoted.Text(), "free Ca");
    EXPECT_EQ(unquoted.Integer(), 2);
    EXPECT_EQ(unquoted.Text(), "");
    EXPECT_EQ(unquoted.Integer(), 3);
}

TEST(FieldReader, RefusesWhatIsNotThere) {
    const auto reader = [](const char* text) { return FieldReader(text, FieldReader::Blanks::Separate); };
    EXPECT_THROW(reader("\"open").Text(), FormatError);
    EXPECT_THROW(reader("12x").Number(), FormatError);
    EXPECT_THROW(reader("1e400").Double(), FormatError);
    EXPECT_THROW(reader("3e9").Integer(), FormatError);
}

} // namespace
} // namespace varnel
