/*
 * Prints what a table view shows, in three steps. measureTable reads the visible columns, the
 * heights and the row count from the view in screen pixels; layoutTablePages turns these plain
 * numbers into one scale and a list of row ranges; PagePainter draws each range in device pixels.
 * The ranges index the list from visibleRows, not the model, so the rows counted while measuring
 * and those listed for painting must come from the same state of the view. printTable runs the
 * steps in this order and turns each failure into an Error.
 */
#include "ui/list/TablePrinter.h"

#include "ui/support/Texts.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QRectF>
#include <QString>
#include <QTableView>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <string>

namespace ledgora::ui {

namespace {

// Room between a cell's edge and its text, in view pixels, about what the item delegate leaves.
constexpr double kTextMargin = 4.0;
// Grid lines in points: thin on paper whatever the printer's resolution.
constexpr double kGridWidthPoints = 0.5;
// Room above and below the header's text, in view pixels, so the bold text clears the rules.
constexpr int kHeaderTextRoom = 8;
// Floating error must not push a row that exactly fills the page onto the next one.
constexpr double kFillTolerance = 1e-6;

// The printed rows, as the view orders them; rows the view hides stay out of the printout.
std::vector<int> visibleRows(const QTableView& table, int modelRows) {
    const QHeaderView* header = table.verticalHeader();
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(modelRows));
    for (int visual = 0; visual < modelRows; ++visual) {
        // The header's order is used only when it has exactly one section per model row; with any
        // other count the rows are taken in the model's order.
        const int logical = header->count() == modelRows ? header->logicalIndex(visual) : visual;
        if (logical >= 0 && !table.isRowHidden(logical)) {
            rows.push_back(logical);
        }
    }
    return rows;
}

// Walks the visual positions, so a column the user has moved prints where it appears. Hidden
// sections and those of width 0 are dropped, which leaves only positive widths in the result.
std::vector<PrintColumn> visibleColumns(const QTableView& table) {
    const QHeaderView* header = table.horizontalHeader();
    std::vector<PrintColumn> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical < 0 || header->isSectionHidden(logical)) {
            continue;
        }
        const int width = header->sectionSize(logical);
        if (width > 0) {
            columns.push_back({logical, width});
        }
    }
    return columns;
}

// The view font's height on screen in pixels; a printer's resolution would change its points.
double screenPixelSize(const QTableView& table) {
    const QFont font = table.font();
    // A QFont holds its size either in pixels or in points and answers -1 for the other, so both
    // are tried before QFontInfo is asked for the size really in use.
    if (font.pixelSize() > 0) {
        return font.pixelSize();
    }
    if (font.pointSizeF() > 0) {
        // A point is 1/72 inch: 9 points at 96 dpi are 9 * 96 / 72 = 12 pixels.
        return font.pointSizeF() * table.logicalDpiY() / 72.0;
    }
    return QFontInfo(font).pixelSize();
}

// The view's font at the size the scaled table needs on the printer.
QFont printFont(const QTableView& table, double scale, int resolution, bool bold) {
    QFont font = table.font();
    // The way back from pixels to points, now at the printer's resolution: 12 view pixels at scale
    // 8 are 96 device pixels, which at 600 dpi are 96 * 72 / 600 = 11.52 points.
    font.setPointSizeF(screenPixelSize(table) * scale * 72.0 / resolution);
    font.setBold(bold);
    return font;
}

// Completes an alignment that names only one direction: AlignRight alone becomes AlignRight with
// AlignVCenter. An invalid variant, as a model returns for a role it does not serve, yields the
// fallback, completed the same way.
Qt::Alignment alignmentOf(const QVariant& value, Qt::Alignment fallback) {
    Qt::Alignment alignment = value.isValid() ? Qt::Alignment(value.toInt()) : fallback;
    if (!(alignment & Qt::AlignVertical_Mask)) {
        alignment |= Qt::AlignVCenter;
    }
    if (!(alignment & Qt::AlignHorizontal_Mask)) {
        alignment |= Qt::AlignLeft;
    }
    return alignment;
}

// Lays text out on one line, as the table shows it, elided where the cell is too narrow.
void drawCellText(QPainter& painter, const QRectF& cell, double margin, const QString& text,
                  Qt::Alignment alignment) {
    // The margin comes off the left and right only. A column of 8 view pixels or less has no room
    // left between its two margins of 4, and its text is skipped.
    const QRectF room = cell.adjusted(margin, 0, -margin, 0);
    if (room.width() <= 0 || text.isEmpty()) {
        return;
    }
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Measured for the painter's device, because screen metrics would belong to another resolution
    // and cut the text at the wrong place. Line breaks are already replaced, so the measured text
    // is the one line that is drawn.
    const QString shown = QFontMetricsF(painter.font(), painter.device())
                              .elidedText(line, Qt::ElideRight, room.width());
    painter.drawText(room, static_cast<int>(alignment | Qt::TextSingleLine), shown);
}

// Paints in device pixels, every view length multiplied by the scale, so that text is shaped at
// the size it is printed at.
class PagePainter {
public:
    // Works out once what stays the same on every page. The painter, the model and the columns are
    // kept as references and must outlive this object. The table must have a model; printTable
    // ensures that, since a table without one gets no pages and never comes this far.
    PagePainter(QPainter& painter, const QTableView& table, const PrintTableGeometry& geometry,
                const PrintTableLayout& layout, int resolution)
        : painter_(painter),
          model_(*table.model()),
          root_(table.rootIndex()),
          headerAlignment_(table.horizontalHeader()->defaultAlignment()),
          columns_(geometry.columns),
          scale_(layout.scale),
          headerHeight_(geometry.headerHeight * layout.scale),
          rowHeight_(geometry.rowHeight * layout.scale),
          margin_(kTextMargin * layout.scale),
          bodyFont_(printFont(table, layout.scale, resolution, false)),
          headerFont_(printFont(table, layout.scale, resolution, true)),
          grid_(Qt::darkGray, kGridWidthPoints * resolution / 72.0) {}

    void paint(const PrintPage& page, const std::vector<int>& rows) {
        // drawGrid leaves its own pen on the painter, so the text colour is set anew for each
        // page.
        painter_.setPen(Qt::black);
        painter_.setFont(headerFont_);
        double x = 0;
        for (const PrintColumn& column : columns_) {
            const QRectF cell(x, 0, column.width * scale_, headerHeight_);
            const QString text =
                model_.headerData(column.logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
            const QVariant alignment =
                model_.headerData(column.logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole);
            drawCellText(painter_, cell, margin_, text, alignmentOf(alignment, headerAlignment_));
            x = cell.right();
        }
        painter_.setFont(bodyFont_);
        for (int i = 0; i < page.rowCount; ++i) {
            // Here `i` counts from the top of the page and firstRow from the start of the printed
            // rows: with firstRow 58, the third row of the page (i = 2) is rows[60].
            const int row = rows[static_cast<std::size_t>(page.firstRow + i)];
            const double y = headerHeight_ + i * rowHeight_;
            x = 0;
            for (const PrintColumn& column : columns_) {
                const QRectF cell(x, y, column.width * scale_, rowHeight_);
                const QModelIndex index = model_.index(row, column.logicalIndex, root_);
                drawCellText(painter_, cell, margin_, index.data(Qt::DisplayRole).toString(),
                             alignmentOf(index.data(Qt::TextAlignmentRole), Qt::AlignLeft));
                x = cell.right();
            }
        }
        drawGrid(page.rowCount);
    }

private:
    // Draws the light inner lines first, so that the dark rules cover their ends. For a page
    // without rows `bottom` equals the header's height, and the frame encloses the header alone.
    void drawGrid(int rowCount) {
        const double width = tableWidth();
        const double bottom = headerHeight_ + rowCount * rowHeight_;
        painter_.setBrush(Qt::NoBrush);
        QPen light = grid_;
        light.setColor(Qt::lightGray);
        painter_.setPen(light);
        for (int i = 1; i < rowCount; ++i) {
            const double y = headerHeight_ + i * rowHeight_;
            painter_.drawLine(QPointF(0, y), QPointF(width, y));
        }
        double x = 0;
        // Stops before the last column, whose right edge belongs to the frame. Written as `i <
        // size() - 1`, the unsigned bound would wrap around for an empty list.
        for (std::size_t i = 0; i + 1 < columns_.size(); ++i) {
            x += columns_[i].width * scale_;
            painter_.drawLine(QPointF(x, 0), QPointF(x, bottom));
        }
        // The darker rules set the header apart and frame the table; the frame lies within the
        // table, since a margin of nothing would cut off the outer half of a line on the edge.
        painter_.setPen(grid_);
        painter_.drawLine(QPointF(0, headerHeight_), QPointF(width, headerHeight_));
        const double half = grid_.widthF() / 2;
        painter_.drawRect(QRectF(0, 0, width, bottom).adjusted(half, half, -half, -half));
    }

    double tableWidth() const {
        double width = 0;
        for (const PrintColumn& column : columns_) {
            width += column.width * scale_;
        }
        return width;
    }

    QPainter& painter_;
    const QAbstractItemModel& model_;
    const QModelIndex root_;
    const Qt::Alignment headerAlignment_;
    const std::vector<PrintColumn>& columns_;
    const double scale_;
    const double headerHeight_;
    const double rowHeight_;
    const double margin_;
    const QFont bodyFont_;
    const QFont headerFont_;
    // Its width is in device pixels: 0.5 points at 600 dpi are 0.5 * 600 / 72, about 4.2.
    const QPen grid_;
};

// Only PDF output has a file to name in the error; for other output the path stays empty.
Error printError(const QPrinter& printer, const QString& message) {
    const QString path =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    return Error{path.toStdString(), message.toStdString()};
}

}  // namespace

PrintTableLayout layoutTablePages(const PrintTableGeometry& geometry) {
    PrintTableLayout layout;
    double tableWidth = 0;
    for (const PrintColumn& column : geometry.columns) {
        tableWidth += std::max(column.width, 0);
    }
    const double pageWidth = geometry.page.width();
    const double pageHeight = geometry.page.height();
    // Rules out every zero divisor used below. A header height of 0 may pass, since the row height
    // alone keeps firstRowBottom positive. The layout returned here has no pages, which printTable
    // reports as nothing to print.
    if (tableWidth <= 0 || pageWidth <= 0 || pageHeight <= 0 || geometry.rowHeight <= 0 ||
        geometry.headerHeight < 0 || geometry.rowCount < 0) {
        return layout;
    }
    const double firstRowBottom = geometry.headerHeight + geometry.rowHeight;
    // The smaller factor wins. On a page of 4000 by 6000, with a header of 30 and rows of 20, a
    // table 800 wide gets min(5, 120) = 5, limited by the width; a single column 20 wide gets
    // min(200, 120) = 120, limited by the height.
    layout.scale = std::min(pageWidth / tableWidth, pageHeight / firstRowBottom);

    // Back in view pixels: at scale 5 the page is 6000 / 5 = 1200 high, which leaves 1170 under
    // the header, and 1170 / 20 = 58.5 gives 58 whole rows.
    const double roomForRows = pageHeight / layout.scale - geometry.headerHeight;
    const int rowsPerPage = std::max(
        1, static_cast<int>(std::floor(roomForRows / geometry.rowHeight + kFillTolerance)));
    int firstRow = 0;
    // With 58 rows per page, 130 rows become {0, 58}, {58, 58} and {116, 14}. The body runs once
    // even for no rows, giving the page {0, 0} that holds the header alone. The minimum of one row
    // per page keeps the loop moving forward.
    do {
        const int count = std::min(rowsPerPage, geometry.rowCount - firstRow);
        layout.pages.push_back({firstRow, count});
        firstRow += count;
    } while (firstRow < geometry.rowCount);
    return layout;
}

PrintTableGeometry measureTable(const QTableView& table, const QSizeF& page) {
    PrintTableGeometry geometry;
    geometry.page = page;
    const QAbstractItemModel* model = table.model();
    // Without a model the columns stay empty, and layoutTablePages answers such a geometry with no
    // pages.
    if (model == nullptr) {
        return geometry;
    }
    // The header prints in bold whatever the view does, so its height is measured in bold too.
    QFont bold = table.font();
    bold.setBold(true);
    geometry.columns = visibleColumns(table);
    geometry.headerHeight =
        std::max(table.horizontalHeader()->sizeHint().height(),
                 static_cast<int>(std::ceil(QFontMetricsF(bold).height() + kHeaderTextRoom)));
    // One height serves every printed row, so a row the user has resized by itself prints like the
    // others.
    geometry.rowHeight =
        std::max(table.verticalHeader()->defaultSectionSize(),
                 static_cast<int>(std::ceil(QFontMetricsF(table.font()).height() + 2)));
    geometry.rowCount =
        static_cast<int>(visibleRows(table, model->rowCount(table.rootIndex())).size());
    return geometry;
}

Status printTable(const QTableView& table, QPrinter& printer) {
    const PrintTableGeometry geometry =
        measureTable(table, printer.pageRect(QPrinter::DevicePixel).size());
    const PrintTableLayout layout = layoutTablePages(geometry);
    if (layout.pages.empty()) {
        return printError(printer, texts::ListWindow::tr("There is nothing to print."));
    }
    const std::vector<int> rows = visibleRows(table, table.model()->rowCount(table.rootIndex()));
    QPainter painter;
    if (!painter.begin(&printer)) {
        return printError(printer, texts::ListWindow::tr("The printout could not be started."));
    }
    PagePainter pages(painter, table, geometry, layout, printer.resolution());
    for (std::size_t i = 0; i < layout.pages.size(); ++i) {
        // begin() has already opened the first page; calling newPage() for it as well would put a
        // blank sheet in front.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return printError(printer,
                              texts::ListWindow::tr("The printout could not be finished."));
        }
        pages.paint(layout.pages[i], rows);
    }
    // end() finishes the job and has to come first in this condition: the printer's state is read
    // after it, so that an error during the final output is noticed.
    if (!painter.end() || printer.printerState() == QPrinter::Error ||
        printer.printerState() == QPrinter::Aborted) {
        return printError(printer, texts::ListWindow::tr("The printout could not be finished."));
    }
    return Status::success();
}

}  // namespace ledgora::ui
