#pragma once

#include "ui/list/CheckPopUpButton.h"

#include <QList>
#include <QStringList>

namespace ledgora {
class UserDefaults;
}

namespace ledgora::ui {

// The menu that shows and hides the columns of a table: one check item per column, in column
// order, titled as the column's header reads. Its check marks are kept in the user defaults
// (ListColumnMenuStates, one 1 or 0 per item) as soon as one changes.
class ColumnMenu final : public CheckMenu {
    Q_OBJECT
public:
    // `titles` in column order; the columns of `hiddenAtFirst` start unchecked.
    ColumnMenu(UserDefaults& defaults, const QStringList& titles, const QList<int>& hiddenAtFirst,
               QWidget* parent = nullptr);

    bool isColumnShown(int column) const;
    // Shows a hidden column or hides a shown one, and keeps the new states at once.
    void toggleColumn(int column);
    // Takes the stored states over the present ones (an entry that is not a number, or beyond
    // the last column, is passed over), then tells the state of every column.
    void readStates();

signals:
    // Told for the column toggled, and for every column after readStates().
    void columnVisibilityChanged(int column, bool shown);

private:
    void saveStates();

    UserDefaults& defaults_;
};

}  // namespace ledgora::ui
