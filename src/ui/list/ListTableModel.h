#pragma once

#include "model/Field.h"
#include "model/PaymentData.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ledgora {
class DataList;
}

namespace ledgora::ui {

// The rows of the list window: the filtered records of the list shown, in its current order.
// The model keeps the rows it last reported, with what each showed, so that views are told of
// a change in place as the rows that went, came, moved or read differently: selections and
// the current cell follow their records. Only another list is a reset.
// Each column shows one record field and carries the field's key as its identifier (the name
// saved table layouts know it by). Edits are not stored here: they are handed to the window
// controller, which files them through the application controller.
class ListTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // The record key of a column, as header data of this role.
    static constexpr int IdentifierRole = Qt::UserRole + 1;
    enum Column { Year, Month, Date, Category, Details, Amount, Payway, ColumnCount };

    // The identifiers in column order.
    static const QStringList& columnIdentifiers();
    static int columnOf(const QString& identifier);
    static int columnOf(Field field) { return static_cast<int>(field); }
    // The field a column (0 to ColumnCount - 1) shows.
    static Field fieldOf(int column) { return kAllFields[static_cast<std::size_t>(column)]; }

    // What becomes of an edit: the row, the column's field and the value typed or chosen
    // (text for text cells, the item's index for the pop-up cells).
    using EditHandler = std::function<void(int row, Field field, const QVariant&)>;

    explicit ListTableModel(QObject* parent = nullptr);

    void setEditHandler(EditHandler handler) { editHandler_ = std::move(handler); }
    // The list whose filtered records are the rows; null shows no row. Always a reset.
    void setList(std::shared_ptr<const DataList> list);
    void setNames(QStringList categories, QStringList payways);
    const QStringList& categoryNames() const { return categories_; }
    const QStringList& paywayNames() const { return payways_; }
    void setEditable(bool editable);
    bool editable() const { return editable_; }
    // The list changed in place (records, order, filter or a record's fields): the rows are
    // brought up to date and each change reported as such.
    void refresh();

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
    // What a row showed when it was last reported.
    struct Shown {
        int year;
        int month;
        int date;
        int category;
        std::string details;
        float amount;
        int payway;
        // Whether the record still reads so.
        bool matches(const PaymentData& record) const;
    };
    struct Row {
        RecordPtr record;
        Shown shown;
    };
    // Which rows of the model and which records of the list are the same record.
    struct Matching {
        std::vector<int> oldRowOf;    // per record of the list: its row, or -1 when new
        std::vector<int> freshRowOf;  // per row: its record's place in the list, or -1 when gone
    };
    Matching match(const RecordArray& fresh) const;
    static Row rowFor(const RecordPtr& record);
    void removeGoneRows(const Matching& matching);
    // Puts the rows that stayed in the order of `fresh`, in one layout change, when they are
    // not in that order.
    void reorderRows(const Matching& matching);
    // Brings the rows to `fresh` in one layout change: what stayed keeps its persistent indexes,
    // what went loses them.
    void replaceRows(const RecordArray& fresh, const Matching& matching);
    void insertNewRows(const RecordArray& fresh);
    void reportChangedRows();
    QVariant displayValue(const PaymentData& record, int column) const;
    QVariant editValue(const PaymentData& record, int column) const;

    std::shared_ptr<const DataList> list_;
    std::vector<Row> rows_;
    QStringList categories_;
    QStringList payways_;
    bool editable_ = false;
    EditHandler editHandler_;
};

}  // namespace ledgora::ui
