#pragma once

#include <QColor>

#include <vector>

namespace varnel {

/// So many colours from an even grid over the RGB cube, in an order that stays the same throughout a month. They
/// differ from each other up to a count of 4,096, and all further ones are the same.
std::vector<QColor> MakeDistinctColours(int count);

/// The colours of so many slices of a pie, in their order: those of MakeDistinctColours, calmed for large areas and
/// neither so light nor so dark that a slice would not stand out from a light background or from the outlines.
std::vector<QColor> PieColours(int count);

/// The shade of a pie's wall.
QColor DarkenColour(const QColor& colour);

} // namespace varnel
