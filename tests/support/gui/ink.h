#pragma once

#include <QImage>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace varnel::test {

/// The box of the pixels darker than the grey level given (0 black, 255 white).
QRect Ink(const QImage& image, int darkerThan = 96);

/// Whether a cell of a list, as the list paints it, shows all of its text: the ink in the cell is as tall as that of
/// the same text drawn alone in the same font, descenders and underscores included.
testing::AssertionResult ShowsWholeText(QTreeWidget& list, const QTreeWidgetItem& row, int column);

} // namespace varnel::test
