/*
 * Carries out undo and redo for a changed field and for deleted records. QUndoStack calls redo()
 * once on push: the edit is already made by then and skips that call, while the deletion happens
 * in it. Both commands keep the records they act on and refer to a KController that must outlive
 * them.
 */
#include "ui/list/RecordCommands.h"

#include "app/KController.h"
#include "app/RecordEditing.h"
#include "model/DataList.h"

namespace ledgora::ui {

EditRecordCommand::EditRecordCommand(KController& controller, RecordPtr record, Field field,
                                     FieldValue before, FieldValue after, const QString& text)
    : QUndoCommand(text),
      controller_(controller),
      record_(std::move(record)),
      field_(field),
      before_(std::move(before)),
      after_(std::move(after)) {}

void EditRecordCommand::undo() {
    setRecordField(controller_, record_, field_, before_);
}

void EditRecordCommand::redo() {
    // The first redo comes with the push, after the edit was made.
    if (done_) {
        // Cleared so that the next redo, after an undo, does write the new value.
        done_ = false;
        return;
    }
    setRecordField(controller_, record_, field_, after_);
}

DeleteRecordsCommand::DeleteRecordsCommand(KController& controller, RecordArray records,
                                           const QString& text)
    : QUndoCommand(text), controller_(controller), records_(std::move(records)) {}

void DeleteRecordsCommand::undo() {
    // Grouping lets each month's list take its records in one call, filed by the first record's
    // year and month. A month with no list, or a read-only one, is passed over.
    for (const auto& [key, group] : KController::assortDataArray(records_)) {
        const auto list =
            controller_.monthListForYear(group.front()->year(), group.front()->month());
        if (list && !list->isReadOnly()) {
            list->addData(group);
        }
    }
}

void DeleteRecordsCommand::redo() {
    controller_.deleteData(records_);
}

}  // namespace ledgora::ui
