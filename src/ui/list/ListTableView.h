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

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace ledgora::ui
