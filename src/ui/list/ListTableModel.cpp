#include "ui/list/ListTableModel.h"

#include "calc/NumberUtility.h"
#include "model/DataList.h"
#include "ui/support/AmountText.h"
#include "ui/support/Localizable.h"

#include <QBrush>

#include <algorithm>

namespace ledgora::ui {

namespace {

QString nameAt(const QStringList& names, int index) {
    return index >= 0 && index < names.size() ? names[index] : QString();
}

// Numbers line up on the right, names and descriptions read from the left.
QVariant alignmentOf(int column) {
    const bool text = column == ListTableModel::Details || column == ListTableModel::Category ||
                      column == ListTableModel::Payway;
    return QVariant::fromValue((text ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
}

}  // namespace

const QStringList& ListTableModel::columnIdentifiers() {
    static const QStringList identifiers{QStringLiteral("Year"),    QStringLiteral("Month"),
                                         QStringLiteral("Date"),    QStringLiteral("Category"),
                                         QStringLiteral("Details"), QStringLiteral("Amount"),
                                         QStringLiteral("Payway")};
    return identifiers;
}

int ListTableModel::columnOf(const QString& identifier) {
    return static_cast<int>(columnIdentifiers().indexOf(identifier));
}

ListTableModel::ListTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ListTableModel::setList(std::shared_ptr<const DataList> list) {
    beginResetModel();
    list_ = std::move(list);
    endResetModel();
}

void ListTableModel::setNames(QStringList categories, QStringList payways) {
    beginResetModel();
    categories_ = std::move(categories);
    payways_ = std::move(payways);
    endResetModel();
}

void ListTableModel::setEditable(bool editable) {
    if (editable_ == editable) {
        return;
    }
    editable_ = editable;
    // Only the flags change; views ask for them again on the next repaint.
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    }
}

void ListTableModel::reload() {
    beginResetModel();
    endResetModel();
}

RecordPtr ListTableModel::recordAt(int row) const {
    if (!list_ || row < 0 || row >= rowCount()) {
        return nullptr;
    }
    return list_->extractedArray()[static_cast<std::size_t>(row)];
}

int ListTableModel::rowOf(const PaymentData* record) const {
    if (!list_ || !record) {
        return -1;
    }
    const RecordArray& rows = list_->extractedArray();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [record](const RecordPtr& r) { return r.get() == record; });
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

int ListTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !list_) {
        return 0;
    }
    return static_cast<int>(list_->extractedArray().size());
}

int ListTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ListTableModel::data(const QModelIndex& index, int role) const {
    const RecordPtr record = index.isValid() ? recordAt(index.row()) : nullptr;
    if (!record) {
        return {};
    }
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            return displayValue(*record, column);
        case Qt::EditRole:
            return editValue(*record, column);
        case Qt::TextAlignmentRole:
            return alignmentOf(column);
        case Qt::ForegroundRole:
            // Income stands out from the expenses around it.
            if (column == Amount &&
                record->category() == static_cast<int>(categories_.size()) - 1) {
                return QBrush(QColor(0x1b, 0x7a, 0x3c));
            }
            return {};
        case Qt::ToolTipRole:
            return column == Details ? QVariant(QString::fromStdString(record->details()))
                                     : QVariant();
        default:
            return {};
    }
}

QVariant ListTableModel::displayValue(const PaymentData& record, int column) const {
    switch (column) {
        case Year:
            return record.year();
        case Month:
            return record.month();
        case Date:
            return record.date();
        case Category:
            return nameAt(categories_, record.category());
        case Details:
            return QString::fromStdString(record.details());
        case Amount:
            return amountText(static_cast<double>(record.amount()));
        case Payway:
            return nameAt(payways_, record.payway());
        default:
            return {};
    }
}

QVariant ListTableModel::editValue(const PaymentData& record, int column) const {
    switch (column) {
        case Category:
            return record.category();
        case Payway:
            return record.payway();
        case Amount:
            // A plain number to correct, without the grouping of the display.
            return QString::fromStdString(plainNumberText(static_cast<double>(record.amount())));
        default:
            return displayValue(record, column).toString();
    }
}

QVariant ListTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == IdentifierRole) {
        return columnIdentifiers()[section];
    }
    if (role == Qt::DisplayRole) {
        static const char* const titles[] = {QT_TRANSLATE_NOOP("Localizable", "Year"),
                                             QT_TRANSLATE_NOOP("Localizable", "Month"),
                                             QT_TRANSLATE_NOOP("Localizable", "Day"),
                                             QT_TRANSLATE_NOOP("Localizable", "Category"),
                                             QT_TRANSLATE_NOOP("Localizable", "Details"),
                                             QT_TRANSLATE_NOOP("Localizable", "Amount"),
                                             QT_TRANSLATE_NOOP("Localizable", "Payway")};
        return Localizable::tr(titles[section]);
    }
    if (role == Qt::TextAlignmentRole) {
        return alignmentOf(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ListTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (editable_ && index.isValid()) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool ListTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !editable_ || !index.isValid() || !editHandler_) {
        return false;
    }
    // The handler changes the record through the controller; the list then announces itself
    // and the window reloads the rows.
    editHandler_(index.row(), columnIdentifiers()[index.column()], value);
    return true;
}

}  // namespace ledgora::ui
