#pragma once

#include "app/ImportStatement.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <map>
#include <vector>

namespace ledgora::ui {

// The rows of a statement as the import window shows them: a check box that includes the row,
// its date, its category (editable for an expense: a choice made here overrides the one found),
// details, amount and status. What the user checks, unchecks and chooses is kept by the row's
// line while the same file is read again.
// One model for any number of rows: nothing per row but the row itself.
class ImportPreviewModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        LineColumn,
        DateColumn,
        CategoryColumn,
        DetailsColumn,
        AmountColumn,
        StatusColumn,
        ColumnCount
    };

    explicit ImportPreviewModel(QObject* parent = nullptr);

    // Shows `rows`; `categories` are the book's category names (the last is income).
    void setRows(std::vector<ImportRow> rows, QStringList categories);
    // The category of the rows that have none and no choice of their own (-1: none).
    void setFallback(int category);
    // Drops the choices made in the rows (another file).
    void forgetChoices();
    // Drops only the checks and unchecks (the rows are filed: what was checked is a duplicate
    // now and must not be offered again).
    void forgetInclusions();

    const std::vector<ImportRow>& rows() const { return rows_; }
    // The category row `row` is filed with: chosen in the row, else its own, else the fallback.
    int categoryOf(const ImportRow& row) const;
    // The category chosen in the row of `line`, or -1.
    int choiceOf(int line) const;
    // The expense category names (every name but income's), the choices a row offers.
    QStringList expenseNames() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The category column takes a category's name (Qt::EditRole); the line column a check.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // A row was checked or unchecked, or took another category.
    void choicesChanged();

private:
    QString statusOf(const ImportRow& row) const;

    std::vector<ImportRow> rows_;
    QStringList categories_;
    int fallback_ = -1;
    std::map<int, int> chosenByLine_;
    std::map<int, bool> includedByLine_;
};

}  // namespace ledgora::ui
