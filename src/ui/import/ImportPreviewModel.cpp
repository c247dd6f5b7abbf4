/*
 * Presents the rows of a statement as a table and layers the user's decisions over them. Check
 * marks and chosen categories are held in maps keyed by line number, apart from the rows, so
 * setRows can replace the rows and put the marks back. The category is not written into a row but
 * worked out by categoryOf each time; display, colour, tool tip and status all rest on it. A
 * change of a mark, a choice or the fallback ends in choicesChanged, whereas setRows only resets
 * the model.
 */
#include "ui/import/ImportPreviewModel.h"

#include "ui/support/AmountText.h"
#include "ui/support/Texts.h"

#include <QGuiApplication>
#include <QPalette>

namespace ledgora::ui {

ImportPreviewModel::ImportPreviewModel(QObject* parent) : QAbstractTableModel(parent) {}

void ImportPreviewModel::setRows(std::vector<ImportRow> rows, QStringList categories) {
    beginResetModel();
    rows_ = std::move(rows);
    categories_ = std::move(categories);
    // A mark set by the user wins over the one the new row came with. This is done before
    // endResetModel, so that views read the final state.
    for (ImportRow& row : rows_) {
        if (const auto found = includedByLine_.find(row.line); found != includedByLine_.end()) {
            row.include = found->second;
        }
    }
    endResetModel();
}

void ImportPreviewModel::setFallback(int category) {
    if (category == fallback_) {
        return;
    }
    fallback_ = category;
    // Category and status both depend on the fallback, so the range spans the columns from one to
    // the other. Without rows the last index would be row -1, hence the test.
    if (!rows_.empty()) {
        emit dataChanged(index(0, CategoryColumn), index(rowCount() - 1, StatusColumn));
    }
    emit choicesChanged();
}

// Only the maps are emptied: the rows on show keep their check marks until the next setRows.
void ImportPreviewModel::forgetChoices() {
    chosenByLine_.clear();
    includedByLine_.clear();
}

void ImportPreviewModel::forgetInclusions() {
    includedByLine_.clear();
}

int ImportPreviewModel::choiceOf(int line) const {
    const auto found = chosenByLine_.find(line);
    return found != chosenByLine_.end() ? found->second : -1;
}

// With a fallback of 3, a row whose own category is 2 gives 2, or 4 if 4 was chosen in it; a row
// with -1 and no choice gives 3. An income row takes neither a choice nor the fallback. The result
// can still be -1.
int ImportPreviewModel::categoryOf(const ImportRow& row) const {
    if (row.income) {
        return row.category;
    }
    if (const int chosen = choiceOf(row.line); chosen >= 0) {
        return chosen;
    }
    return row.category >= 0 ? row.category : fallback_;
}

QStringList ImportPreviewModel::expenseNames() const {
    // Income is the last name, so dropping it leaves the other positions equal to the category
    // numbers. The floor of 0 matters because mid() takes a length of -1 as "up to the end".
    return categories_.mid(0, std::max<qsizetype>(0, categories_.size() - 1));
}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ImportPreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// The order decides: a duplicate is reported as such even when it has no category.
QString ImportPreviewModel::statusOf(const ImportRow& row) const {
    if (row.duplicate) {
        return texts::ImportWindow::tr("Duplicate");
    }
    if (categoryOf(row) < 0) {
        return texts::ImportWindow::tr("Needs a category");
    }
    return row.income ? texts::ImportWindow::tr("Income") : texts::ImportWindow::tr("New");
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const ImportRow& row = rows_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    if (role == Qt::CheckStateRole && column == LineColumn) {
        return row.include ? Qt::Checked : Qt::Unchecked;
    }
    // A duplicate is greyed across the whole row, a missing category only in its own cell.
    if (role == Qt::ForegroundRole &&
        (row.duplicate || (column == CategoryColumn && categoryOf(row) < 0))) {
        return QGuiApplication::palette().color(QPalette::PlaceholderText);
    }
    if (role == Qt::TextAlignmentRole && (column == AmountColumn || column == LineColumn)) {
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (column == CategoryColumn && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        const int category = categoryOf(row);
        if (category >= 0 && category < categories_.size()) {
            return categories_[category];
        }
        // The prompt is for display only; an editor starts with empty text instead of "(choose)".
        return role == Qt::DisplayRole ? texts::ImportWindow::tr("(choose)") : QString();
    }
    if (column == CategoryColumn && role == Qt::ToolTipRole) {
        if (row.income) {
            return texts::ImportWindow::tr("Income: a positive amount or a credit");
        }
        // Asked before the row's source, as in categoryOf, so the tip explains the category
        // actually shown.
        if (choiceOf(row.line) >= 0) {
            return texts::ImportWindow::tr(
                "Chosen here; importing makes it a rule for these "
                "details");
        }
        switch (row.categorySource) {
            case CategorySource::column:
                return texts::ImportWindow::tr("From the file's category column");
            case CategorySource::rule:
                return texts::ImportWindow::tr("From a rule (Rules…)");
            case CategorySource::history:
                return texts::ImportWindow::tr("From records with the same details");
            default:
                return fallback_ >= 0
                           ? texts::ImportWindow::tr("The category of the others")
                           : texts::ImportWindow::tr("Double click, F2 or type to choose");
        }
    }
    // The other roles are dealt with above, and so is the text of the category column, which has
    // no case below.
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (column) {
        case LineColumn:
            return row.line;
        case DateColumn:
            return QStringLiteral("%1/%2/%3")
                .arg(row.date.year)
                .arg(row.date.month)
                .arg(row.date.day);
        case DetailsColumn:
            return QString::fromStdString(row.details);
        case AmountColumn:
            return amountText(row.amount);
        case StatusColumn:
            return statusOf(row);
        default:
            return {};
    }
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
        case LineColumn:
            return texts::ImportWindow::tr("Line");
        case DateColumn:
            return texts::ImportWindow::tr("Date");
        case CategoryColumn:
            return texts::ImportWindow::tr("Category");
        case DetailsColumn:
            return texts::ImportWindow::tr("Details");
        case AmountColumn:
            return texts::ImportWindow::tr("Amount");
        case StatusColumn:
            return texts::ImportWindow::tr("Status");
        default:
            return {};
    }
}

Qt::ItemFlags ImportPreviewModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == LineColumn) {
        flags |= Qt::ItemIsUserCheckable;
    }
    // Income rows refuse editing here, and setData refuses them as well.
    if (index.column() == CategoryColumn && !rows_[static_cast<std::size_t>(index.row())].income) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool ImportPreviewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rowCount()) {
        return false;
    }
    ImportRow& row = rows_[static_cast<std::size_t>(index.row())];
    if (index.column() == LineColumn && role == Qt::CheckStateRole) {
        // The row serves the current view, the map the next setRows.
        row.include = value.value<Qt::CheckState>() == Qt::Checked;
        includedByLine_[row.line] = row.include;
    } else if (index.column() == CategoryColumn && role == Qt::EditRole && !row.income) {
        // The name is looked up among the expense names, whose positions are the category numbers.
        // An unknown name, or income's, gives -1 and changes nothing.
        const auto category = static_cast<int>(expenseNames().indexOf(value.toString()));
        if (category < 0) {
            return false;
        }
        chosenByLine_[row.line] = category;
    } else {
        return false;
    }
    // The whole row is announced, since a new category also changes the status and the colour.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    emit choicesChanged();
    return true;
}

}  // namespace ledgora::ui
