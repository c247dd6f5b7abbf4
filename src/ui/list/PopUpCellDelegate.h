#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

namespace ledgora::ui {

// The cells of the category and payway columns: they show the name and, when editable,
// open a pop-up of the names; choosing one stores its index at once.
class PopUpCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `names` answers the current names of the list, in index order.
    PopUpCellDelegate(std::function<QStringList()> names, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    std::function<QStringList()> names_;
};

}  // namespace ledgora::ui
