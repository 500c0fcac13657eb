#include "common/drawing/notation_page.h"
#include "common/drawing/pie.h"
#include "common/drawing/pie_colours.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace varnel {
namespace {

/// Subscripts as _(), superscripts as ^() and italics between stars.
std::string Marked(const Notation& notation) {
    std::string text;
    for (const auto& [style, run] : notation.Spans())
        text += style == SpanStyle::Subscript     ? "_(" + run + ")"
                : style == SpanStyle::Superscript ? "^(" + run + ")"
                : style == SpanStyle::Italic      ? "*" + run + "*"
                                                  : run;
    return text;
}

TEST(Notation, SetsDigitsChargesAndPhases) {
    EXPECT_EQ(Marked(Notation().PrintFormula("C10H2O").PrintCharge(-2)), "C_(10)H_(2)O^( 2-)");
    EXPECT_EQ(Marked(Notation().PrintFormula("Mg2O7.5.x.").PrintCharge(0)), "Mg_(2)O_(7.5).x.* (aq)*");
    EXPECT_EQ(Marked(Notation().PrintFormulaWithPhase("CO2(g)")), "CO_(2)*(g)*");
    EXPECT_EQ(Marked(Notation().PrintFormulaWithPhase("α(s)2")), "α(s)_(2)");
}

enum Index { H, Cu, E, CO3, Site, Metal, Gas, L2, OddGas };
const std::vector<Component> Components{
    {ComponentType::Cation, {}, "H", 1},           {ComponentType::Cation, {}, "Cu", 2},
    {ComponentType::Electron, {}, "e", -1},        {ComponentType::Ligand, {}, "CO3", -2},
    {ComponentType::AdsorptionSite, {}, "SOH", 0}, {ComponentType::RedoxSolid, {}, "Cu(s)", 0},
    {ComponentType::Gas, {}, "CO2(g)", 0},         {ComponentType::OrganicSite, OrganicModel::CabanissShuman, "L2", 0},
    {ComponentType::Gas, {}, "radon", 0}};

TEST(Reaction, IsWrittenWithItsDefinitionOfK) {
    using enum EquilibriumType;
    const Equilibrium solid{Solid, "CuCO3 (s)", 0, {{Cu, 1}, {CO3, 1}}};
    const Equilibrium organic{Organic, "Cu-L2", 1, {{H, -1}, {Cu, 1}, {L2, 1}}};
    const struct {
        Equilibrium Record;
        ReactionStyle Style;
        std::string Line, Numerator, Denominator;
    } cases[]{
        {{Complex, "Cu(OH)2", 0, {{H, -2}, {Cu, 1}}},
         LibrarianStyle,
         "Cu^( 2+)  ⇆  Cu(OH)_(2)* (aq)*  +  2 H^( +)",
         "{ Cu(OH)_(2)* (aq)* }  x  { H^( +) }^(2)",
         "{ Cu^( 2+) }"},
        {{Adsorption, "SOCu", 1, {{H, -1}, {Cu, 1}, {Site, 1}}},
         BrowserStyle,
         "Cu^( 2+)  +  SOH  ⇆  SOCu^( +)  +  H^( +)",
         "SOCu^( +)  x  { H^( +) }",
         "{ Cu^( 2+) }  x  { SOH }"},
        {{.Type = RedoxCouple, .Composition = {{Cu, 2}, {E, 4}}, .PartnerComponent = Metal, .StoichCf = 2},
         LibrarianStyle,
         "2 Cu^( 2+)  +  4 e^( -)  ⇆  2 Cu *(s)*",
         "{ Cu *(s)* }^(2)",
         "{ Cu^( 2+) }^(2)  x  { e^( -) }^(4)"},
        {{.Type = GasSolution, .Composition = {{H, 2}, {CO3, 1}}, .PartnerComponent = Gas},
         ResultStyle,
         "2 H^( +)  +  CO_(3)^( 2-)  ⇆  CO_(2)*(g)*",
         "partial pressure of CO_(2)*(g)*",
         "{ H^( +) }^(2)  x  { CO_(3)^( 2-) }"},
        {solid, BrowserStyle, "Cu^( 2+)  +  CO_(3)^( 2-)  ⇆  CuCO_(3) *(s)*", "CuCO_(3) *(s)*",
         "{ Cu^( 2+) }  x  { CO_(3)^( 2-) }"},
        {solid, ResultStyle, "Cu^( 2+)  +  CO_(3)^( 2-)  ⇆  CuCO_(3) *(s)*", "1", "{ Cu^( 2+) }  x  { CO_(3)^( 2-) }"},
        {organic, BrowserStyle, "Cu^( 2+)  +  L2* (aq)*  ⇆  Cu-L2^( +)  +  H^( +)", "Cu-L2^( +)  x  { H^( +) }",
         "{ Cu^( 2+) }  x  { L2 }"},
        {organic, ResultStyle, "Cu^( 2+)  +  L2  ⇆  Cu-L2  +  H^( +)", "[Cu-L2]  x  { H^( +) }",
         "{ Cu^( 2+) }  x  [L2]"},
        // Gases as reactants, one of them without its mark, and terms that name no component.
        {{Complex, "X", -1, {{NoIndex, 1}, {Metal, 1}, {Gas, 2}, {OddGas, 1}, {99, 1}}},
         ResultStyle,
         "Cu*(s)*  +  2 CO_(2)*(g)*  +  radon  ⇆  X^( -)",
         "{ X^( -) }",
         "Cu*(s)*  x  { CO_(2)*(g)* }^(2)  x  { radon }"},
    };
    for (const auto& each : cases) {
        const Reaction reaction = DescribeReaction(each.Record, Components, each.Style);
        EXPECT_EQ(Marked(PrintReaction(reaction)), each.Line);
        EXPECT_EQ(Marked(PrintReactionSide(reaction)), each.Numerator);
        EXPECT_EQ(Marked(PrintKDefinition(reaction)), each.Denominator);
    }
}

QImage Blank(int width, int height, int dotsPerInch = 96) {
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    image.fill(Qt::white);
    return image;
}

QRect Ink(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST(NotationPage, DrawsWithinWhatItMeasuresOnScreenAndPaper) {
    const Reaction reaction =
        DescribeReaction({EquilibriumType::Complex, "Cu3(OH)4", 2, {{H, -4}, {Cu, 3}}}, Components, LibrarianStyle);
    const auto page = NotationPage().AddDefinition(reaction).AddConstant(-20.8, std::string(150, 'm') + " (1988)");
    for (const int dotsPerInch : {96, 300}) {
        QImage image = Blank(8 * dotsPerInch, 8 * dotsPerInch, dotsPerInch);
        const NotationPainter notation(QFont("DejaVu Sans", 10), image);
        const double width = page.NeededWidth(notation);
        QPainter painter(&image);
        page.Draw(painter, notation, width);

        const QRect ink = Ink(image);
        const double margin = notation.TextHeight();
        EXPECT_NEAR(margin, dotsPerInch / 6.0, dotsPerInch / 40.0);
        EXPECT_NEAR(ink.right(), width - margin, margin / 2) << "the reference wraps";
        EXPECT_NEAR(ink.bottom(), page.Height(notation, width) - margin, margin / 2);
        EXPECT_GT(page.Height(notation, width), page.Height(notation, 10 * width) + 3 * margin);
    }
}

QImage Pie(const std::vector<PieSlice>& slices) {
    QImage image = Blank(500, 300);
    QPainter painter(&image);
    DrawPieGraph(painter, PieLayout::OnScreen(image.rect()), slices);
    return image;
}

/// The parts of the pie's top face that each colour covers, largest first, leaving out outlines.
std::vector<double> Shares(const QImage& pie) {
    std::map<QRgb, double> pixels;
    double all = 0;
    for (int y = -90; y <= 90; ++y)
        for (int x = -140; x <= 140; ++x)
            if (std::hypot(x / 140.0, y / 90.0) < 1) {
                ++pixels[pie.pixel(170 + x, 138 + y)];
                ++all;
            }
    std::vector<double> shares;
    for (const auto& [colour, count] : pixels)
        if (count > 0.02 * all)
            shares.push_back(count / all);
    std::ranges::sort(shares, std::greater());
    return shares;
}

TEST(Pie, GivesEachSliceItsShare) {
    // Values this small would be 0 in single precision. The second slice is barely wide enough to show.
    const std::vector<double> shares =
        Shares(Pie({{6e-60, "a"}, {1.1e-62, "b"}, {1e-70, "c"}, {3e-60, "d"}, {1e-60, "e"}}));
    ASSERT_EQ(shares.size(), 3U);
    EXPECT_NEAR(shares[0], 0.6, 0.02);
    EXPECT_NEAR(shares[1], 0.3, 0.02);
    EXPECT_NEAR(shares[2], 0.1, 0.02);
    EXPECT_EQ(Pie({{1, "all"}, {1e-9, "trace"}}).copy(330, 0, 170, 300), Pie({{1, "all"}}).copy(330, 0, 170, 300));
}

TEST(Pie, DrawsNothingWithoutATotalAndOnlyAMessageForNegativeValues) {
    EXPECT_EQ(Pie({}), Blank(500, 300));
    EXPECT_EQ(Pie({{0, "a"}, {0, "b"}}), Blank(500, 300));
    EXPECT_EQ(Pie({{NAN, "a"}, {1, "b"}}), Blank(500, 300));
    const QRect message = Ink(Pie({{5, "a"}, {-1, "b"}}));
    EXPECT_GT(message.width(), 200);
    EXPECT_LT(message.bottom(), 30);
}

TEST(Pie, KeepsALongLegendWithinItsArea) {
    QImage image = Blank(700, 500);
    const QRect area(50, 100, 500, 300);
    QPainter painter(&image);
    DrawPieGraph(painter, PieLayout::OnPaper(area, 5), std::vector<PieSlice>(40, {1, std::string(80, 'W')}), "Species");
    EXPECT_TRUE(area.contains(Ink(image)));
}

TEST(PieColours, DifferAndStayTheSame) {
    for (const int count : {0, 1, 8, 9, 4096}) {
        std::set<QRgb> different;
        for (const QColor& colour : MakeDistinctColours(count))
            different.insert(colour.rgb());
        EXPECT_EQ(std::ssize(different), count);
        EXPECT_EQ(MakeDistinctColours(count), MakeDistinctColours(count));
    }
    EXPECT_EQ(MakeDistinctColours(5000).size(), 5000U);
    EXPECT_EQ(DarkenColour({255, 128, 33}), QColor(204, 102, 26));
}

} // namespace
} // namespace varnel
