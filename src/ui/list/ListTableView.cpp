/*
 * Starts and ends cell editing, and puts off row changes that arrive while an editor's value is
 * being stored. commitData() raises a flag around the base call, during which
 * holdChangeWhileStoring() notes the change and tells the caller to wait. The signal follows when
 * the editor closes, or from a timer on the next turn of the event loop.
 */
#include "ui/list/ListTableView.h"

#include <QKeyEvent>
#include <QTimer>

namespace ledgora::ui {

void ListTableView::endEditing() {
    if (!isEditing()) {
        return;
    }
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool ListTableView::holdChangeWhileStoring() {
    if (!storing_) {
        return false;
    }
    changeHeld_ = true;
    return true;
}

void ListTableView::commitData(QWidget* editor) {
    storing_ = true;
    QTableView::commitData(editor);
    storing_ = false;
    if (changeHeld_) {
        // The delegate closes the editor next; should it not, the change still shows.
        QTimer::singleShot(0, this, [this] { releaseHeldChange(); });
    }
}

void ListTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    releaseHeldChange();
}

void ListTableView::releaseHeldChange() {
    if (changeHeld_) {
        // Cleared before emitting, so that closeEditor() and the timer do not both announce the
        // same change.
        changeHeld_ = false;
        emit heldChange();
    }
}

void ListTableView::keyPressEvent(QKeyEvent* event) {
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && event->modifiers() == Qt::NoModifier && !isEditing() &&
        currentIndex().isValid() && (model()->flags(currentIndex()) & Qt::ItemIsEditable)) {
        edit(currentIndex());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace ledgora::ui
