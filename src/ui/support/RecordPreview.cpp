/*
 * Builds a five-column table and fills it from plain rows. The caller makes the table once and can
 * fill it again for each month, since filling sets the row count and replaces every cell. Category
 * and payway numbers become names only here, looked up in the lists passed with the rows.
 */
#include "ui/support/RecordPreview.h"

#include "ui/support/AmountText.h"
#include "ui/support/ListNames.h"
#include "ui/support/Texts.h"

#include <QDate>
#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>

namespace ledgora::ui {

namespace {

// The order here is the order of the header labels and of the cells array below. ColumnCount stays
// last, as it sizes both table and array.
enum Column { DateColumn, CategoryColumn, DetailsColumn, AmountColumn, PaywayColumn, ColumnCount };

// A day the calendar lacks still shows: year 2023, month 2, date 30 is no valid QDate and reads
// "2023/2/30".
QString dateText(const PreviewRow& row) {
    const QDate date(row.year, row.month, row.date);
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat)
                          : QStringLiteral("%1/%2/%3").arg(row.year).arg(row.month).arg(row.date);
}

}  // namespace

QTableWidget* makeRecordPreview(QWidget* parent, const QString& objectName,
                                const QString& accessibleName) {
    auto* table = new QTableWidget(0, ColumnCount, parent);
    table->setObjectName(objectName);
    table->setHorizontalHeaderLabels(
        {texts::RecordPreview::tr("Date"), texts::RecordPreview::tr("Category"),
         texts::RecordPreview::tr("Details"), texts::RecordPreview::tr("Amount"),
         texts::RecordPreview::tr("Payment Method")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(DetailsColumn, QHeaderView::Stretch);
    table->setAccessibleName(accessibleName);
    return table;
}

void showRecordsInPreview(QTableWidget& table, const std::vector<PreviewRow>& rows,
                          const QStringList& categories, const QStringList& payways) {
    table.setRowCount(static_cast<int>(rows.size()));
    int line = 0;
    for (const PreviewRow& row : rows) {
        const QString cells[ColumnCount] = {dateText(row), nameAt(categories, row.category),
                                            row.details, amountText(row.amount),
                                            nameAt(payways, row.payway)};
        for (int column = 0; column < ColumnCount; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column == AmountColumn) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            table.setItem(line, column, item);
        }
        ++line;
    }
    // This runs after the cells are filled, because the widths come from their contents. Details
    // is left out, as it stretches.
    for (const int column : {DateColumn, CategoryColumn, AmountColumn, PaywayColumn}) {
        table.resizeColumnToContents(column);
    }
}

}  // namespace ledgora::ui
