#pragma once

#include "app/LastImport.h"
#include "store/Backups.h"
#include "store/Result.h"

#include <QString>

#include <functional>

class QWidget;

namespace ledgora {
class KController;
}

namespace ledgora::ui {

class AlertPresenter;

// Edit ▸ Undo Import and the import window's Undo Import button: asks on `parent` whether to
// take the book's last import back (KController::lastImport) and, when the user agrees,
// undoes it (KController::undoLastImport) and hands `done` the import and the result. Nothing is
// asked when there is no import to undo.
void askToUndoImport(
    KController& controller, AlertPresenter& alerts, QWidget* parent,
    std::function<void(const LastImport& undone, const Result<Snapshot>& restored)> done);

// The menu item's text: "Undo Import of 12 Records", "Undo Import" with none to undo.
QString undoImportMenuText(const KController& controller);

}  // namespace ledgora::ui
