/*
 * Sets up the list window for a test and works its table. Records are filed through the controller
 * first, then showList() opens the window on a month, and editableList() does both and switches
 * editing on. The remaining functions read the table or type into it, and reach it through
 * table(). Typing relies on keyboard focus, so the window should be active, which showList() waits
 * for.
 */
#include "support/ListWindowDriver.h"

#include "app/KController.h"
#include "ui/list/ListTableModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

namespace ledgora::ui::test {

bool addRecords(KController& controller, int year, int month,
                std::initializer_list<Entry> entries) {
    RecordArray records;
    for (const Entry& entry : entries) {
        // The record starts on the first of the month, and setDate() then moves it to the entry's
        // day. The initializing flag is cleared only once every field is set.
        auto record = std::make_shared<PaymentData>(CivilDate{year, month, 1});
        record->setYear(year);
        record->setMonth(month);
        record->setDate(entry.day);
        record->setCategory(entry.category);
        record->setDetails(entry.details);
        record->setAmount(entry.amount);
        record->setPayway(entry.payway);
        record->setInitializing(false);
        records.push_back(record);
    }
    // addData() returns what went wrong, so an empty result means that all records were accepted.
    return controller.addData(records).empty();
}

ListWinController* showList(AppFixture& app, int year, int month) {
    app.controller().showListWindow();
    auto* list = dynamic_cast<ListWinController*>(app.controller().listWindow());
    if (!list) {
        return nullptr;
    }
    QMainWindow& window = list->window();
    QApplication::setActiveWindow(&window);
    // A window that stays inactive only gives a warning. Reading the table still works then, but
    // typeIntoCell() may find no focused editor.
    if (!QTest::qWaitForWindowActive(&window)) {
        qWarning("the list window did not become active");
    }
    list->showListOfYear(year, month);
    return list;
}

ListWinController* editableList(AppFixture& app, int year, int month,
                                std::initializer_list<Entry> entries) {
    // Filed before the window is shown on the month, so that the list already finds the records
    // there.
    if (!addRecords(app.controller(), year, month, entries)) {
        return nullptr;
    }
    ListWinController* list = showList(app, year, month);
    if (list) {
        list->setListEditable(true);
    }
    return list;
}

QTableView& table(ListWinController& list) {
    auto* view = find<QTableView>(list, "listTable");
    if (!view) {
        // The function returns a reference and has no way to report a missing table, so the test
        // program ends here.
        qFatal("the list window has no table");
    }
    return *view;
}

int rows(ListWinController& list) {
    return table(list).model()->rowCount();
}

QString fieldText(ListWinController& list, const char* name) {
    const auto* field = find<QLineEdit>(list, name);
    return field ? field->text() : QString();
}

QStringList columnTitles(ListWinController& list) {
    QStringList titles;
    const QHeaderView* header = table(list).horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // Walks the columns as they appear on screen, while identifiers go by logical index. If
        // logical column 2 has been moved to the front, visual 0 maps to 2 and its identifier
        // comes first.
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)) {
            titles.append(ListTableModel::columnIdentifiers()[logical]);
        }
    }
    return titles;
}

QStringList shownDetails(ListWinController& list) {
    QStringList details;
    const QAbstractItemModel& model = *table(list).model();
    for (int row = 0; row < model.rowCount(); ++row) {
        // Read from the model, so the details are returned even when their column is hidden.
        details.append(model.index(row, ListTableModel::Details).data().toString());
    }
    return details;
}

bool typeIntoCell(ListWinController& list, int row, int column, const QString& text) {
    QTableView& view = table(list);
    const QModelIndex index = view.model()->index(row, column);
    view.setFocus();
    view.setCurrentIndex(index);
    QTest::keyClick(&view, Qt::Key_Return);
    // An opened editor takes the focus. If none opened, the focus stays on the table, which is no
    // QLineEdit, and the cast gives null.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor) {
        return false;
    }
    // Without the selection the typed text would be added to the old content instead of replacing
    // it.
    editor->selectAll();
    typeText(*editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The table stores the text on the next turn of the event loop.
    QCoreApplication::processEvents();
    // True says that an editor took the text, not that the model accepted it; check the cell for
    // that.
    return true;
}

}  // namespace ledgora::ui::test
