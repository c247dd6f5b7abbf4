#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

namespace ledgora::ui {

// A cell that holds one of a list of names: it shows the name and, when editable, opens a
// pop-up of the names (at once when opened by a click or F2; opened by typing, the key has
// chosen), and a choice is stored as soon as it is made. The cell's Qt::EditRole is the
// name's index in the list (a record's category or payway), or the name itself (a rule's
// category, kept by name); a name the list no longer holds stays on offer for its cell.
class PopUpCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Stores { Index, Name };

    // `names` answers the current names of the list, in index order.
    PopUpCellDelegate(std::function<QStringList()> names, Stores stores, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    std::function<QStringList()> names_;
    Stores stores_;
};

}  // namespace ledgora::ui
