#pragma once

#include "model/PaymentData.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <memory>

namespace ledgora {
class DataList;
}

namespace ledgora::ui {

// The rows of the list window: the filtered records of the list shown, in its current order.
// Each column carries a record key ("Year", "Month", ...) as its identifier, the key its cells
// read and write. Edits are not stored here: they are handed to the window controller, which
// files them through the application controller.
class ListTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // The record key of a column, as header data of this role.
    static constexpr int IdentifierRole = Qt::UserRole + 1;
    enum Column { Year, Month, Date, Category, Details, Amount, Payway, ColumnCount };

    // The identifiers in column order.
    static const QStringList& columnIdentifiers();
    static int columnOf(const QString& identifier);

    // What becomes of an edit: the row, the column's identifier and the value typed or chosen
    // (text for text cells, the item's index for the pop-up cells).
    using EditHandler = std::function<void(int row, const QString& identifier, const QVariant&)>;

    explicit ListTableModel(QObject* parent = nullptr);

    void setEditHandler(EditHandler handler) { editHandler_ = std::move(handler); }
    // The list whose filtered records are the rows; null shows no row.
    void setList(std::shared_ptr<const DataList> list);
    void setNames(QStringList categories, QStringList payways);
    const QStringList& categoryNames() const { return categories_; }
    const QStringList& paywayNames() const { return payways_; }
    void setEditable(bool editable);
    bool editable() const { return editable_; }
    // The list changed in place (records, order or filter): every row is read again.
    void reload();

    // The record of a row; null for a row outside the table.
    RecordPtr recordAt(int row) const;
    // The row showing `record`, or -1.
    int rowOf(const PaymentData* record) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QVariant displayValue(const PaymentData& record, int column) const;
    QVariant editValue(const PaymentData& record, int column) const;

    std::shared_ptr<const DataList> list_;
    QStringList categories_;
    QStringList payways_;
    bool editable_ = false;
    EditHandler editHandler_;
};

}  // namespace ledgora::ui
