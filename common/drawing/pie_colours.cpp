#include "common/drawing/pie_colours.h"

#include "common/text/number_text.h"

#include <QDate>
#include <QRandomGenerator>

#include <algorithm>

namespace varnel {
namespace {

std::vector<QColor> ColourGrid(int count) {
    constexpr int lightest = 254;
    constexpr int darkest = 32;
    constexpr int mostLevels = 16;
    int levels = 2;
    while (levels < mostLevels && levels * levels * levels < count)
        ++levels;
    const int step = NearestInteger(static_cast<double>(lightest - darkest) / (levels - 1) - 1);

    std::vector<QColor> grid;
    for (int red = 0; red < levels; ++red)
        for (int green = 0; green < levels; ++green)
            for (int blue = 0; blue < levels; ++blue)
                grid.emplace_back(lightest - red * step, lightest - green * step, lightest - blue * step);
    return grid;
}

} // namespace

std::vector<QColor> MakeDistinctColours(int count) {
    std::vector<QColor> grid = ColourGrid(count);
    std::ranges::shuffle(grid, QRandomGenerator(QDate::currentDate().month()));
    // White, grey and black vanish against paper and outlines, so they are the last resort.
    std::ranges::stable_partition(grid, [](const QColor& colour) { return colour.saturation() > 0; });

    std::vector<QColor> colours;
    for (int index = 0; index < count; ++index)
        colours.push_back(grid[index % grid.size()]);
    return colours;
}

QColor DarkenColour(const QColor& colour) {
    const auto darken = [](int level) { return NearestInteger(0.8 * level); };
    return {darken(colour.red()), darken(colour.green()), darken(colour.blue())};
}

} // namespace varnel
