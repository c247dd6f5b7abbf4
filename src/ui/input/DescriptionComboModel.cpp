/*
 * Presents the description history as a flat list, reading each text from it on demand and holding
 * no copy.
 */
#include "ui/input/DescriptionComboModel.h"

#include "app/DescriptionHistory.h"

namespace ledgora::ui {

int DescriptionComboModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : history_.numberOfItems();
}

QVariant DescriptionComboModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return QString::fromStdString(history_.objectValueForItemAtIndex(index.row()));
}

void DescriptionComboModel::reload() {
    // The empty reset makes attached views ask again for the row count and texts.
    beginResetModel();
    endResetModel();
}

}  // namespace ledgora::ui
