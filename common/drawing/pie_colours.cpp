#include "common/drawing/pie_colours.h"

#include "common/text/number_text.h"

#include <QDate>
#include <QRandomGenerator>

#include <algorithm>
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

int SquaredDistance(QRgb a, QRgb b) {
    const auto square = [](int difference) { return difference * difference; };
    return square(qRed(a) - qRed(b)) + square(qGreen(a) - qGreen(b)) + square(qBlue(a) - qBlue(b));
}

} // namespace

std::vector<QColor> MakeDistinctColours(int count) {
    std::vector<QRgb> grid = ColourGrid(count);
    std::ranges::shuffle(grid, QRandomGenerator(QDate::currentDate().month()));

    // Each colour is the one farthest from all before it, so that a legend's entries can be told apart. White, grey and
    // black vanish against paper and outlines, so they are the last resort.
    std::vector<int> distances(grid.size());
    std::ranges::transform(grid, distances.begin(), [](QRgb colour) { return qIsGray(colour) ? 1 : INT_MAX; });
    std::vector<QColor> colours;
    while (std::ssize(colours) < count) {
        const QRgb next = grid[std::ranges::max_element(distances) - distances.begin()];
        colours.emplace_back(next);
        for (std::size_t index = 0; index < grid.size(); ++index)
            distances[index] = std::min(distances[index], SquaredDistance(grid[index], next));
    }
    return colours;
}

QColor DarkenColour(const QColor& colour) {
    const auto darken = [](int level) { return NearestInteger(0.8 * level); };
    return {darken(colour.red()), darken(colour.green()), darken(colour.blue())};
}

} // namespace varnel
