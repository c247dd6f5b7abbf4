/*
 * Tests the printing of a table view in stages: the page layout worked out from given sizes, the
 * measuring of a live QTableView, and a whole print to a PDF file. The helpers at the top turn
 * layouts and geometries into short strings, so that a data row can state its expected result as
 * text. The full print test runs measureTable and layoutTablePages again on the same view and
 * printer, and holds the number of pages in the PDF against that layout.
 */
#include "ui/list/TablePrinter.h"

#include "support/UiTest.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace ledgora::ui {

namespace {

// The lists of labels, texts and widths below each hold this many entries and the loops index them
// by it, so a new column has to be added to all three.
constexpr int kColumns = 7;

// "0+24 24+24 48+2": first row and row count of every page.
QString pagesText(const PrintTableLayout& layout) {
    QStringList parts;
    for (const PrintPage& page : layout.pages) {
        parts.append(QStringLiteral("%1+%2").arg(page.firstRow).arg(page.rowCount));
    }
    return parts.join(QLatin1Char(' '));
}

// "6:110 0:50": logical index and width of every printed column, in print order.
QString columnsText(const PrintTableGeometry& geometry) {
    QStringList parts;
    for (const PrintColumn& column : geometry.columns) {
        parts.append(QStringLiteral("%1:%2").arg(column.logicalIndex).arg(column.width));
    }
    return parts.join(QLatin1Char(' '));
}

// Each width gets its position as logical index, as in a view with no column hidden or moved.
std::vector<PrintColumn> columnsOfWidths(const QList<int>& widths) {
    std::vector<PrintColumn> columns;
    for (int i = 0; i < widths.size(); ++i) {
        columns.push_back({i, widths[i]});
    }
    return columns;
}

// A month's records as the list window shows them: amounts right-aligned, a category text too
// long for its column now and then.
std::unique_ptr<QStandardItemModel> makeRecords(int rows) {
    auto model = std::make_unique<QStandardItemModel>(rows, kColumns);
    model->setHorizontalHeaderLabels({QStringLiteral("Year"), QStringLiteral("Month"),
                                      QStringLiteral("Date"), QStringLiteral("Category"),
                                      QStringLiteral("Details"), QStringLiteral("Amount"),
                                      QStringLiteral("Payway")});
    for (int row = 0; row < rows; ++row) {
        const QStringList texts = {
            QStringLiteral("2024"),
            QStringLiteral("5"),
            QString::number(row % 31 + 1),
            row % 7 == 0 ? QStringLiteral("Entertainment and hobbies") : QStringLiteral("Food"),
            QStringLiteral("Row %1 lunch at the corner shop").arg(row + 1),
            QString::number((row + 1) * 137),
            QStringLiteral("Cash")};
        for (int column = 0; column < kColumns; ++column) {
            auto* item = new QStandardItem(texts[column]);
            if (column == 5) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // The model takes ownership of the item, so nothing here deletes it.
            model->setItem(row, column, item);
        }
    }
    model->setHeaderData(5, Qt::Horizontal, int(Qt::AlignRight | Qt::AlignVCenter),
                         Qt::TextAlignmentRole);
    return model;
}

// The widths the list window might have; Month may be hidden and Payway moved to the front.
void arrangeColumns(QTableView& view, bool hideMonth = true, bool movePayway = true) {
    const QList<int> widths = {44, 40, 40, 110, 240, 80, 70};
    for (int column = 0; column < kColumns; ++column) {
        view.setColumnWidth(column, widths[column]);
    }
    view.setColumnHidden(1, hideMonth);
    if (movePayway) {
        // moveSection takes visual positions, which still equal the logical ones here. Moving 6 to
        // 0 gives the order 6 0 1 2 3 4 5.
        view.horizontalHeader()->moveSection(6, 0);
    }
}

// Setting up the printer writes nothing; the file is opened when a painter begins on it.
// failuresAreReported relies on this when it checks that empty.pdf does not exist.
std::unique_ptr<QPrinter> pdfPrinter(const QString& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    setMarginsToImageableArea(*printer);
    return printer;
}

int pdfPageCount(const QByteArray& pdf) {
    // The lookahead leaves out "/Type /Pages", the node that holds the page tree, so a document of
    // three pages gives 3 and not 4.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int count = 0;
    // Latin-1 turns every byte into one character, so binary stream data in the PDF cannot break
    // the conversion.
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next()) {
        ++count;
    }
    return count;
}

}  // namespace

class TablePrinterTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function and each of its data rows, so every
    // case gets a PrivateHome of its own.
    void init() { home_ = std::make_unique<test::PrivateHome>(); }
    void cleanup() { home_.reset(); }

    // The scale is the page width over the summed column widths, and the header takes its height
    // from every page. In the first row 400 / 200 gives 2, and 1000 / 2 - 20 leaves 480, which is
    // 24 rows of 20; 50 rows therefore split into 24, 24 and 2.
    void laysOutPages_data() {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QSizeF>("page");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("pages");
        // Header 20 and rows 20 high throughout.
        QTest::newRow("narrow table scaled up, rows go on")
            << QList<int>{100, 100} << 50 << QSizeF(400, 1000) << 2.0 << "0+24 24+24 48+2";
        // 400 / 800 gives 0.5, so the page is 250 / 0.5 = 500 units high and again takes 24 rows
        // beside the header.
        QTest::newRow("wide table scaled down")
            << QList<int>{500, 300} << 30 << QSizeF(400, 250) << 0.5 << "0+24 24+6";
        QTest::newRow("rows exactly fill a page")
            << QList<int>{400} << 24 << QSizeF(400, 500) << 1.0 << "0+24";
        QTest::newRow("one row more than a page")
            << QList<int>{400} << 25 << QSizeF(400, 500) << 1.0 << "0+24 24+1";
        // 132 / 2.2 - 20 is 1.9999999999999996 rows of 20 in doubles.
        QTest::newRow("exact fill at an inexact scale")
            << QList<int>{135} << 2 << QSizeF(297, 132) << 2.2 << "0+2";
        QTest::newRow("no rows: the header alone")
            << QList<int>{100, 50} << 0 << QSizeF(300, 300) << 2.0 << "0+0";
        // The width alone would give 1000 / 10 = 100. The scale stops at 100 / (20 + 20) = 2.5,
        // where the header and one row just fill the height, so each page still takes a row.
        QTest::newRow("a row never taller than the page")
            << QList<int>{10} << 3 << QSizeF(1000, 100) << 2.5 << "0+1 1+1 2+1";
        // With no column or no page width the scale is 0 and there is no page at all, unlike the
        // case without rows, which keeps one page for its header.
        QTest::newRow("no visible column") << QList<int>{} << 5 << QSizeF(400, 400) << 0.0 << "";
        QTest::newRow("no paintable page") << QList<int>{100} << 5 << QSizeF(0, 400) << 0.0 << "";
    }
    void laysOutPages() {
        QFETCH(QList<int>, widths);
        QFETCH(int, rows);
        QFETCH(QSizeF, page);
        QFETCH(double, scale);
        QFETCH(QString, pages);
        const PrintTableLayout layout =
            layoutTablePages({columnsOfWidths(widths), 20, 20, rows, page});
        // QCOMPARE allows doubles a small relative difference, so 297 / 135 need not match 2.2 to
        // the last bit.
        QCOMPARE(layout.scale, scale);
        QCOMPARE(pagesText(layout), pages);
    }

    // Columns are expected in visual order but under their logical index, and a hidden one drops
    // out: with Payway moved and Month hidden the list starts with 6 and skips 1.
    void measuresWhatTheViewShows_data() {
        QTest::addColumn<bool>("hide");
        QTest::addColumn<bool>("move");
        QTest::addColumn<QString>("columns");
        QTest::newRow("as made") << false << false << "0:44 1:40 2:40 3:110 4:240 5:80 6:70";
        QTest::newRow("hidden") << true << false << "0:44 2:40 3:110 4:240 5:80 6:70";
        QTest::newRow("moved") << false << true << "6:70 0:44 1:40 2:40 3:110 4:240 5:80";
        QTest::newRow("hidden and moved") << true << true << "6:70 0:44 2:40 3:110 4:240 5:80";
    }
    void measuresWhatTheViewShows() {
        QFETCH(bool, hide);
        QFETCH(bool, move);
        QFETCH(QString, columns);
        const auto model = makeRecords(5);
        QTableView view;
        view.setModel(model.get());
        arrangeColumns(view, hide, move);
        // Hidden rows are not counted, so the five records must measure as 4.
        view.setRowHidden(2, true);
        // Squeezed rows still print a whole line of text.
        view.verticalHeader()->setDefaultSectionSize(3);

        const PrintTableGeometry geometry = measureTable(view, QSizeF(800, 1000));
        QCOMPARE(columnsText(geometry), columns);
        QCOMPARE(geometry.rowCount, 4);
        QVERIFY(geometry.rowHeight >= view.fontMetrics().height());
        QVERIFY(geometry.headerHeight >= view.fontMetrics().height());
    }

    void marginsFollowThePrintableArea() {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Full page mode and uneven margins are set first so that the call has something to undo
        // in both.
        printer.setFullPage(true);
        printer.setPageMargins(QMarginsF(25, 30, 20, 15), QPageLayout::Millimeter);
        setMarginsToImageableArea(printer);
        QVERIFY(!printer.fullPage());
        const QPageLayout layout = printer.pageLayout();
        // A PDF has no unprintable border: the table keeps 10 mm off the edge instead.
        QVERIFY(layout.minimumMargins().isNull());
        QCOMPARE(layout.margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));
        // printsEveryRowToPdf lays its pages out in the size of this rectangle, so it must be the
        // area inside the margins and not the whole sheet.
        QCOMPARE(printer.pageRect(QPrinter::DevicePixel),
                 QRectF(layout.paintRectPixels(printer.resolution())));
    }

    void printsEveryRowToPdf() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("month.pdf"));
        const auto model = makeRecords(120);
        QTableView view;
        view.setModel(model.get());
        arrangeColumns(view);
        view.resize(400, 200);  // most rows out of sight
        const auto printer = pdfPrinter(path);

        const Status printed = printTable(view, *printer);
        // error() is asked for only after a failed print, since QVERIFY2 may evaluate its message
        // on success too.
        QVERIFY2(printed.ok(), printed ? "" : printed.error().describe().c_str());

        // The layout is worked out anew from the unchanged view and printer, which is what makes
        // its page count comparable with that of the file.
        const PrintTableLayout layout =
            layoutTablePages(measureTable(view, printer->pageRect(QPrinter::DevicePixel).size()));
        QVERIFY(layout.pages.size() > 1);
        // The last page has to end at row 120, or rows were left out.
        QCOMPARE(layout.pages.back().firstRow + layout.pages.back().rowCount, 120);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(pdfPageCount(pdf), static_cast<int>(layout.pages.size()));
    }

    void failuresAreReported() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const auto model = makeRecords(3);
        QTableView view;
        view.setModel(model.get());

        const QString unwritable = folder.filePath(QStringLiteral("missing/month.pdf"));
        // The expected warning has to be announced before the call that causes it, and the test
        // fails if it never comes.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        const Status notStarted = printTable(view, *pdfPrinter(unwritable));
        QVERIFY(!notStarted.ok());
        QCOMPARE(QString::fromStdString(notStarted.error().path), unwritable);

        const QString empty = folder.filePath(QStringLiteral("empty.pdf"));
        // With every column hidden there is nothing to lay out. printTable must report that before
        // it opens the output, or an empty file would be left behind.
        for (int column = 0; column < kColumns; ++column) {
            view.setColumnHidden(column, true);
        }
        QVERIFY(!printTable(view, *pdfPrinter(empty)).ok());
        QVERIFY(!QFileInfo::exists(empty));
    }

private:
    std::unique_ptr<test::PrivateHome> home_;
};

}  // namespace ledgora::ui

QTEST_MAIN(ledgora::ui::TablePrinterTest)
#include "TablePrinterTest.moc"
