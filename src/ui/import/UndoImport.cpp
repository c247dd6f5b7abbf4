/*
 * Offers to undo the book's last import and words the menu item for it. Both functions ask the
 * controller for the last import; the undo itself runs only from the sheet's answer, and its
 * result goes to the caller's done.
 */
#include "ui/import/UndoImport.h"

#include "app/KController.h"
#include "ui/support/AlertPresenter.h"
#include "ui/support/Texts.h"

namespace ledgora::ui {

void askToUndoImport(
    KController& controller, AlertPresenter& alerts, QWidget* parent,
    std::function<void(const LastImport& undone, const Result<Snapshot>& restored)> done) {
    const auto last = controller.lastImport();
    if (!last) {
        return;
    }
    Alert alert;
    alert.icon = QMessageBox::Question;
    alert.title = texts::ImportWindow::tr("Undo the import?");
    alert.message = texts::ImportWindow::tr(
                        "The book goes back to how it was before the %n record(s) were "
                        "imported (snapshot %1): changes made since then are undone "
                        "too. File ▸ Restore from Backup… keeps what this replaces.",
                        nullptr, static_cast<int>(last->records))
                        .arg(last->snapshot);
    alert.defaultButton = texts::ImportWindow::tr("Undo Import");
    alert.alternateButton = texts::ImportWindow::tr("Cancel");
    // The import's details are copied into the handler, so done still gets them after the undo has
    // run. The controller is held by reference and must outlive the sheet. On any other answer
    // done isn't called.
    alerts.beginSheet(parent, alert,
                      [&controller, undone = *last, done = std::move(done)](int answer) {
                          if (answer == kAlertDefaultReturn) {
                              done(undone, controller.undoLastImport());
                          }
                      });
}

// Names the record count when there is an import to undo, and otherwise gives the plain text.
QString undoImportMenuText(const KController& controller) {
    const auto last = controller.lastImport();
    return last ? texts::Menus::tr("Undo &Import of %n Record(s)", nullptr,
                                   static_cast<int>(last->records))
                : texts::Menus::tr("Undo &Import");
}

}  // namespace ledgora::ui
