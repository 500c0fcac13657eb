#include "common/drawing/notation_page.h"
#include "common/drawing/pie.h"
#include "common/drawing/pie_colours.h"
#include "tests/support/gui/ink.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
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

        const QRect ink = test::Ink(image, 128);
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
    const QRect message = test::Ink(Pie({{5, "a"}, {-1, "b"}}), 128);
    EXPECT_GT(message.width(), 200);
    EXPECT_LT(message.bottom(), 30);
}

TEST(Pie, KeepsALongLegendWithinItsArea) {
    QImage image = Blank(700, 500);
    const QRect area(50, 100, 500, 300);
    QPainter painter(&image);
    DrawPieGraph(painter, PieLayout::OnPaper(area, 5), std::vector<PieSlice>(40, {1, std::string(80, 'W')}), "Species");
    EXPECT_TRUE(area.contains(test::Ink(image, 128)));
}

/// A sheet that keeps what is drawn on it: each text with its box, and the bounds of every other shape.
class RecordingSheet : public QPaintDevice, private QPaintEngine {
public:
    struct Text {
        QString Content;
        QRectF Box;
    };

    RecordingSheet(QSize size, int dotsPerInch) : QPaintEngine(AllFeatures), size_(size), dotsPerInch_(dotsPerInch) {}

    QPaintEngine* paintEngine() const override { return const_cast<RecordingSheet*>(this); }

    std::vector<Text> Texts;
    std::vector<QRectF> Shapes;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return qRound(size_.width() * 25.4 / dotsPerInch_);
        case PdmHeightMM:
            return qRound(size_.height() * 25.4 / dotsPerInch_);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dotsPerInch_;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 1;
        }
    }

private:
    bool begin(QPaintDevice* /*device*/) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& changed) override {
        if ((changed.state() & DirtyTransform) != 0)
            transform_ = changed.transform();
    }
    void drawPath(const QPainterPath& path) override {
        if (!path.isEmpty())
            Shapes.push_back(transform_.map(path).boundingRect());
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode /*mode*/) override {
        Shapes.push_back(transform_.map(QPolygonF(QList<QPointF>(points, points + count))).boundingRect());
    }
    void drawPixmap(const QRectF& /*target*/, const QPixmap& /*pixmap*/, const QRectF& /*source*/) override {}
    void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
        const QRectF box(baseline.x(), baseline.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        Texts.push_back({item.text(), transform_.mapRect(box)});
    }

    QSize size_;
    int dotsPerInch_;
    QTransform transform_;
};

TEST(Pie, OnPaperShowsWholeNamesBesidePieAndKeepsBothBelowTheTitle) {
    // As a pie is printed at 254 dots per inch: a portrait page, and a large font between wide margins.
    const std::vector<PieSlice> slices{{6, "free Cu(II) 2+"}, {2, "Organic bound Cu(II)"}, {1, "FA-monodentates"},
                                       {1, "HA-tridentates"}, {1, "Cu(II)HCO3 +"},         {1, "Cu(II)(OH)2 (aq)"}};
    for (const auto& [areaWidth, points] : {std::pair{900, 10}, {600, 24}}) {
        SCOPED_TRACE(points);
        const QRectF area(100, 100, areaWidth, 0.6 * areaWidth);
        RecordingSheet sheet({1200, 1000}, 254);
        {
            QPainter painter(&sheet);
            QFont font("DejaVu Sans");
            font.setPointSizeF(points);
            painter.setFont(font);
            DrawPieGraph(painter, PieLayout::OnPaper(area, 10), slices, "Fractions");
        }
        ASSERT_EQ(sheet.Texts.size(), slices.size() + 1);
        const QRectF title = sheet.Texts.front().Box;
        EXPECT_EQ(sheet.Texts.front().Content, "Fractions");
        for (std::size_t i = 0; i < slices.size(); ++i)
            EXPECT_EQ(sheet.Texts[i + 1].Content.toStdString(), slices[i].Name);
        for (const auto& [content, box] : sheet.Texts)
            EXPECT_TRUE(area.contains(box)) << content.toStdString();
        for (const QRectF& shape : sheet.Shapes) {
            EXPECT_GE(shape.top(), title.bottom() - 1);
            EXPECT_TRUE(area.contains(shape));
        }
    }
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

/// CIE L*a*b* of an sRGB colour, under daylight (D65).
std::array<double, 3> Lab(const QColor& colour) {
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double r = linear(colour.redF());
    const double g = linear(colour.greenF());
    const double b = linear(colour.blueF());
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : t * 24389 / 3132 + 16.0 / 116; };
    const double x = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
    const double y = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
    const double z = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
    return {116 * y - 16, 500 * (x - y), 200 * (y - z)};
}

/// How different two colours look: 1 is about the least difference that an eye sees side by side (CIE 1976).
double Difference(const QColor& a, const QColor& b) {
    const std::array<double, 3> first = Lab(a);
    const std::array<double, 3> second = Lab(b);
    return std::hypot(first[0] - second[0], first[1] - second[1], first[2] - second[2]);
}

TEST(PieColours, StandOutFromTheBackgroundTheOutlinesAndTheNeighbouringSlices) {
    // Thresholds in units of the least difference that is seen side by side; the near-white that a pie of eight slices
    // used to get lay about 5 from white.
    const QColor backgrounds[]{Qt::white, QPalette().button().color()};
    for (int count = 1; count <= 64; ++count) {
        SCOPED_TRACE(count);
        const std::vector<QColor> colours = PieColours(count);
        ASSERT_EQ(std::ssize(colours), count);
        for (int i = 0; i < count; ++i) {
            for (const QColor& background : backgrounds)
                EXPECT_GT(Difference(colours[i], background), 15) << colours[i].name().toStdString();
            EXPECT_GT(Difference(colours[i], QColor(64, 64, 64)), 10) << colours[i].name().toStdString();
            // The last slice closes the pie beside the first.
            if (count > 1) {
                EXPECT_GT(Difference(colours[i], colours[(i + 1) % count]), 20) << i;
            }
        }
    }
    EXPECT_EQ(PieColours(13), PieColours(13));
}

} // namespace
} // namespace varnel
