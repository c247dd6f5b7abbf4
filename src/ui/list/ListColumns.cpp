// The columns of the list window's table: the column menu that hides and shows them, and the
// order and widths the user gave them, kept across runs.
#include "ui/list/ListWinController.h"

#include "ui/list/ListTableView.h"
#include "ui/list/ListWindowFrame.h"

#include "store/UserDefaults.h"
#include "ui/list/CheckPopUpButton.h"
#include "ui/list/ListTableModel.h"
#include "ui/support/Localizable.h"

#include <QAction>
#include <QByteArray>
#include <QHeaderView>
#include <QTableView>

#include <cstdio>

namespace ledgora::ui {

namespace {

constexpr const char* kColumnMenuStatesKey = "ColumnMenuStates";
constexpr const char* kTableLayoutKey = "TableColumns DataListTable";

}  // namespace

QMenu& ListWinController::tableColumnMenu() const {
    return *tableColumnMenu_;
}

QString ListWinController::columnIdentifierOfItem(int item) {
    static const char* const keys[] = {QT_TRANSLATE_NOOP("Localizable", "ColumnIdentifier0"),
                                       QT_TRANSLATE_NOOP("Localizable", "ColumnIdentifier1"),
                                       QT_TRANSLATE_NOOP("Localizable", "ColumnIdentifier2"),
                                       QT_TRANSLATE_NOOP("Localizable", "ColumnIdentifier3"),
                                       QT_TRANSLATE_NOOP("Localizable", "ColumnIdentifier4"),
                                       QT_TRANSLATE_NOOP("Localizable", "ColumnIdentifier5"),
                                       QT_TRANSLATE_NOOP("Localizable", "ColumnIdentifier6")};
    const QStringList& identifiers = ListTableModel::columnIdentifiers();
    if (item < 0 || item >= identifiers.size()) {
        return {};
    }
    const QString identifier = Localizable::tr(keys[item]);
    // Without its translation the key names no column; the menu keeps the table's order then.
    return identifiers.contains(identifier) ? identifier : identifiers[item];
}

void ListWinController::toggleColumnMenuCheck(QAction& item) {
    item.setChecked(!item.isChecked());
    resetTableColumn();
    saveColumnMenuStates();
}

void ListWinController::resetTableColumn() {
    // A hidden column stays in the model, so the header can always show it again.
    QHeaderView* header = listTable_->horizontalHeader();
    const QList<QAction*> items = tableColumnMenu_->actions();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString identifier = columnIdentifierOfItem(static_cast<int>(i));
        const int column = ListTableModel::columnOf(identifier);
        if (column < 0) {
            continue;
        }
        const bool shown = !header->isSectionHidden(column);
        const bool checked = items[i]->isChecked();
        if (shown && !checked) {
            header->hideSection(column);
        } else if (!shown && checked) {
            header->showSection(column);
            header->moveSection(header->visualIndex(column), header->count() - 1);
        }
    }
}

void ListWinController::saveColumnMenuStates() {
    PlistArray states;
    for (const QAction* item : tableColumnMenu_->actions()) {
        states.emplace_back(item->isChecked() ? 1 : 0);
    }
    services_.defaults.set(kColumnMenuStatesKey, PlistValue(std::move(states)));
    if (Status written = services_.defaults.synchronize(); !written) {
        std::fprintf(stderr, "%s\n", written.error().describe().c_str());
    }
}

void ListWinController::readColumnMenuStates() {
    const PlistValue* stored = services_.defaults.object(kColumnMenuStatesKey);
    if (const PlistArray* states = stored ? stored->asArray() : nullptr) {
        const QList<QAction*> items = tableColumnMenu_->actions();
        for (std::size_t i = 0; i < states->size() && i < static_cast<std::size_t>(items.size());
             ++i) {
            if (const auto state = (*states)[i].asInteger()) {
                items[static_cast<qsizetype>(i)]->setChecked(*state == 1);
            }
        }
    }
    resetTableColumn();
}

void ListWinController::saveTableLayout() {
    const QByteArray state = listTable_->horizontalHeader()->saveState();
    services_.defaults.set(kTableLayoutKey, PlistValue(Bytes(state.begin(), state.end())));
}

void ListWinController::restoreTableLayout() {
    const PlistValue* stored = services_.defaults.object(kTableLayoutKey);
    const Bytes* data = stored ? stored->asData() : nullptr;
    if (!data || data->empty()) {
        return;
    }
    QHeaderView* header = listTable_->horizontalHeader();
    header->restoreState(QByteArray(reinterpret_cast<const char*>(data->data()),
                                    static_cast<qsizetype>(data->size())));
    // The rows are in the list's order, whatever the stored layout says of sorting.
    header->setSortIndicator(-1, Qt::AscendingOrder);
}

}  // namespace ledgora::ui
