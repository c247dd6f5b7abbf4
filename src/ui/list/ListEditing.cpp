// Corrections in the list window's table: edit mode, cells typed into, pop-up choices, new
// and deleted records, and sorting by a column. Every change goes through the controller, so
// that the months, the totals and the other windows follow, and onto the undo stack.
#include "ui/list/ListWinController.h"

#include "app/KController.h"
#include "app/RecordEditing.h"
#include "model/DataList.h"
#include "ui/list/CheckPopUpButton.h"
#include "ui/list/ListTableModel.h"
#include "ui/list/ListTableView.h"
#include "ui/list/RecordCommands.h"
#include "ui/support/AlertPresenter.h"
#include "ui/support/AmountText.h"
#include "ui/support/ManagedWindow.h"
#include "ui/support/Texts.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QUndoStack>

#include <algorithm>
#include <optional>

namespace ledgora::ui {

void ListWinController::setListEditable(bool editable) {
    window();
    // The box's own change calls back here once more: nothing is left to do then.
    if (model_->editable() == editable && editCB_->isChecked() == editable) {
        return;
    }
    if (!editable) {
        listTable_->endEditing();
    }
    model_->setEditable(editable);
    editCB_->setChecked(editable);
    reloadTable();
    updateCommands();
}

bool ListWinController::listEditable() const {
    return model_ && model_->editable();
}

void ListWinController::updateCommands() {
    const bool editable = listEditable();
    deleteButton_->setEnabled(editable && (listTable_->selectionModel()->hasSelection() ||
                                           listTable_->currentIndex().isValid()));
}

RecordPtr ListWinController::dataAtIndex(int row) const {
    return model_ ? model_->recordAt(row) : nullptr;
}

RecordPtr ListWinController::dataForSelectedRow() const {
    if (!listTable_) {
        return nullptr;
    }
    // The row the user is on, when it is one of the selected rows; else the first selected.
    const QModelIndex current = listTable_->currentIndex();
    const QItemSelectionModel& selection = *listTable_->selectionModel();
    if (current.isValid() &&
        (selection.isRowSelected(current.row()) || !selection.hasSelection())) {
        return dataAtIndex(current.row());
    }
    const QModelIndexList rows = selection.selectedRows();
    return rows.isEmpty() ? nullptr : dataAtIndex(rows.front().row());
}

void ListWinController::controlTextDidEndEditing(int row, Field field, const QString& text) {
    const RecordPtr record = dataAtIndex(row);
    if (!record) {
        return;
    }
    if (field == Field::Amount) {
        if (const AmountCheck amount = typedCellAmount(text.toStdString()); !amount) {
            // The record keeps its amount; the user learns why the cell did not take the text.
            Alert refusal;
            refusal.icon = QMessageBox::Warning;
            refusal.title = texts::ListWindow::tr("The amount \u201C%1\u201D cannot be stored")
                                .arg(text.trimmed());
            refusal.message = amountProblemMessage(amount.reason);
            refusal.defaultButton = texts::ListWindow::tr("OK");
            services_.alerts.beginSheet(skeleton_.loadedWindow(), refusal, {});
            reloadTable();
            return;
        }
    }
    // Categories and payways are chosen from the cells' pop-ups, never typed.
    const std::optional<FieldValue> typed =
        typedFieldValue(field, text.toStdString(), IndexText::Ignored);
    if (!typed) {
        return;
    }
    const FieldValue& value = *typed;
    const FieldValue before = record->value(field);
    setRecordField(services_.controller, record, field, value);
    const FieldValue after = record->value(field);
    if (compareValues(before, after) == 0) {
        // Refused (a day outside 1 to 31, a year outside 1970 to 2100) or unchanged.
        reloadTable();
        return;
    }
    const QString column =
        model_->headerData(ListTableModel::columnOf(field), Qt::Horizontal).toString();
    undoStack_->push(new EditRecordCommand(services_.controller, record, field, before, value,
                                           texts::ListWindow::tr("Change %1").arg(column)));
}

void ListWinController::changeCategory(int tag) {
    changeIndexField(dataForSelectedRow(), Field::Category, tag);
}

void ListWinController::changePayway(int tag) {
    changeIndexField(dataForSelectedRow(), Field::Payway, tag);
}

void ListWinController::changeIndexField(const RecordPtr& record, Field field, int tag) {
    if (!record || tag < 0 || tag > kLastListItemTag) {
        return;
    }
    const FieldValue before = record->value(field);
    if (intValueOf(before) == tag) {
        return;
    }
    record->setValue(field, tag);
    const QString text = field == Field::Category ? texts::ListWindow::tr("Change Category")
                                                  : texts::ListWindow::tr("Change Payway");
    undoStack_->push(new EditRecordCommand(services_.controller, record, field, before, tag, text));
}

void ListWinController::makeNewData() {
    const RecordPtr selected = dataForSelectedRow();
    const int y = currentDataList_ ? currentDataList_->year() : year();
    const int m = currentDataList_ ? currentDataList_->month() : month();
    services_.controller.showInputWindowWithYear(y, m, selected ? selected->date() : 1);
}

void ListWinController::deleteData() {
    if (!listEditable()) {
        return;
    }
    QList<int> rows;
    for (const QModelIndex& index : listTable_->selectionModel()->selectedRows()) {
        rows.append(index.row());
    }
    // Tabbing into the table makes a record current without selecting it.
    if (rows.isEmpty() && listTable_->currentIndex().isValid()) {
        rows.append(listTable_->currentIndex().row());
    }
    std::sort(rows.begin(), rows.end());
    RecordArray records;
    for (int row : rows) {
        if (RecordPtr record = dataAtIndex(row)) {
            records.push_back(std::move(record));
        }
    }
    if (records.empty()) {
        return;
    }
    const QString text =
        records.size() == 1
            ? texts::ListWindow::tr("Delete Record")
            : texts::ListWindow::tr("Delete %n Records", nullptr, static_cast<int>(records.size()));
    const int column = std::max(listTable_->currentIndex().column(), 0);
    undoStack_->push(new DeleteRecordsCommand(services_.controller, std::move(records), text));
    // The record after the deleted ones becomes the current one, so that the keyboard can go
    // on deleting or correcting from there.
    if (const int count = model_->rowCount(); count > 0) {
        const QModelIndex next = model_->index(std::min(rows.front(), count - 1), column);
        listTable_->selectionModel()->setCurrentIndex(
            next, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

void ListWinController::sortWithKey(Field field) {
    if (!currentDataList_) {
        return;
    }
    currentDataList_->sortWithKey(field);
    reloadTable();
}

void ListWinController::tableHeaderClicked(int section) {
    const Field field = ListTableModel::fieldOf(section);
    sortWithKey(field);
    bool descending = false;
    if (currentDataList_ && currentDataList_->extractedArray().size() > 1) {
        const RecordArray& rows = currentDataList_->extractedArray();
        descending = compareValues(rows.front()->value(field), rows.back()->value(field)) > 0;
    }
    listTable_->horizontalHeader()->setSortIndicator(
        section, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

}  // namespace ledgora::ui
