#include "common/drawing/pie_colours.h"

#include "common/text/number_text.h"

#include <QDate>
#include <QRandomGenerator>
#include <QVector3D>

#include <algorithm>
#include <array>
#include <climits>

namespace varnel {
namespace {

std::vector<QRgb> ColourGrid(int count) {
    constexpr int lightest = 254;
    constexpr int darkest = 32;
    constexpr int mostLevels = 16;
    int levels = 2;
    while (levels < mostLevels && levels * levels * levels < count)
        ++levels;
    const int step = NearestInteger(static_cast<double>(lightest - darkest) / (levels - 1) - 1);

    std::vector<QRgb> grid;
    for (int red = 0; red < levels; ++red)
        for (int green = 0; green < levels; ++green)
            for (int blue = 0; blue < levels; ++blue)
                grid.push_back(qRgb(lightest - red * step, lightest - green * step, lightest - blue * step));
    return grid;
}

/// Pure screen colours glare over a large area and print badly. Each corner of the RGB cube has a calmer stand-in here,
/// and a colour becomes their mixture by its nearness to each corner.
QColor Soften(const QColor& colour) {
    // Black, blue, green, cyan, red, magenta, yellow and white: bit 2 of the index is red and bit 0 is blue.
    constexpr std::array<QRgb, 8> corners{0x44444C, 0x3C7CC4, 0x5CB060, 0x84D4DC,
                                          0xE45840, 0xB878C8, 0xFCCC50, 0xF8F4EC};
    QVector3D mixture;
    for (unsigned corner = 0; corner < corners.size(); ++corner) {
        const auto nearness = [&](unsigned bit, float level) { return (corner & bit) != 0 ? level : 1 - level; };
        const QColor standIn(corners[corner]);
        mixture += nearness(4, colour.redF()) * nearness(2, colour.greenF()) * nearness(1, colour.blueF()) *
                   QVector3D(standIn.redF(), standIn.greenF(), standIn.blueF());
    }
    return QColor::fromRgbF(mixture.x(), mixture.y(), mixture.z());
}

/// Keeps the hue and the saturation, but brings the lightness within bounds: below them a slice merges with the black
/// outlines, above them with the window's face or the paper, which are lighter still.
QColor WithinLightness(const QColor& colour) {
    constexpr float darkest = 0.36F;
    constexpr float lightest = 0.72F;
    float hue = 0;
    float saturation = 0;
    float lightness = 0;
    colour.getHslF(&hue, &saturation, &lightness);
    return QColor::fromHslF(hue, saturation, std::clamp(lightness, darkest, lightest)).toRgb();
}

int SquaredDistance(QRgb a, QRgb b) {
    const auto square = [](int difference) { return difference * difference; };
    return square(qRed(a) - qRed(b)) + square(qGreen(a) - qGreen(b)) + square(qBlue(a) - qBlue(b));
}

/// The colour grid in the order of this month.
std::vector<QRgb> ShuffledGrid(int count) {
    std::vector<QRgb> grid = ColourGrid(count);
    std::ranges::shuffle(grid, QRandomGenerator(QDate::currentDate().month()));
    return grid;
}

/// So many of the colours as they will be seen, each the one farthest from all before it, so that a legend's entries
/// and neighbouring slices can be told apart. White, grey and black vanish against paper and outlines, so the seen
/// colours of the grid's greys are the last resort.
std::vector<QColor> PickApart(const std::vector<QRgb>& grid, const std::vector<QRgb>& seen, int count) {
    std::vector<int> distances(grid.size());
    std::ranges::transform(grid, distances.begin(), [](QRgb colour) { return qIsGray(colour) ? 1 : INT_MAX; });
    std::vector<QColor> colours;
    while (std::ssize(colours) < count) {
        const QRgb next = seen[std::ranges::max_element(distances) - distances.begin()];
        colours.emplace_back(next);
        for (std::size_t index = 0; index < seen.size(); ++index)
            distances[index] = std::min(distances[index], SquaredDistance(seen[index], next));
    }
    return colours;
}

/// Reorders the colours so that each differs from both of its neighbours in a ring, where the last slice of a pie meets
/// the first. Colours picked late may be near one picked early, and must not end up side by side. A swap is kept when
/// it makes the least difference that it touches greater.
void ArrangeApart(std::vector<QColor>& colours) {
    constexpr std::size_t mostArranged = 256; // beyond which the slices are too thin to tell apart anyway
    const std::size_t count = colours.size();
    if (count < 4 || count > mostArranged)
        return;
    const auto distance = [&](std::size_t a, std::size_t b) {
        return SquaredDistance(colours[a % count].rgb(), colours[b % count].rgb());
    };
    // Of the four pairs of neighbours that swapping the colours at i and j changes, the least different.
    const auto leastAround = [&](std::size_t i, std::size_t j) {
        return std::min(
            {distance(i + count - 1, i), distance(i, i + 1), distance(j + count - 1, j), distance(j, j + 1)});
    };
    constexpr int mostPasses = 8;
    for (int pass = 0; pass < mostPasses; ++pass) {
        bool improved = false;
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t j = i + 2; j < count; ++j) {
                if (i == 0 && j == count - 1)
                    continue; // neighbours across the ring's joint
                const int before = leastAround(i, j);
                std::swap(colours[i], colours[j]);
                if (leastAround(i, j) > before)
                    improved = true;
                else
                    std::swap(colours[i], colours[j]);
            }
        if (!improved)
            break;
    }
}

} // namespace

std::vector<QColor> MakeDistinctColours(int count) {
    const std::vector<QRgb> grid = ShuffledGrid(count);
    return PickApart(grid, grid, count);
}

std::vector<QColor> PieColours(int count) {
    const std::vector<QRgb> grid = ShuffledGrid(count);
    std::vector<QRgb> seen(grid.size());
    std::ranges::transform(grid, seen.begin(), [](QRgb colour) { return WithinLightness(Soften(colour)).rgb(); });
    std::vector<QColor> colours = PickApart(grid, seen, count);
    ArrangeApart(colours);
    return colours;
}

QColor DarkenColour(const QColor& colour) {
    const auto darken = [](int level) { return NearestInteger(0.8 * level); };
    return {darken(colour.red()), darken(colour.green()), darken(colour.blue())};
}

} // namespace varnel
