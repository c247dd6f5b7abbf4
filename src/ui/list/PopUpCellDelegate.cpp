#include "ui/list/PopUpCellDelegate.h"

#include <QComboBox>
#include <QTimer>

namespace ledgora::ui {

PopUpCellDelegate::PopUpCellDelegate(std::function<QStringList()> names, QObject* parent)
    : QStyledItemDelegate(parent), names_(std::move(names)) {}

QWidget* PopUpCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex&) const {
    auto* popUp = new QComboBox(parent);
    popUp->addItems(names_());
    popUp->setFrame(false);
    // A choice is an edit of its own: it is stored as soon as it is made.
    connect(popUp, &QComboBox::activated, this, [this, popUp] {
        auto* self = const_cast<PopUpCellDelegate*>(this);
        emit self->commitData(popUp);
        emit self->closeEditor(popUp);
    });
    // Opening the list at once saves the user a key press or a second click.
    QTimer::singleShot(0, popUp, [popUp] {
        if (popUp->isVisible()) {
            popUp->showPopup();
        }
    });
    return popUp;
}

void PopUpCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* popUp = static_cast<QComboBox*>(editor);
    const int current = index.data(Qt::EditRole).toInt();
    popUp->setCurrentIndex(current >= 0 && current < popUp->count() ? current : -1);
}

void PopUpCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    const auto* popUp = static_cast<QComboBox*>(editor);
    const int chosen = popUp->currentIndex();
    if (chosen < 0 || chosen == index.data(Qt::EditRole).toInt()) {
        return;
    }
    model->setData(index, chosen, Qt::EditRole);
}

}  // namespace ledgora::ui
