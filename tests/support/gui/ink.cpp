#include "tests/support/gui/ink.h"

#include <QPainter>

namespace varnel::test {

QRect Ink(const QImage& image, int darkerThan) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < darkerThan)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

testing::AssertionResult ShowsWholeText(QTreeWidget& list, const QTreeWidgetItem& row, int column) {
    const QModelIndex index = list.indexFromItem(&row, column);
    list.scrollTo(index);
    const QRect cell = list.visualRect(index);
    // Grid lines and the frames of check boxes are lighter than text, so the ink is the text's alone.
    const QRect shown = Ink(list.viewport()->grab(cell).toImage());

    const QString text = row.text(column);
    const QFont font = row.data(column, Qt::FontRole).isValid() ? row.font(column) : list.font();
    const QFontMetrics metrics(font);
    QImage alone(metrics.horizontalAdvance(text) + 20, metrics.height() + 20, QImage::Format_RGB32);
    alone.fill(Qt::white);
    QPainter painter(&alone);
    painter.setFont(font);
    painter.drawText(10, 10 + metrics.ascent(), text);
    painter.end();
    const QRect whole = Ink(alone);

    if (shown.height() == whole.height())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << '"' << text.toStdString() << "\" shows " << shown.height()
                                       << " pixels of its " << whole.height() << " in a cell of " << cell.height();
}

} // namespace varnel::test
