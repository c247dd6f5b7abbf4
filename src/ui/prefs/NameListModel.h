#pragma once

#include "app/EditedList.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <functional>
#include <vector>

namespace ledgora::ui {

// A category or payway list of the preferences window as a table: the names, editable, and
// for the categories their colours. Rows are dragged within their own table only, under a
// MIME type of their own that carries the dragged rows as a property list of indices.
class NameListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn = 0, ColorColumn = 1 };

    // `dragType`: "LGRCategoryDataRows" or "LGRPaywayDataRows"; `withColors` adds the colour
    // column.
    NameListModel(QString dragType, bool withColors, QObject* parent = nullptr);

    EditedList& list() { return list_; }
    const EditedList& list() const { return list_; }
    // Starts over from a list as loaded (its converter too).
    void setList(EditedList list);
    // Tells the views after a change made to list() directly.
    void listChanged();

    // A name no entry may take (the income category's, which follows the list unedited).
    void setReservedName(std::string name) { reservedName_ = std::move(name); }
    // Asked when a name typed into a cell is refused; the cell keeps the old name.
    void setRefusedName(std::function<void(EditedList::NameProblem)> refused) {
        refused_ = std::move(refused);
    }
    // Asked when a drop has moved rows, with the rows they now occupy.
    void setRowsMoved(std::function<void(const std::vector<std::size_t>&)> moved) {
        moved_ = std::move(moved);
    }
    // Moves the rows as one block to the gap before `dropRow`; answers their new rows.
    std::vector<std::size_t> moveRows(const std::vector<std::size_t>& rows, std::size_t dropRow);

    static QColor colorOf(const PlistValue& archived);
    static PlistValue archivedColor(const QColor& color);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

private:
    QString dragType_;
    bool withColors_;
    EditedList list_{{}};
    std::string reservedName_;
    std::function<void(EditedList::NameProblem)> refused_;
    std::function<void(const std::vector<std::size_t>&)> moved_;
};

}  // namespace ledgora::ui
