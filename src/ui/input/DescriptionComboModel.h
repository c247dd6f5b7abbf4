#pragma once

#include <QAbstractListModel>

namespace ledgora {
class DescriptionHistory;
}

namespace ledgora::ui {

// The list every description combo box of the input window offers: the common descriptions,
// then the recent ones.
class DescriptionComboModel final : public QAbstractListModel {
    Q_OBJECT
public:
    explicit DescriptionComboModel(const DescriptionHistory& history, QObject* parent = nullptr)
        : QAbstractListModel(parent), history_(history) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Call after the history changed.
    void reload();

private:
    const DescriptionHistory& history_;
};

}  // namespace ledgora::ui
