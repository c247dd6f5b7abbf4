#include "ui/list/ListTableModel.h"

#include "calc/NumberUtility.h"
#include "model/DataList.h"
#include "ui/support/AmountText.h"
#include "ui/support/Localizable.h"

#include <QBrush>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace ledgora::ui {

namespace {

// Past this many runs of rows gone or come, a change is told as one new layout: views handle
// that in one pass, where each run would be a pass of its own.
constexpr int kMostRuns = 8;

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
    static const QStringList identifiers = [] {
        QStringList keys;
        for (const Field field : kAllFields) {
            const std::string_view key = keyOf(field);
            keys.append(QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())));
        }
        return keys;
    }();
    return identifiers;
}

int ListTableModel::columnOf(const QString& identifier) {
    return static_cast<int>(columnIdentifiers().indexOf(identifier));
}

ListTableModel::ListTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ListTableModel::setList(std::shared_ptr<const DataList> list) {
    beginResetModel();
    list_ = std::move(list);
    rows_.clear();
    if (list_) {
        const RecordArray& records = list_->extractedArray();
        rows_.reserve(records.size());
        for (const RecordPtr& record : records) {
            rows_.push_back(rowFor(record));
        }
    }
    endResetModel();
}

void ListTableModel::setNames(QStringList categories, QStringList payways) {
    categories_ = std::move(categories);
    payways_ = std::move(payways);
    // The names, and which amounts are income, read differently.
    if (!rows_.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    }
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

ListTableModel::Row ListTableModel::rowFor(const RecordPtr& record) {
    return {record,
            {record->year(), record->month(), record->date(), record->category(), record->details(),
             record->amount(), record->payway()}};
}

void ListTableModel::refresh() {
    const RecordArray fresh = list_ ? list_->extractedArray() : RecordArray{};
    std::unordered_set<const PaymentData*> kept;
    std::unordered_set<const PaymentData*> before;
    for (const RecordPtr& record : fresh) {
        kept.insert(record.get());
    }
    for (const Row& row : rows_) {
        before.insert(row.record.get());
    }
    // Runs of rows gone and of rows come, counted as the changes would be told.
    int runs = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (!kept.contains(rows_[i].record.get()) &&
            (i == 0 || kept.contains(rows_[i - 1].record.get()))) {
            ++runs;
        }
    }
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        if (!before.contains(fresh[i].get()) && (i == 0 || before.contains(fresh[i - 1].get()))) {
            ++runs;
        }
    }
    if (runs > kMostRuns) {
        replaceRows(fresh);
    } else {
        removeGoneRows(fresh);
        reorderRows(fresh);
        insertNewRows(fresh);
    }
    reportChangedRows();
}

void ListTableModel::removeGoneRows(const RecordArray& fresh) {
    std::unordered_set<const PaymentData*> kept;
    for (const RecordPtr& record : fresh) {
        kept.insert(record.get());
    }
    // Last to first, so that the rows before a run keep their numbers.
    int last = static_cast<int>(rows_.size()) - 1;
    while (last >= 0) {
        if (kept.contains(rows_[static_cast<std::size_t>(last)].record.get())) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 &&
               !kept.contains(rows_[static_cast<std::size_t>(first - 1)].record.get())) {
            --first;
        }
        beginRemoveRows({}, first, last);
        rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }
}

bool ListTableModel::reorderRows(const RecordArray& fresh) {
    std::unordered_map<const PaymentData*, int> oldRow;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        oldRow.emplace(rows_[i].record.get(), static_cast<int>(i));
    }
    std::vector<int> order;  // old rows in their new order
    order.reserve(rows_.size());
    for (const RecordPtr& record : fresh) {
        if (const auto found = oldRow.find(record.get()); found != oldRow.end()) {
            order.push_back(found->second);
        }
    }
    if (std::is_sorted(order.begin(), order.end())) {
        return false;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRow(rows_.size());
    std::vector<Row> reordered;
    reordered.reserve(rows_.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        newRow[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
        reordered.push_back(std::move(rows_[static_cast<std::size_t>(order[i])]));
    }
    rows_ = std::move(reordered);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) {
        to.append(this->index(newRow[static_cast<std::size_t>(index.row())], index.column()));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return true;
}

void ListTableModel::replaceRows(const RecordArray& fresh) {
    std::unordered_map<const PaymentData*, int> newRow;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        newRow.emplace(fresh[i].get(), static_cast<int>(i));
    }
    emit layoutAboutToBeChanged();
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) {
        const auto found = newRow.find(rows_[static_cast<std::size_t>(index.row())].record.get());
        to.append(found == newRow.end() ? QModelIndex()
                                        : this->index(found->second, index.column()));
    }
    std::unordered_map<const PaymentData*, Row*> present;
    for (Row& row : rows_) {
        present.emplace(row.record.get(), &row);
    }
    std::vector<Row> replaced;
    replaced.reserve(fresh.size());
    for (const RecordPtr& record : fresh) {
        const auto found = present.find(record.get());
        // A row that stays keeps what it showed, so that a change of it is still reported.
        replaced.push_back(found == present.end() ? rowFor(record) : std::move(*found->second));
    }
    rows_ = std::move(replaced);
    changePersistentIndexList(from, to);
    emit layoutChanged();
}

void ListTableModel::insertNewRows(const RecordArray& fresh) {
    // The rows are now the records that stayed, in the order of `fresh`: what is not among
    // them at its place is new.
    std::size_t at = 0;
    while (at < fresh.size()) {
        if (at < rows_.size() && rows_[at].record == fresh[at]) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < fresh.size() && !(at < rows_.size() && rows_[at].record == fresh[end])) {
            ++end;
        }
        beginInsertRows({}, static_cast<int>(at), static_cast<int>(end) - 1);
        std::vector<Row> added;
        added.reserve(end - at);
        for (std::size_t i = at; i < end; ++i) {
            added.push_back(rowFor(fresh[i]));
        }
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at),
                     std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
        endInsertRows();
        at = end;
    }
}

void ListTableModel::reportChangedRows() {
    int first = -1;
    for (std::size_t i = 0; i <= rows_.size(); ++i) {
        bool changed = false;
        if (i < rows_.size()) {
            Row fresh = rowFor(rows_[i].record);
            changed = !(fresh.shown == rows_[i].shown);
            if (changed) {
                rows_[i].shown = std::move(fresh.shown);
            }
        }
        if (changed && first < 0) {
            first = static_cast<int>(i);
        } else if (!changed && first >= 0) {
            emit dataChanged(index(first, 0), index(static_cast<int>(i) - 1, ColumnCount - 1));
            first = -1;
        }
    }
}

RecordPtr ListTableModel::recordAt(int row) const {
    if (row < 0 || row >= rowCount()) {
        return nullptr;
    }
    return rows_[static_cast<std::size_t>(row)].record;
}

int ListTableModel::rowOf(const PaymentData* record) const {
    if (!record) {
        return -1;
    }
    const auto found = std::find_if(rows_.begin(), rows_.end(), [record](const Row& row) {
        return row.record.get() == record;
    });
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

int ListTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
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
    // and the window refreshes the rows.
    editHandler_(index.row(), fieldOf(index.column()), value);
    return true;
}

}  // namespace ledgora::ui
