#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QTableWidget;
class QWidget;

namespace ledgora::ui {

// One row of a record preview: a record's fields as they are stored.
struct PreviewRow {
    int year = 0;
    int month = 0;
    int date = 0;
    int category = 0;
    QString details;
    double amount = 0;
    int payway = 0;
};

// A read-only table of records (date, category, details, amount, payment method), as the
// restore and the sync review windows show a month before it is put in place. The details
// column takes the width that is left.
QTableWidget* makeRecordPreview(QWidget* parent, const QString& objectName,
                                const QString& accessibleName);

// Shows `rows` in a table made by makeRecordPreview, with the names of the lists.
void showRecordsInPreview(QTableWidget& table, const std::vector<PreviewRow>& rows,
                          const QStringList& categories, const QStringList& payways);

}  // namespace ledgora::ui
