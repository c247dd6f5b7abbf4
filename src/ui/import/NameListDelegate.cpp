/*
 * Edits a cell through a combo box that a view opens in place. The names are fetched anew for each
 * editor, setEditorData selects the cell's present name, and a choice goes through commitData to
 * setModelData before the editor closes.
 */
#include "ui/import/NameListDelegate.h"

#include <QComboBox>
#include <QTimer>

namespace ledgora::ui {

NameListDelegate::NameListDelegate(std::function<QStringList()> names, QObject* parent)
    : QStyledItemDelegate(parent), names_(std::move(names)) {}

QWidget* NameListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    auto* popUp = new QComboBox(parent);
    popUp->addItems(names_());
    popUp->setFrame(false);
    popUp->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
    // QComboBox::activated comes from the user's choice and not from setCurrentIndex, so filling
    // the editor commits nothing. The commit precedes the close, while the editor still exists.
    connect(popUp, &QComboBox::activated, this, [this, popUp] {
        auto* self = const_cast<NameListDelegate*>(this);
        emit self->commitData(popUp);
        emit self->closeEditor(popUp);
        // The keys go on to the table, not to the pop-up's list that had them last.
        if (auto* view = qobject_cast<QWidget*>(self->parent())) {
            view->setFocus();
        }
    });
    // Opened by a click or F2, the list shows at once; opened by typing, the key has chosen.
    QTimer::singleShot(0, popUp, [popUp] {
        if (popUp->isVisible()) {
            popUp->showPopup();
        }
    });
    return popUp;
}

void NameListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* popUp = static_cast<QComboBox*>(editor);
    const QString current = index.data(Qt::EditRole).toString();
    int found = popUp->findText(current);
    // With three names on offer, a missing one is added at index 3 and selected; an empty value
    // that isn't found leaves index -1, no choice.
    if (found < 0 && !current.isEmpty()) {
        popUp->addItem(current);
        found = popUp->count() - 1;
    }
    popUp->setCurrentIndex(found);
}

void NameListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    const auto* popUp = static_cast<QComboBox*>(editor);
    // No choice or the same name writes nothing, so the model sees no edit.
    if (popUp->currentIndex() < 0 || popUp->currentText() == index.data(Qt::EditRole).toString()) {
        return;
    }
    model->setData(index, popUp->currentText(), Qt::EditRole);
}

}  // namespace ledgora::ui
