/*
 * Presents the filtered records of a list as table rows and tells views what became of them.
 * Another list resets the model, while a change within the same list goes through refresh(), which
 * pairs the rows held with the fresh records by pointer. Few differences are told as removals, a
 * reordering and insertions, in that order; many become one layout change. Either way, the
 * snapshot kept in each row is then compared with its record, so that changed values are reported
 * too. Cells are drawn from the live record, and an edit goes to a handler, its result coming back
 * through a later refresh.
 */
#include "ui/list/ListTableModel.h"

#include "calc/NumberUtility.h"
#include "model/DataList.h"
#include "ui/support/AmountText.h"
#include "ui/support/FieldMarks.h"
#include "ui/support/Texts.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <functional>

namespace ledgora::ui {

namespace {

// Past this many runs of rows gone or come, a change is told as one new layout: views handle
// that in one pass, where each run would be a pass of its own.
constexpr int kMostRuns = 8;

// An index outside the names, such as 5 with five names, gives an empty string, so the cell is
// blank.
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

// Built once, on the first call, in the order of kAllFields. That order must stay the order of
// Column, since fieldOf() and columnOf(Field) convert by position alone.
const QStringList& ListTableModel::columnIdentifiers() {
    static const QStringList identifiers = [] {
        QStringList keys;
        for (const Field field : kAllFields) {
            const std::string_view key = keyOf(field);
            // The length is passed along because a string_view need not end in a null character.
            keys.append(QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())));
        }
        return keys;
    }();
    return identifiers;
}

// An unknown identifier gives -1, the result of indexOf().
int ListTableModel::columnOf(const QString& identifier) {
    return static_cast<int>(columnIdentifiers().indexOf(identifier));
}

ListTableModel::ListTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ListTableModel::setList(std::shared_ptr<const DataList> list) {
    beginResetModel();
    list_ = std::move(list);
    rows_.clear();
    if (list_) {
        // The rows hold their own copy of the record pointers. The list may change afterwards, yet
        // the model goes on answering with the rows it last announced until refresh() is called.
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
        // The whole table is reported, as both name columns and the income colour depend on the
        // names. Without rows there would be no valid index to report, hence the check.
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
    // The snapshot is filled by position, so these values must follow the order of the fields in
    // Shown. Most are of type int, and two of them swapped would still compile.
    return {record,
            {record->year(), record->month(), record->date(), record->category(), record->details(),
             record->amount(), record->payway()}};
}

bool ListTableModel::Shown::matches(const PaymentData& record) const {
    // The description is compared last, so that the string is looked at only when all the numbers
    // agree.
    return year == record.year() && month == record.month() && date == record.date() &&
           category == record.category() && amount == record.amount() &&
           payway == record.payway() && details == record.details();
}

// Gives the pairing in both directions. With rows A, B, C and fresh records C, A, D, oldRowOf
// becomes 2, 0, -1 and freshRowOf becomes 1, -1, 0: D is new and B is gone. Records are the same
// when their pointers are, whatever their fields say, and each is expected once per side.
ListTableModel::Matching ListTableModel::match(const RecordArray& fresh) const {
    // Both sides sorted by record, then walked together: no look-up per row.
    using Entry = std::pair<const PaymentData*, int>;
    std::vector<Entry> records;
    records.reserve(fresh.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        records.emplace_back(fresh[i].get(), static_cast<int>(i));
    }
    std::vector<Entry> rows;
    rows.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows.emplace_back(rows_[i].record.get(), static_cast<int>(i));
    }
    const auto byRecord = [](const Entry& a, const Entry& b) {
        // std::less orders unrelated pointers reliably, which the plain < operator does not
        // promise.
        return std::less<>()(a.first, b.first);
    };
    std::sort(records.begin(), records.end(), byRecord);
    std::sort(rows.begin(), rows.end(), byRecord);
    // Everything starts as -1, so whatever the walk leaves unpaired counts as new or gone.
    Matching matching{std::vector<int>(fresh.size(), -1), std::vector<int>(rows_.size(), -1)};
    auto row = rows.begin();
    for (const Entry& record : records) {
        // Rows whose record sorts before the present one have no partner left in the list and are
        // passed over.
        while (row != rows.end() && byRecord(*row, record)) {
            ++row;
        }
        if (row != rows.end() && row->first == record.first) {
            matching.oldRowOf[static_cast<std::size_t>(record.second)] = row->second;
            matching.freshRowOf[static_cast<std::size_t>(row->second)] = record.second;
        }
    }
    return matching;
}

void ListTableModel::refresh() {
    static const RecordArray none;
    const RecordArray& fresh = list_ ? list_->extractedArray() : none;
    // Same records in the same order: the pairing is skipped and only changed values are looked
    // for. The sizes are compared first, so that std::equal never reads past the end of the rows.
    const bool sameRows =
        fresh.size() == rows_.size() &&
        std::equal(fresh.begin(), fresh.end(), rows_.begin(),
                   [](const RecordPtr& record, const Row& row) { return record == row.record; });
    if (!sameRows) {
        const Matching matching = match(fresh);
        // Runs of rows gone and of rows come, counted as the changes would be told.
        int runs = 0;
        for (std::size_t i = 0; i < matching.freshRowOf.size(); ++i) {
            // A run is counted where it starts. A freshRowOf of 0, -1, -1, 1, -1 holds two runs of
            // gone rows: 1 to 2, and 4.
            if (matching.freshRowOf[i] < 0 && (i == 0 || matching.freshRowOf[i - 1] >= 0)) {
                ++runs;
            }
        }
        for (std::size_t i = 0; i < matching.oldRowOf.size(); ++i) {
            if (matching.oldRowOf[i] < 0 && (i == 0 || matching.oldRowOf[i - 1] >= 0)) {
                ++runs;
            }
        }
        // Both kinds of run add up: eight in all are still told one by one, nine are not. Moved
        // rows do not count, since reordering takes a single layout change however many there are.
        if (runs > kMostRuns) {
            replaceRows(fresh, matching);
        } else {
            // The order matters. Reordering numbers the rows as they stand once the gone ones are
            // out, and inserting expects the remaining rows to be in the order of the fresh
            // records already.
            removeGoneRows(matching);
            reorderRows(matching);
            insertNewRows(fresh);
        }
    }
    // Needed on every path. Rows that stayed still carry their old snapshot, so a record edited in
    // place is found here, while rows just added match their record and stay quiet.
    reportChangedRows();
}

void ListTableModel::removeGoneRows(const Matching& matching) {
    const auto gone = [&matching](int row) {
        return matching.freshRowOf[static_cast<std::size_t>(row)] < 0;
    };
    // Last to first, so that the rows before a run keep their numbers.
    int last = static_cast<int>(rows_.size()) - 1;
    // With a freshRowOf of 0, -1, -1, 1, -1, row 4 is removed first and then rows 1 to 2. The
    // numbers in the matching stay valid for the rows still to be visited.
    while (last >= 0) {
        if (!gone(last)) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && gone(first - 1)) {
            --first;
        }
        beginRemoveRows({}, first, last);
        // The range told to the views includes its last row, while erase() stops before its end,
        // hence the + 1.
        rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }
}

// Example: of rows A, B, C, D, B is gone and the list now reads D, A, C. The rows present are A,
// C, D, so keptRow is 0, -1, 1, 2 and order becomes 2, 0, 1.
void ListTableModel::reorderRows(const Matching& matching) {
    // The rows now are those that stayed, in their old order: number them so.
    std::vector<int> keptRow(matching.freshRowOf.size(), -1);
    int kept = 0;
    for (std::size_t old = 0; old < matching.freshRowOf.size(); ++old) {
        if (matching.freshRowOf[old] >= 0) {
            keptRow[old] = kept++;
        }
    }
    std::vector<int> order;  // present rows in their new order
    order.reserve(rows_.size());
    // New records have no row yet and are left out; insertNewRows() adds them afterwards.
    for (const int old : matching.oldRowOf) {
        if (old >= 0) {
            order.push_back(keptRow[static_cast<std::size_t>(old)]);
        }
    }
    // Ascending numbers mean that the rows already stand in the right order, so views are not
    // troubled with a layout change.
    if (std::is_sorted(order.begin(), order.end())) {
        return;
    }
    // Emitted before the persistent indexes are read, because selection models save theirs as such
    // in answer to this signal.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRow(rows_.size());
    std::vector<Row> reordered;
    reordered.reserve(rows_.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The inverse of order: for 2, 0, 1 it is 1, 2, 0, telling for each present row where it
        // goes.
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
}

void ListTableModel::replaceRows(const RecordArray& fresh, const Matching& matching) {
    emit layoutAboutToBeChanged();
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) {
        const int row = matching.freshRowOf[static_cast<std::size_t>(index.row())];
        to.append(row < 0 ? QModelIndex() : this->index(row, index.column()));
    }
    std::vector<Row> replaced;
    replaced.reserve(fresh.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        // The matching still speaks of the old row numbers, which hold until rows_ is replaced
        // below.
        const int old = matching.oldRowOf[i];
        // A row that stays keeps what it showed, so that a change of it is still reported.
        replaced.push_back(old < 0 ? rowFor(fresh[i])
                                   : std::move(rows_[static_cast<std::size_t>(old)]));
    }
    rows_ = std::move(replaced);
    changePersistentIndexList(from, to);
    emit layoutChanged();
}

void ListTableModel::insertNewRows(const RecordArray& fresh) {
    // The rows are now the records that stayed, in the order of `fresh`: what is not among
    // them at its place is new.
    std::size_t at = 0;
    // With rows A, C and fresh records X, A, B, C, X is inserted at row 0, A is found in place at
    // 1, B is inserted at 2, and C is found at 3. Each insertion moves the later rows to where the
    // fresh list has them.
    while (at < fresh.size()) {
        if (at < rows_.size() && rows_[at].record == fresh[at]) {
            ++at;
            continue;
        }
        std::size_t end = at;
        // The run ends at the record of the next row that stayed, or at the end of the list when
        // no row is left.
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
    // Goes one step past the last row; that step counts as unchanged and so closes a run reaching
    // the end of the table.
    for (std::size_t i = 0; i <= rows_.size(); ++i) {
        const bool changed = i < rows_.size() && !rows_[i].shown.matches(*rows_[i].record);
        if (changed) {
            // The snapshot is renewed before the signal, so the same change is not reported again
            // by the next refresh.
            rows_[i].shown = rowFor(rows_[i].record).shown;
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
    // A negative row must be refused before the cast, which would turn it into a huge index.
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
    // Cells have no children: a valid parent has to report no rows, as Qt expects of a table.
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
            if (column != Amount) {
                return {};
            }
            // An amount that is no number is marked; income stands out from the expenses
            // around it. Both in shades that read on the desktop's palette, light or dark.
            if (isUnreadableAmount(record->amount())) {
                return QBrush(refusedColour(QGuiApplication::palette()));
            }
            // The last category is the income one: with six names, that is index 5.
            if (record->category() == static_cast<int>(categories_.size()) - 1) {
                return QBrush(incomeColour(QGuiApplication::palette()));
            }
            return {};
        case Qt::ToolTipRole:
            if (column == Amount && isUnreadableAmount(record->amount())) {
                return texts::ListWindow::tr(
                    "The month file holds no number here; every total counts it as 0.");
            }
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
            return storedAmountText(record.amount());
        case Payway:
            return nameAt(payways_, record.payway());
        default:
            return {};
    }
}

// The name columns hand out the index rather than the name, matching the index that the edit
// handler gets back for them.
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
            // Numbers become text here, so a year is edited as the string "2024".
            return displayValue(record, column).toString();
    }
}

QVariant ListTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers and sections out of range go to the base class; past this point the section is a
    // valid position in both the identifiers and the titles.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == IdentifierRole) {
        return columnIdentifiers()[section];
    }
    if (role == Qt::DisplayRole) {
        // One title per column, in the order of Column. The macro merely marks the strings for
        // translation; the lookup happens at each call.
        static const char* const titles[] = {
            QT_TRANSLATE_NOOP("ListWindow", "Year"),    QT_TRANSLATE_NOOP("ListWindow", "Month"),
            QT_TRANSLATE_NOOP("ListWindow", "Day"),     QT_TRANSLATE_NOOP("ListWindow", "Category"),
            QT_TRANSLATE_NOOP("ListWindow", "Details"), QT_TRANSLATE_NOOP("ListWindow", "Amount"),
            QT_TRANSLATE_NOOP("ListWindow", "Payway")};
        return texts::ListWindow::tr(titles[section]);
    }
    if (role == Qt::TextAlignmentRole) {
        return alignmentOf(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ListTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (editable_ && index.isValid()) {
        // ListTableView looks at this flag before Return opens an editor.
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
