#pragma once

#include "model/Field.h"
#include "model/PaymentData.h"
#include "model/Value.h"

#include <QUndoCommand>

namespace ledgora {
class KController;
}

namespace ledgora::ui {

// A change of one field of a record, already made when the command is pushed; undo puts the
// old value back (and the record back into its old month), as setRecordField sets it.
class EditRecordCommand final : public QUndoCommand {
public:
    EditRecordCommand(KController& controller, RecordPtr record, Field field, FieldValue before,
                      FieldValue after, const QString& text);

    void undo() override;
    void redo() override;

private:
    KController& controller_;
    RecordPtr record_;
    Field field_;
    FieldValue before_;
    FieldValue after_;
    bool done_ = true;
};

// Deleted records, kept so that undo can file them into their months again. As with a
// deletion, the months are written with the next save.
class DeleteRecordsCommand final : public QUndoCommand {
public:
    DeleteRecordsCommand(KController& controller, RecordArray records, const QString& text);

    void undo() override;
    void redo() override;

private:
    KController& controller_;
    RecordArray records_;
};

}  // namespace ledgora::ui
