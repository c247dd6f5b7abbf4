#include "ui/support/PopUpCellDelegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTimer>

namespace ledgora::ui {

PopUpCellDelegate::PopUpCellDelegate(std::function<QStringList()> names, Stores stores,
                                     QObject* parent)
    : QStyledItemDelegate(parent), names_(std::move(names)), stores_(stores) {}

QWidget* PopUpCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const {
    auto* popUp = new QComboBox(parent);
    popUp->addItems(names_());
    popUp->setFrame(false);
    popUp->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
    // A choice is an edit of its own: it is stored as soon as it is made.
    connect(popUp, &QComboBox::activated, this, [this, popUp] {
        auto* self = const_cast<PopUpCellDelegate*>(this);
        emit self->commitData(popUp);
        emit self->closeEditor(popUp);
        // The keys go on to the table, not to the pop-up's list that had them last.
        for (QWidget* up = popUp->parentWidget(); up; up = up->parentWidget()) {
            if (auto* view = qobject_cast<QAbstractItemView*>(up)) {
                view->setFocus();
                break;
            }
        }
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
    if (stores_ == Stores::Index) {
        const int current = index.data(Qt::EditRole).toInt();
        popUp->setCurrentIndex(current >= 0 && current < popUp->count() ? current : -1);
        return;
    }
    const QString current = index.data(Qt::EditRole).toString();
    int found = popUp->findText(current);
    if (found < 0 && !current.isEmpty()) {
        popUp->addItem(current);
        found = popUp->count() - 1;
    }
    popUp->setCurrentIndex(found);
}

void PopUpCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    const auto* popUp = static_cast<QComboBox*>(editor);
    const int chosen = popUp->currentIndex();
    if (chosen < 0) {
        return;
    }
    if (stores_ == Stores::Index) {
        if (chosen != index.data(Qt::EditRole).toInt()) {
            model->setData(index, chosen, Qt::EditRole);
        }
    } else if (popUp->currentText() != index.data(Qt::EditRole).toString()) {
        model->setData(index, popUp->currentText(), Qt::EditRole);
    }
}

}  // namespace ledgora::ui
