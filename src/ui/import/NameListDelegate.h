#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

namespace ledgora::ui {

// A cell that holds one of a list of names (its Qt::EditRole is the name): it is edited in a
// pop-up of the names, and a choice is stored as soon as it is made. A name the list does not
// hold (a rule's category that was renamed since) stays on offer for that cell.
class NameListDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit NameListDelegate(std::function<QStringList()> names, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    std::function<QStringList()> names_;
};

}  // namespace ledgora::ui
