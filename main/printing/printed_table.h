#pragma once

#include "main/printing/page_writer.h"

#include <QStringList>

namespace varnel {

enum class CellAlignment { Left, Right, RightIfNumber };

struct TableContent {
    QStringList Header; ///< empty for a table without a header row
    std::vector<QStringList> Rows;
    std::vector<CellAlignment> Alignments; ///< further columns are aligned left
};

/// Whether a table's rows may be spread over pages. Those of a table that is taller than a page always are.
enum class TableBreaks { Avoid, Allow };

/// Prints a table in the page's table style, its font shrunk until it fits the text's width.
void PrintTable(PageWriter& page, const TableContent& content, TableBreaks breaks);

} // namespace varnel
