#include "ui/list/ListTableView.h"

#include <QKeyEvent>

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
