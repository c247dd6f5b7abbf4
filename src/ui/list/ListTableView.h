#pragma once

#include <QTableView>

namespace ledgora::ui {

// The table of the list window. Return on a cell starts editing it, as F2 and a double click
// do, and an edit in progress can be ended (stored) before the rows change under it.
class ListTableView final : public QTableView {
    Q_OBJECT
public:
    explicit ListTableView(QWidget* parent = nullptr) : QTableView(parent) {}

    bool isEditing() const { return state() == EditingState; }
    // Stores what is being typed into the current cell and closes its editor.
    void endEditing();

    // While an editor's value is being stored, the rows must not change under the editor: the
    // view still has to close it. A change told meanwhile is held, and `heldChange` is emitted
    // once the editor is closed; true when the change was held.
    bool holdChangeWhileStoring();

signals:
    void heldChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void releaseHeldChange();

    bool storing_ = false;
    bool changeHeld_ = false;
};

}  // namespace ledgora::ui
