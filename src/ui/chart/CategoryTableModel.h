#pragma once

#include "model/DataList.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QStyledItemDelegate>

#include <memory>
#include <vector>

namespace ledgora::ui {

// The chart window's category table: one row per category, in category order, with its check
// flag, its colour, its name, its sum in the month shown and its share of the month's
// expenses. The model only shows; the window changes the flags.
class CategoryTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { CheckBox, CategoryColor, Category, Amount, Ratio, ColumnCount };
    // The identifier of a column, as the header's Qt::UserRole answers it.
    static QString identifier(int column);

    explicit CategoryTableModel(QObject* parent = nullptr);

    void setCategories(QStringList names, std::vector<QColor> colours);
    void setColours(std::vector<QColor> colours);
    void setChecks(const std::vector<bool>& checks);
    void setList(std::shared_ptr<const DataList> list);
    // The sums of the list may have changed: every row is read again.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    int sumOf(int row) const;
    // The share of a row in percent; none where the month's expense total has no whole unit.
    std::optional<double> ratioOf(int row) const;

signals:
    // A check box was used: `allRows` when every row takes the new flag.
    void checkToggled(int row, bool allRows);

private:
    QStringList names_;
    std::vector<QColor> colours_;
    std::vector<bool> checks_;
    std::shared_ptr<const DataList> list_;
};

// The cell of a check box: a click anywhere in it toggles the row's flag; with Ctrl held every
// row takes the row's new flag. (Space is the window's: it toggles the current row.)
class CheckCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

}  // namespace ledgora::ui
