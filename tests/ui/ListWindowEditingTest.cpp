// Corrections in the list window's table: edit mode, cells typed into, pop-up choices,
// deleting, undo and redo, and sorting by a column; the month files on disk afterwards.
#include "support/ListWindowDriver.h"

#include "app/KController.h"
#include "model/DataList.h"
#include "ui/app/AppMenus.h"
#include "ui/list/ListTableModel.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUndoStack>

#include <cmath>

using namespace ledgora;
using namespace ledgora::ui;
using namespace ledgora::ui::test;

namespace {

// The amounts of the rows, top to bottom.
QList<float> amounts(ListWinController& list) {
    // Row numbers go to dataAtIndex as the table shows them, so the values come back in display
    // order. The sorting tests depend on this.
    QList<float> values;
    for (int row = 0; row < rows(list); ++row) {
        values.append(list.dataAtIndex(row)->amount());
    }
    return values;
}

// Asks the model for the flags of each column instead of trying to open an editor, so a column the
// header hides counts as well.
bool anyCellEditable(ListWinController& list, int row) {
    const QAbstractItemModel& model = *table(list).model();
    for (int column = 0; column < ListTableModel::ColumnCount; ++column) {
        if (model.flags(model.index(row, column)) & Qt::ItemIsEditable) {
            return true;
        }
    }
    return false;
}

// This is not the opposite of anyCellEditable: a row with some cells open fails both "not any" and
// "every". Locked rows are therefore tested with the first and open rows with the second, so that
// a half-open row passes neither.
bool everyCellEditable(ListWinController& list, int row) {
    const QAbstractItemModel& model = *table(list).model();
    for (int column = 0; column < ListTableModel::ColumnCount; ++column) {
        if (!(model.flags(model.index(row, column)) & Qt::ItemIsEditable)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data supplies the rows for the
// slot of the same name without the ending. Each test builds its own AppFixture and list window,
// so no test needs another to have run first.
class ListWindowEditingTest : public QObject {
    Q_OBJECT
private slots:
    void aMonthOutsideTheYearIsRefused();
    void editingTheMonthMovesTheRecord();
    void amountCellsDropThousandsSeparators_data();
    void amountCellsDropThousandsSeparators();
    void refusedCellAmountsChangeNothingAndSayWhy_data();
    void refusedCellAmountsChangeNothingAndSayWhy();
    void inPlaceEditsLeaveNoEditorWarning_data();
    void inPlaceEditsLeaveNoEditorWarning();
    void anAmountThatIsNoNumberIsMarkedAndCountsAsZero();
    void cellsAndDeleteAreLockedOutsideEditMode();
    void theEditSwitchOpensCellsAndDelete();
    void editModeFollowsTheBoxHoweverItChanges_data();
    void editModeFollowsTheBoxHoweverItChanges();
    void editModeStaysFromMonthToMonth();
    void popUpCellsStoreTheIndexChosen();
    void aPopUpChoiceChangesTheRecordOfItsCell();
    void deletingMakesTheNextRecordCurrent();
    void undoBringsBackDeletedRecordsOnDisk();
    void redoDeletesAgainAndSaysWhatItRedoes();
    void undoReversesAMoveToAnotherMonth();
    void undoAndRedoOfCellEdits();
    void headerClicksSortBothWays();
    void filteringShowsTheListsOwnOrderAgain();
};

void ListWindowEditingTest::aMonthOutsideTheYearIsRefused() {
    AppFixture app;
    ListWinController* list =
        editableList(app, 2005, 3, {{10, 0, "moves", 500}, {12, 0, "stays", 700}});
    QVERIFY(list);
    // The record itself is kept, so the check below follows it even if row 0 came to show another
    // one.
    const RecordPtr record = list->dataAtIndex(0);

    // A true result from typeIntoCell does not mean the value was accepted: 13 is refused here and
    // the call still has to succeed. Only the checks on the record and the row count show the
    // refusal.
    QVERIFY(typeIntoCell(*list, 0, ListTableModel::Month, QStringLiteral("13")));

    QCOMPARE(record->month(), 3);
    QCOMPARE(rows(*list), 2);
}

void ListWindowEditingTest::editingTheMonthMovesTheRecord() {
    AppFixture app;
    ListWinController* list =
        editableList(app, 2005, 3, {{10, 0, "moves", 500}, {12, 0, "stays", 700}});
    QVERIFY(list);
    auto march = app.controller().monthListForYear(2005, 3);
    // Taken before the edit, because afterwards the record is no longer in March's array.
    const RecordPtr moving = march->dataListArray()[0];

    QVERIFY(typeIntoCell(*list, 0, ListTableModel::Month, QStringLiteral("4")));

    QCOMPARE(moving->month(), 4);
    QCOMPARE(shownDetails(*list), QStringList{"stays"});
    const auto april = app.controller().monthListForYear(2005, 4);
    QCOMPARE(april->dataListArray().size(), std::size_t{1});
    // Compares the pointers, so April must hold the very record that left March and not a copy
    // with the same contents.
    QCOMPARE(april->dataListArray()[0], moving);
    // A move changes two months, and both must be marked for saving. With March unmarked, its file
    // would keep the record that April's file also gets; with April unmarked, the record would be
    // in neither file.
    QVERIFY(march->isEdited());
    QVERIFY(april->isEdited());
    QVERIFY(app.controller().saveAllEditedData().empty());
    // One record in each file: "stays" is left in March and "moves" is now in April, so nothing
    // was lost or stored twice.
    QCOMPARE(app.storedRecords(2005, 3).size(), std::size_t{1});
    QCOMPARE(app.storedRecords(2005, 4).size(), std::size_t{1});
}

void ListWindowEditingTest::amountCellsDropThousandsSeparators_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("shown");
    // The comma is dropped and the rest read as 1234.5. The cell then puts the comma back and
    // fills the fraction up to two digits, while whole amounts are shown without a fraction.
    QTest::newRow("grouped with a fraction") << "1,234.5" << 1234.5f << "1,234.50";
    // Text with no number at the start is stored as 0 and is not refused, unlike the amounts in
    // refusedCellAmountsChangeNothingAndSayWhy.
    QTest::newRow("no digits") << "lunch" << 0.0f << "0";
    QTest::newRow("leading number") << "980 yen" << 980.0f << "980";
    // Reading stops at the first character that cannot continue the number, so the cell stores 100
    // and not 200.
    QTest::newRow("no arithmetic") << "100*2" << 100.0f << "100";
    // The same number as in the first row, typed with full-width digits, comma and full stop. It
    // must give the same stored value and the same ordinary text.
    QTest::newRow("full-width") << "\uFF11\uFF0C\uFF12\uFF13\uFF14\uFF0E\uFF15" << 1234.5f
                                << "1,234.50";
    // 16,777,216 is 2 to the power 24, up to which a float holds every whole number exactly. The
    // limit itself is still accepted, and the minus sign shows that the negative side reaches as
    // far.
    QTest::newRow("the largest a file holds to the unit")
        << "-16,777,216" << -16777216.0f << "-16,777,216";
}

void ListWindowEditingTest::amountCellsDropThousandsSeparators() {
    QFETCH(QString, typed);
    QFETCH(float, stored);
    QFETCH(QString, shown);
    AppFixture app;
    ListWinController* list = editableList(app, 2005, 3, {{10, 0, "amount", 500}});
    QVERIFY(list);

    QVERIFY(typeIntoCell(*list, 0, ListTableModel::Amount, typed));

    QCOMPARE(list->dataAtIndex(0)->amount(), stored);
    // The keyboard goes on in the table, on the same record.
    QCOMPARE(QApplication::focusWidget(), &table(*list));
    QCOMPARE(table(*list).currentIndex().row(), 0);
    const QModelIndex cell = table(*list).model()->index(0, ListTableModel::Amount);
    QCOMPARE(cell.data().toString(), shown);
    // The list holds this one expense, so the total has to read exactly as the cell does.
    QCOMPARE(fieldText(*list, "expendTotalTF"), shown);
}

void ListWindowEditingTest::refusedCellAmountsChangeNothingAndSayWhy_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("why");
    QTest::newRow("beyond a float's units")
        << "99999999999999999999"
        << "The amount is beyond 16,777,216, the largest a month file holds to the unit.";
    // The first whole number a float cannot hold: turned into a float it becomes 16,777,216, which
    // is allowed. A limit checked only after that conversion would let this amount through and
    // store one unit less.
    QTest::newRow("one past the limit")
        << "16,777,217"
        << "The amount is beyond 16,777,216, the largest a month file holds to the unit.";
    // Too large even for a double, so it reads as infinity. It gets the message about finite
    // numbers and not the one about the limit.
    QTest::newRow("beyond every number") << "1e999"
                                         << "The result is no finite number (a division by zero?).";
}

void ListWindowEditingTest::refusedCellAmountsChangeNothingAndSayWhy() {
    QFETCH(QString, typed);
    QFETCH(QString, why);
    AppFixture app;
    ListWinController* list = editableList(app, 2005, 3, {{10, 0, "amount", 500}});
    QVERIFY(list);

    QVERIFY(typeIntoCell(*list, 0, ListTableModel::Amount, typed));

    QCOMPARE(list->dataAtIndex(0)->amount(), 500.0f);
    // Comparing the whole list of titles also proves that there was just one alert. The title
    // quotes the text as it was typed, commas included.
    QCOMPARE(app.alerts().titles(),
             QStringList{QString("The amount \u201C%1\u201D cannot be stored").arg(typed)});
    QCOMPARE(app.alerts().shown().front()->alert.message, why);
    QCOMPARE(table(*list).model()->index(0, ListTableModel::Amount).data().toString(),
             QString("500"));
    // A refused entry must leave no undo step, or the next undo would appear to do nothing.
    QCOMPARE(list->undoStack().count(), 0);
}

void ListWindowEditingTest::inPlaceEditsLeaveNoEditorWarning_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    // The cast to int is needed because a test row's value must have exactly the type its column
    // was declared with, and the enumerator has its own type.
    QTest::newRow("a month: the record leaves the list") << int(ListTableModel::Month) << "4";
    QTest::newRow("a year: the record leaves the list") << int(ListTableModel::Year) << "2006";
    // The 10th becomes the 30th, so the edited record goes behind the one of the 12th and its row
    // changes while the edit is being finished.
    QTest::newRow("a day: the rows are sorted again") << int(ListTableModel::Date) << "30";
    QTest::newRow("an amount") << int(ListTableModel::Amount) << "900";
    QTest::newRow("details") << int(ListTableModel::Details) << "changed";
}

void ListWindowEditingTest::inPlaceEditsLeaveNoEditorWarning() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    // Set before anything is typed, so that a matching Qt warning from then on fails the test. The
    // pattern is case-sensitive: "editor" alone would not match the capital E in "closeEditor".
    QTest::failOnWarning(QRegularExpression(QStringLiteral("closeEditor|editor")));
    AppFixture app;
    ListWinController* list =
        editableList(app, 2005, 3, {{10, 0, "first", 500}, {12, 0, "second", 700}});
    QVERIFY(list);
    // The Year column has to be visible for its row of the test, because no editor can be opened
    // in a hidden section. For the other columns it makes no difference.
    table(*list).horizontalHeader()->showSection(ListTableModel::Year);

    QVERIFY(typeIntoCell(*list, 0, column, typed));
    // Lets queued work from closing the editor run now, while a warning from it still fails this
    // test.
    QCoreApplication::processEvents();

    // The table shows the month as it is now, and the keyboard goes on in it.
    const auto march = app.controller().monthListForYear(2005, 3);
    // The expected count comes from the month and is not fixed: a new month or year leaves one
    // row, the other edits leave two.
    QCOMPARE(rows(*list), static_cast<int>(march->extractedArray().size()));
    QCOMPARE(QApplication::focusWidget(), &table(*list));
}

void ListWindowEditingTest::anAmountThatIsNoNumberIsMarkedAndCountsAsZero() {
    AppFixture app;
    // Only a file written before amounts were checked holds one.
    QVERIFY(app.controller()
                .addData({PaymentData::fromArchive(2005, 3, 10, 0, "old", std::nanf(""), 0),
                          PaymentData::fromArchive(2005, 3, 11, 0, "fine", 300.0f, 0)})
                .empty());
    ListWinController* list = showList(app);
    QVERIFY(list);
    const QModelIndex cell = table(*list).model()->index(0, ListTableModel::Amount);
    QCOMPARE(cell.data().toString(), QString("\u26A0 nan"));
    QVERIFY(cell.data(Qt::ToolTipRole).toString().contains("counts it as 0"));
    // A plain sum of nan and 300 would be nan. The total leaves the bad amount out, shows 300, and
    // carries the same mark as the cell.
    QCOMPARE(fieldText(*list, "expendTotalTF"), QString("\u26A0 300"));
    QCOMPARE(fieldText(*list, "extractedTotalTF"), QString("300"));
}

void ListWindowEditingTest::cellsAndDeleteAreLockedOutsideEditMode() {
    AppFixture app;
    QVERIFY(addRecords(app.controller(), 2005, 3, {{10, 0, "a", 500}, {11, 1, "b", 600}}));
    ListWinController* list = showList(app);
    QVERIFY(list);
    // With a row selected, a disabled button can only be due to edit mode and not to an empty
    // selection.
    table(*list).selectRow(0);

    QVERIFY(!anyCellEditable(*list, 0));
    QVERIFY(!find<QPushButton>(*list, "deleteButton")->isEnabled());
    // The key reaches deletion without the button, so it needs its own check that nothing is
    // removed.
    QTest::keyClick(&table(*list), Qt::Key_Delete);
    QCOMPARE(rows(*list), 2);
}

void ListWindowEditingTest::theEditSwitchOpensCellsAndDelete() {
    AppFixture app;
    QVERIFY(addRecords(app.controller(), 2005, 3, {{10, 0, "a", 500}, {11, 1, "b", 600}}));
    ListWinController* list = showList(app);
    QVERIFY(list);
    table(*list).selectRow(0);

    // The setup is the same as in cellsAndDeleteAreLockedOutsideEditMode; this click is the one
    // difference, so it alone must open the cells and the button.
    QTest::mouseClick(find<QCheckBox>(*list, "editCB"), Qt::LeftButton);

    QVERIFY(list->listEditable());
    QVERIFY(everyCellEditable(*list, 0));
    QVERIFY(find<QPushButton>(*list, "deleteButton")->isEnabled());
}

void ListWindowEditingTest::editModeFollowsTheBoxHoweverItChanges_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("a screen reader's toggle action") << "toggle action";
    QTest::newRow("the space bar") << "space";
    QTest::newRow("set by code") << "setChecked";
}

void ListWindowEditingTest::editModeFollowsTheBoxHoweverItChanges() {
    QFETCH(QString, how);
    AppFixture app;
    QVERIFY(addRecords(app.controller(), 2005, 3, {{10, 0, "a", 500}}));
    ListWinController* list = showList(app);
    QVERIFY(list);
    auto* box = find<QCheckBox>(*list, "editCB");
    // Flips the box in the way the test row names and checks that the window followed. A QVERIFY
    // that fails in here returns from the lambda only, so the checks after each call are still
    // carried out.
    const auto change = [&] {
        if (how == "space") {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
        } else if (how == "setChecked") {
            // setChecked emits toggled but not clicked. Edit mode must therefore hang on the box's
            // state and not on clicks, or this way of changing it would be missed.
            box->setChecked(!box->isChecked());
        } else {
            // Qt's accessibility cache owns the interface, so the test must not delete it.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
            QVERIFY(accessible && accessible->actionInterface());
            const QString action = QAccessibleActionInterface::toggleAction();
            QVERIFY(accessible->actionInterface()->actionNames().contains(action));
            accessible->actionInterface()->doAction(action);
        }
        QCOMPARE(list->listEditable(), box->isChecked());
    };
    change();
    QVERIFY(box->isChecked());
    QVERIFY(list->listEditable());
    QVERIFY(everyCellEditable(*list, 0));
    // The second change goes the other way: the box was on after the first, so edit mode must now
    // end and every cell be locked again.
    change();
    QVERIFY(!list->listEditable());
    QVERIFY(!anyCellEditable(*list, 0));
}

void ListWindowEditingTest::editModeStaysFromMonthToMonth() {
    AppFixture app;
    ListWinController* list = showList(app);
    QVERIFY(list);
    list->setListEditable(true);
    // Goes to another month and back, since either change could reset the mode. Edit mode belongs
    // to the window and not to the month shown.
    list->showListOfYear(2005, 4);
    list->showListOfYear(2005, 3);
    QVERIFY(list->listEditable());
}

void ListWindowEditingTest::popUpCellsStoreTheIndexChosen() {
    AppFixture app;
    ListWinController* list = editableList(app, 2005, 3, {{10, 0, "a", 500}, {11, 1, "b", 600}});
    QVERIFY(list);

    table(*list).selectRow(0);
    list->changeCategory(kIncome);
    // Selected again, so that the second choice does not depend on what the first one left
    // selected.
    table(*list).selectRow(0);
    list->changePayway(3);

    // The 500 of row 0 now counts as income, which shows that the category reached the record and
    // that the month's totals follow it.
    QCOMPARE(app.controller().monthListForYear(2005, 3)->incomeTotal(), 500.0f);
    QCOMPARE(list->dataAtIndex(0)->payway(), 3);
    // The record stores the index 3, and the model turns it into the text for display.
    QCOMPARE(table(*list).model()->index(0, ListTableModel::Payway).data().toString(),
             QStringLiteral("Bank Transfer"));
}

void ListWindowEditingTest::aPopUpChoiceChangesTheRecordOfItsCell() {
    AppFixture app;
    ListWinController* list = editableList(app, 2005, 3, {{10, 0, "a", 500}, {11, 1, "b", 600}});
    QVERIFY(list);
    QAbstractItemModel& model = *table(*list).model();

    // Both rows are selected, yet the value is written to the cell of row 1 only. Code that went
    // by the selection instead of the cell's index would change row 0 as well, whose category must
    // stay 0.
    table(*list).selectAll();
    QVERIFY(model.setData(model.index(1, ListTableModel::Category), 4));

    QCOMPARE(list->dataAtIndex(0)->category(), 0);
    QCOMPARE(list->dataAtIndex(1)->category(), 4);
}

void ListWindowEditingTest::deletingMakesTheNextRecordCurrent() {
    AppFixture app;
    QVERIFY(addRecords(app.controller(), 2005, 3,
                       {{10, 0, "a", 500}, {11, 1, "b", 600}, {12, 0, "c", 700}}));
    ListWinController* list = showList(app);
    QVERIFY(list);
    list->setListEditable(true);
    table(*list).setFocus();
    table(*list).selectRow(1);

    QTest::keyClick(&table(*list), Qt::Key_Delete);

    QCOMPARE(shownDetails(*list), (QStringList{"a", "c"}));
    // The next record is the current one, ready for the next key.
    QCOMPARE(table(*list).currentIndex().row(), 1);
    QCOMPARE(list->dataForSelectedRow()->details(), std::string("c"));
    // The first of these keys deletes "c", the last row, so there is no next record and "a" has to
    // become current. Otherwise the second key would have nothing to delete and one row would be
    // left.
    QTest::keyClick(&table(*list), Qt::Key_Delete);
    QTest::keyClick(&table(*list), Qt::Key_Delete);
    QCOMPARE(rows(*list), 0);
}

void ListWindowEditingTest::undoBringsBackDeletedRecordsOnDisk() {
    AppFixture app;
    ListWinController* list =
        editableList(app, 2005, 3, {{1, 0, "first", 100}, {2, 0, "second", 200}});
    QVERIFY(list);
    table(*list).selectRow(0);
    QTest::mouseClick(find<QPushButton>(*list, "deleteButton"), Qt::LeftButton);
    QCOMPARE(rows(*list), 1);
    // Saved between the deletion and the undo, so the file really loses the record. The undo must
    // then mark the month as edited again, or the second save would leave one record on disk.
    QVERIFY(app.controller().saveAllEditedData().empty());
    QCOMPARE(app.storedRecords(2005, 3).size(), std::size_t{1});

    // Ctrl+Z in the table, where no text field takes it.
    table(*list).setFocus();
    QTest::keyClick(&table(*list), Qt::Key_Z, Qt::ControlModifier);

    QCOMPARE(rows(*list), 2);
    QCOMPARE(fieldText(*list, "expendTotalTF"), QStringLiteral("300"));
    QVERIFY(app.controller().saveAllEditedData().empty());
    QCOMPARE(app.storedRecords(2005, 3).size(), std::size_t{2});
}

void ListWindowEditingTest::redoDeletesAgainAndSaysWhatItRedoes() {
    AppFixture app;
    ListWinController* list =
        editableList(app, 2005, 3, {{1, 0, "first", 100}, {2, 0, "second", 200}});
    QVERIFY(list);
    table(*list).selectRow(0);
    list->deleteData();
    list->undoStack().undo();
    QCOMPARE(rows(*list), 2);

    // Edit ▸ Redo deletes it again, and says what it redoes.
    table(*list).setFocus();
    app.app().menus().validate();
    QAction* redo = app.app().menus().redoAction();
    QVERIFY(redo->isEnabled());
    // The words after "Redo" come from the step that was undone, and the ampersand marks the
    // shortcut letter in the menu.
    QCOMPARE(redo->text(), QStringLiteral("&Redo Delete Record"));
    redo->trigger();
    QCOMPARE(shownDetails(*list), QStringList{"second"});
}

void ListWindowEditingTest::undoReversesAMoveToAnotherMonth() {
    AppFixture app;
    ListWinController* list = editableList(app, 2005, 3, {{10, 0, "lunch", 500}});
    QVERIFY(list);
    const RecordPtr record = list->dataAtIndex(0);
    QVERIFY(typeIntoCell(*list, 0, ListTableModel::Month, QStringLiteral("4")));
    QCOMPARE(record->month(), 4);
    QCOMPARE(rows(*list), 0);

    // The moved record is no longer in the table, so undo has to work from the record and not from
    // a selected row.
    list->undoStack().undo();

    QCOMPARE(record->month(), 3);
    QCOMPARE(rows(*list), 1);
    // The record must leave April as well as return to March, or it would be in both months.
    QVERIFY(app.controller().monthListForYear(2005, 4)->dataListArray().empty());
}

void ListWindowEditingTest::undoAndRedoOfCellEdits() {
    AppFixture app;
    ListWinController* list = editableList(app, 2005, 3, {{10, 0, "lunch", 500}});
    QVERIFY(list);
    const RecordPtr record = list->dataAtIndex(0);

    QVERIFY(typeIntoCell(*list, 0, ListTableModel::Details, QStringLiteral("dinner")));
    QVERIFY(typeIntoCell(*list, 0, ListTableModel::Date, QStringLiteral("31")));
    QCOMPARE(record->date(), 31);
    // Refused: no change, nothing to undo.
    QVERIFY(typeIntoCell(*list, 0, ListTableModel::Date, QStringLiteral("32")));
    QCOMPARE(record->date(), 31);
    // Two accepted edits make two steps, and the refused 32 adds none. Edits of the same record
    // are not merged into one step.
    QCOMPARE(list->undoStack().count(), 2);

    list->undoStack().undo();
    list->undoStack().undo();
    QCOMPARE(record->date(), 10);
    QCOMPARE(record->details(), std::string("lunch"));
    // The undos took back the date first and then the details, so one redo brings back only
    // "dinner"; the date stays at 10.
    list->undoStack().redo();
    QCOMPARE(record->details(), std::string("dinner"));
    QVERIFY(app.controller().saveAllEditedData().empty());
    // The third value of a stored record is its details. The file must hold the redone text, so
    // redo has to mark the month for saving too.
    QCOMPARE(std::get<2>(app.storedRecords(2005, 3).at(0)), QStringLiteral("dinner"));
}

void ListWindowEditingTest::headerClicksSortBothWays() {
    AppFixture app;
    QVERIFY(addRecords(app.controller(), 2005, 3,
                       {{1, 0, "b", 300}, {2, 0, "a", 100}, {3, 0, "c", 200}}));
    ListWinController* list = showList(app);
    QVERIFY(list);
    QHeaderView* header = table(*list).horizontalHeader();
    const int amount = ListTableModel::Amount;

    // A real click just inside the left edge of the Amount section. It goes to the viewport, where
    // the header receives its mouse events, and the section's position is measured there too, so
    // scrolling does not matter.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(amount) + 5, header->height() / 2));
    QCOMPARE(amounts(*list), (QList<float>{100, 200, 300}));
    QCOMPARE(header->sortIndicatorSection(), amount);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);

    // Emitting the signal bypasses the header's own mouse handling, so the list's code alone must
    // reverse the order and set the arrow to descending.
    emit header->sectionClicked(amount);
    QCOMPARE(amounts(*list), (QList<float>{300, 200, 100}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

void ListWindowEditingTest::filteringShowsTheListsOwnOrderAgain() {
    AppFixture app;
    QVERIFY(addRecords(app.controller(), 2005, 3,
                       {{1, 0, "b", 300}, {2, 0, "a", 100}, {3, 0, "c", 200}}));
    ListWinController* list = showList(app);
    QVERIFY(list);
    QHeaderView* header = table(*list).horizontalHeader();
    emit header->sectionClicked(ListTableModel::Amount);
    QCOMPARE(amounts(*list), (QList<float>{100, 200, 300}));

    auto& details = *find<QLineEdit>(*list, "detailsSearchTF");
    // A line edit reports a change only when its text differs. Clearing the empty field at once
    // would do nothing, so a space is put in first.
    details.setText(QStringLiteral(" "));
    details.clear();

    // Back in order of the day, 1, 2, 3, which gives 300, 100, 200. Filtering drops the sorting by
    // amount.
    QCOMPARE(amounts(*list), (QList<float>{300, 100, 200}));
    // Section -1 is Qt's way of showing no sort arrow, so the header does not claim an order that
    // the rows no longer have.
    QCOMPARE(header->sortIndicatorSection(), -1);
}

// Supplies main with the QApplication that widgets need. The moc file is included below it because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ListWindowEditingTest)
#include "ListWindowEditingTest.moc"
