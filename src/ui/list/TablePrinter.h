#pragma once

#include "store/Result.h"
#include "ui/support/PrintSetup.h"

#include <QSizeF>

#include <vector>

class QPrinter;
class QTableView;

namespace ledgora::ui {

// A column as the view shows it: the model column and its width on screen.
struct PrintColumn {
    int logicalIndex = 0;
    int width = 0;
};

// What the page layout needs to know of a table, in the view's pixels except the page, which is
// the printer's paintable rect in device pixels.
struct PrintTableGeometry {
    std::vector<PrintColumn> columns;  // the visible ones, in visual order
    int headerHeight = 0;
    int rowHeight = 0;
    int rowCount = 0;
    QSizeF page;
};

// Rows [firstRow, firstRow + rowCount) of the printed rows go on one page, under the header.
struct PrintPage {
    int firstRow = 0;
    int rowCount = 0;

    friend bool operator==(const PrintPage&, const PrintPage&) = default;
};

struct PrintTableLayout {
    // Device pixels per view pixel.
    double scale = 0.0;
    // Empty when there is nothing to print: no visible column, or no room on the page.
    std::vector<PrintPage> pages;
};

// The columns and rows a view shows, with its header's and rows' heights as printed: never
// below the text's height, so a squeezed view still prints whole lines.
PrintTableGeometry measureTable(const QTableView& table, const QSizeF& page);

// Fits the table's full width to the page width, scaling up as well as down, except that the
// header and one row always fit the page height (one narrow column must not make a row taller
// than a page). Rows continue on the next page, each page starting with the header; a table
// without rows prints the header alone on one page.
PrintTableLayout layoutTablePages(const PrintTableGeometry& geometry);

// Paints the header and every row the view shows (also those scrolled out of sight) in the
// columns it shows, in their visual order and with their on-screen widths scaled to the page.
// Fails when every column is hidden or the printer cannot be painted on (an unwritable PDF
// path, an aborted job).
Status printTable(const QTableView& table, QPrinter& printer);

}  // namespace ledgora::ui
