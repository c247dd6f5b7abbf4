// The list window driven as a user drives it: the real window, key clicks into its cells and
// fields, and the month files on disk afterwards.
#include "support/AppFixture.h"

#include "app/KController.h"
#include "model/DataList.h"
#include "model/ModifMonthList.h"
#include "store/AtomicFile.h"
#include "store/DataFolder.h"
#include "store/MonthFile.h"
#include "ui/app/AppMenus.h"
#include "ui/app/TerminationSignals.h"
#include "ui/input/DateStepper.h"
#include "ui/input/InputWinController.h"
#include "ui/list/CheckPopUpButton.h"
#include "ui/list/ColumnMenu.h"
#include "ui/list/ExtractionPanel.h"
#include "ui/list/ListTableModel.h"
#include "ui/list/ListWinController.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <csignal>

using namespace ledgora;
using namespace ledgora::ui;
using ledgora::ui::test::AppFixture;

namespace {

constexpr int kIncome = 8;  // the last of the nine default categories

// Filled as an aggregate; payway may be left out and is then 0, so an entry needs four values.
struct Entry {
    int day;
    int category;
    const char* details;
    float amount;
    int payway = 0;
};

void addRecords(KController& controller, int year, int month,
                std::initializer_list<Entry> entries) {
    RecordArray records;
    for (const Entry& entry : entries) {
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
    // QVERIFY returns only from the function it stands in. A failure here is recorded, but the
    // calling test goes on with its next line.
    QVERIFY(controller.addData(records).empty());
}

// The list window, shown, active and on the given month.
ListWinController& listWindow(AppFixture& app, int year = 2005, int month = 3) {
    app.controller().showListWindow();
    auto* list = dynamic_cast<ListWinController*>(app.controller().listWindow());
    if (!list) {
        // The helper returns a reference and so has no way to say that there is no window; qFatal
        // ends the whole run instead of letting a null be dereferenced.
        qFatal("the app made no list window");
    }
    QMainWindow& window = list->window();
    // typeIntoCell finds the cell editor as the focused widget, and a widget has the focus only in
    // the active window. A window that does not become active is merely warned about, since tests
    // that use no keys can still pass.
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) {
        qWarning("the list window did not become active");
    }
    // Month 0 asks for the whole year. The month is set on every call, so a test starts where it
    // says, whatever month the window opened on.
    list->showListOfYear(year, month);
    return *list;
}

// Looks a child up by type and object name together, at any depth. A control of the right name but
// another type counts as absent and ends the run.
template <typename Control>
Control& control(ListWinController& list, const char* name) {
    auto* found = list.window().findChild<Control*>(QString::fromLatin1(name));
    if (!found) {
        qFatal("no control named %s", name);
    }
    return *found;
}

QTableView& table(ListWinController& list) {
    return control<QTableView>(list, "listTable");
}

QString fieldText(ListWinController& list, const char* name) {
    return control<QLineEdit>(list, name).text();
}

// Types into a cell as a user does: Return opens the editor, the text replaces what was there,
// Return stores it.
void typeIntoCell(ListWinController& list, int row, const QString& identifier,
                  const QString& text) {
    QTableView& view = table(list);
    // The identifier is turned into the model's column, which holds even if the header's sections
    // have been moved.
    const QModelIndex index = view.model()->index(row, ListTableModel::columnOf(identifier));
    view.setFocus();
    view.setCurrentIndex(index);
    QTest::keyClick(&view, Qt::Key_Return);
    // The open editor is found as the widget with the focus. If Return opened none, the cast gives
    // null and the helper returns before it types; the test is then marked as failed but goes on.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY2(editor, "Return opened no editor");
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The table stores the text on the next turn of the event loop.
    QCoreApplication::processEvents();
}

int rows(ListWinController& list) {
    return table(list).model()->rowCount();
}

QStringList columnTitles(ListWinController& list) {
    QStringList titles;
    const QHeaderView* header = table(list).horizontalHeader();
    // Walks the header from left to right and turns each place into the model's column, because
    // the identifiers are kept in that order. With Amount moved to place 1, place 1 gives Amount
    // and not Month. Hidden sections still take up a place and are skipped.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)) {
            titles.append(ListTableModel::columnIdentifiers()[logical]);
        }
    }
    return titles;
}

}  // namespace

// The tests work through the real controls and check what the controller holds and, where it
// matters, what is on disk after a save. Most open the window with listWindow; those about the
// month the window opens on take it from the controller instead, because listWindow sets a month
// itself. References to controls belong to one run, so after a restart they are looked up again.
class ListWindowTest : public QObject {
    Q_OBJECT
private slots:
    void stepperFoldsMonthsAndAnnouncesTheChange_data();
    void stepperFoldsMonthsAndAnnouncesTheChange();
    void opensOnTheHouseholdMonthAfterTheClosingDay_data();
    void opensOnTheHouseholdMonthAfterTheClosingDay();
    void wholeYearShowsEveryMonthAndFollowsChanges();
    void editingTheMonthMovesTheRecord();
    void amountCellsDropThousandsSeparators_data();
    void amountCellsDropThousandsSeparators();
    void editModeGovernsCellsAndDelete();
    void rateFieldAndLastMonthsBalance();
    void columnMenuSurvivesARestart();
    void columnsAndDividerSurviveARestart();
    void panelBuildsTheExtractKeys();
    void categoryFilterIsDroppedWhenTheListChanges();
    void otherWindowsShowOneCategory();
    void undoRestoresDeletedRecordsOnDisk();
    void undoReversesEditsAndMoves();
    void noteIsKeptWithItsMonth();
    void headerClicksSortBothWays();
    void printsTheTableToPdf();
    void modelPassesTheItemModelTester();
    void inputWindowCommitShowsTheList();
    void opensAtStartWhenChosen();
    void everyInputIsNamedAndReachedWithTab();
    void aTerminationSignalWritesTheCorrectionsFirst();
    void aMonthThatCannotBeReadIsShownAsSuch();
};

// The upper arrow goes back in time, so +1 from January 2005 gives December 2004. Month 0, the
// year view, acts as the place before January: back leads to December of the year before, forward
// to January of the same year.
void ListWindowTest::stepperFoldsMonthsAndAnnouncesTheChange_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("steps");  // +1: the stepper's upper arrow
    QTest::addColumn<int>("shownYear");
    QTest::addColumn<int>("shownMonth");
    QTest::newRow("January back") << 2005 << 1 << 1 << 2004 << 12;
    QTest::newRow("December forward") << 2005 << 12 << -1 << 2006 << 1;
    QTest::newRow("year view back") << 2006 << 0 << 1 << 2005 << 12;
    QTest::newRow("year view forward") << 2006 << 0 << -1 << 2006 << 1;
    QTest::newRow("June back") << 2005 << 6 << 1 << 2005 << 5;
}

void ListWindowTest::stepperFoldsMonthsAndAnnouncesTheChange() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, steps);
    QFETCH(int, shownYear);
    QFETCH(int, shownMonth);
    AppFixture app;
    ListWinController& list = listWindow(app, year, month);
    int announced = 0;
    // The observer is added after the window has been put on its first month, so that change is
    // not counted and one step must bring the count to exactly 1.
    const ObserverToken observing = app.controller().notificationCenter().addObserver(
        NotificationName::ListWinChangedDate, &list, [&](const Notification&) { ++announced; });

    control<DateStepper>(list, "monthStepper").stepBy(steps);

    QCOMPARE(list.year(), shownYear);
    QCOMPARE(list.month(), shownMonth);
    // The stepper packs year and month into one number: December 2004 is 2004 * 100 + 12 = 200412.
    QCOMPARE(control<DateStepper>(list, "monthStepper").value(), shownYear * 100LL + shownMonth);
    QCOMPARE(list.currentDataList()->month(), shownMonth);
    QCOMPARE(announced, 1);
    // The same month again is no change.
    list.showListOfYear(shownYear, shownMonth);
    QCOMPARE(announced, 1);
}

// With the closing day on the 25th, 25 December still belongs to December 2005, while the 26th
// opens the household month named January 2006.
void ListWindowTest::opensOnTheHouseholdMonthAfterTheClosingDay_data() {
    QTest::addColumn<int>("today");
    QTest::addColumn<int>("shownYear");
    QTest::addColumn<int>("shownMonth");
    QTest::newRow("after the closing day") << 26 << 2006 << 1;
    QTest::newRow("on the closing day") << 25 << 2005 << 12;
}

void ListWindowTest::opensOnTheHouseholdMonthAfterTheClosingDay() {
    QFETCH(int, today);
    QFETCH(int, shownYear);
    QFETCH(int, shownMonth);
    AppFixture app({2005, 12, today}, [](UserDefaults& defaults) {
        defaults.set("changeMonthLastDate", PlistValue(true));
        defaults.set("monthLastDate", PlistValue(25));
    });
    addRecords(app.controller(), 2005, 11, {{26, 0, "November's last days", 100}});
    addRecords(app.controller(), 2005, 12, {{25, 0, "closing day", 200}, {26, 0, "after", 400}});
    // The window is opened without listWindow, which would set a month and hide the one the window
    // chose.
    app.controller().showListWindow();
    auto& list = *dynamic_cast<ListWinController*>(app.controller().listWindow());

    QCOMPARE(list.year(), shownYear);
    QCOMPARE(list.month(), shownMonth);
    QVERIFY(dynamic_cast<ModifMonthList*>(list.currentDataList().get()));
    // December as a household month: 26 November to 25 December.
    list.showListOfYear(2005, 12);
    // 26 November at 100 and 25 December at 200 fall inside, which makes 300. The 400 of 26
    // December belongs to the next household month.
    QCOMPARE(rows(list), 2);
    QCOMPARE(fieldText(list, "expendTotalTF"), QStringLiteral("300"));
    // A record filed into a source month reaches the household month, filter and all.
    control<QLineEdit>(list, "detailsSearchTF").setText(QStringLiteral("day"));
    QCOMPARE(rows(list), 2);
    // Both records are filed on days inside the household month. The text day is found in "a
    // weekday" but not in "not shown", so the rows go from 2 to 3, while the total ignores the
    // filter: 300 + 50 + 60 = 410.
    addRecords(app.controller(), 2005, 12, {{3, 0, "a weekday", 50}, {4, 0, "not shown", 60}});
    QCOMPARE(rows(list), 3);
    QCOMPARE(fieldText(list, "expendTotalTF"), QStringLiteral("410"));
}

void ListWindowTest::wholeYearShowsEveryMonthAndFollowsChanges() {
    AppFixture app;
    addRecords(app.controller(), 2004, 12, {{5, kIncome, "December pay", 3000}, {6, 0, "x", 1000}});
    addRecords(app.controller(), 2005, 1, {{2, 0, "January", 100}});
    addRecords(app.controller(), 2005, 3, {{4, 0, "March", 200}, {9, 0, "March again", 300}});
    ListWinController& list = listWindow(app, 2005, 0);

    // January gives one row and March two. December 2004 stays out and shows only in the tool
    // tip's balance, 3,000 - 1,000: for a year view the last month is the December before it.
    QCOMPARE(rows(list), 3);
    // A note belongs to a single month, so there is none to edit while a whole year is shown.
    QVERIFY(control<QPlainTextEdit>(list, "summaryText").isReadOnly());
    QCOMPARE(control<QGroupBox>(list, "totalsBox").toolTip(),
             QStringLiteral("Balance of last month: 2,000"));
    // A deletion in a month of the year leaves the year view at once.
    app.controller().deleteData({app.controller().monthListForYear(2005, 3)->dataListArray()[0]});
    QCOMPARE(rows(list), 2);
    QCOMPARE(fieldText(list, "expendTotalTF"), QStringLiteral("400"));
}

void ListWindowTest::editingTheMonthMovesTheRecord() {
    AppFixture app;
    addRecords(app.controller(), 2005, 3, {{10, 0, "moves", 500}, {12, 0, "stays", 700}});
    ListWinController& list = listWindow(app);
    list.setListEditable(true);
    auto march = app.controller().monthListForYear(2005, 3);
    // The record is held by pointer before it moves, so the test can ask it for its month and
    // later show that April holds the same object and not a copy.
    const RecordPtr moving = march->dataListArray()[0];

    // There is no month 13, so the text is refused: the record keeps month 3 and its row.
    typeIntoCell(list, 0, QStringLiteral("Month"), QStringLiteral("13"));
    QCOMPARE(moving->month(), 3);
    QCOMPARE(rows(list), 2);

    typeIntoCell(list, 0, QStringLiteral("Month"), QStringLiteral("4"));
    QCOMPARE(moving->month(), 4);
    QCOMPARE(rows(list), 1);
    QCOMPARE(list.dataAtIndex(0)->details(), std::string("stays"));
    const auto april = app.controller().monthListForYear(2005, 4);
    QCOMPARE(april->dataListArray().size(), std::size_t{1});
    QCOMPARE(april->dataListArray()[0], moving);
    // Both months must be marked, as the record leaves one file and enters another. With only one
    // of them written, the record would be found in both files or in neither.
    QVERIFY(march->isEdited());
    QVERIFY(april->isEdited());
    QVERIFY(app.controller().saveAllEditedData().empty());
    QCOMPARE(app.storedRecords(2005, 3).size(), std::size_t{1});
    QCOMPARE(app.storedRecords(2005, 4).size(), std::size_t{1});
}

// Commas are dropped, then the number at the start of the text is taken and the rest ignored:
// 1,234.5 is 1234.5, 980 yen is 980 and 100*2 is 100. Text that starts with no number gives 0.
// Fractions are shown with two decimals, whole amounts with none.
void ListWindowTest::amountCellsDropThousandsSeparators_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("grouped with a fraction") << "1,234.5" << 1234.5f << "1,234.50";
    QTest::newRow("no digits") << "lunch" << 0.0f << "0";
    QTest::newRow("leading number") << "980 yen" << 980.0f << "980";
    QTest::newRow("no arithmetic") << "100*2" << 100.0f << "100";
}

void ListWindowTest::amountCellsDropThousandsSeparators() {
    QFETCH(QString, typed);
    QFETCH(float, stored);
    QFETCH(QString, shown);
    AppFixture app;
    addRecords(app.controller(), 2005, 3, {{10, 0, "amount", 500}});
    ListWinController& list = listWindow(app);
    list.setListEditable(true);

    typeIntoCell(list, 0, QStringLiteral("Amount"), typed);

    QCOMPARE(list.dataAtIndex(0)->amount(), stored);
    // The keyboard goes on in the table, on the same record.
    QCOMPARE(QApplication::focusWidget(), &table(list));
    QCOMPARE(table(list).currentIndex().row(), 0);
    const QModelIndex cell = table(list).model()->index(0, ListTableModel::Amount);
    QCOMPARE(cell.data().toString(), shown);
    QCOMPARE(fieldText(list, "expendTotalTF"), shown);
}

void ListWindowTest::editModeGovernsCellsAndDelete() {
    AppFixture app;
    addRecords(app.controller(), 2005, 3, {{10, 0, "a", 500}, {11, 1, "b", 600}});
    ListWinController& list = listWindow(app);
    QAbstractItemModel& model = *table(list).model();
    auto& deleteButton = control<QPushButton>(list, "deleteButton");
    // A row is selected before edit mode is on, so that the button found disabled below is not
    // disabled for want of a selection.
    table(list).selectRow(0);

    for (int column = 0; column < ListTableModel::ColumnCount; ++column) {
        QVERIFY(!(model.flags(model.index(0, column)) & Qt::ItemIsEditable));
    }
    QVERIFY(!deleteButton.isEnabled());
    // The key is a second way to delete besides the button, so it has to be held back as well.
    QTest::keyClick(&table(list), Qt::Key_Delete);
    QCOMPARE(rows(list), 2);

    QTest::mouseClick(&control<QCheckBox>(list, "editCB"), Qt::LeftButton);
    QVERIFY(list.listEditable());
    for (int column = 0; column < ListTableModel::ColumnCount; ++column) {
        QVERIFY(model.flags(model.index(0, column)) & Qt::ItemIsEditable);
    }
    QVERIFY(deleteButton.isEnabled());
    // Edit mode stays on from month to month.
    list.showListOfYear(2005, 4);
    list.showListOfYear(2005, 3);
    QVERIFY(list.listEditable());

    // A pop-up cell stores the index of the name chosen.
    table(list).selectRow(0);
    // changeCategory and changePayway go by the selected row, so the row is selected again before
    // each. Making this record an income moves its 500 into the month's income total.
    list.changeCategory(kIncome);
    table(list).selectRow(0);
    list.changePayway(3);
    QCOMPARE(app.controller().monthListForYear(2005, 3)->incomeTotal(), 500.0f);
    QCOMPARE(list.dataAtIndex(0)->payway(), 3);
    QCOMPARE(model.index(0, ListTableModel::Payway).data().toString(),
             QStringLiteral("Bank Transfer"));

    // A choice in a pop-up cell changes the record of that cell, whatever else is selected.
    table(list).selectAll();
    // All rows are selected, yet only the row of the index may change: row 1 gets category 4 and
    // row 0 keeps the income category set above.
    QVERIFY(model.setData(model.index(1, ListTableModel::Category), 4));
    QCOMPARE(list.dataAtIndex(0)->category(), kIncome);
    QCOMPARE(list.dataAtIndex(1)->category(), 4);

    addRecords(app.controller(), 2005, 3, {{12, 0, "c", 700}});
    table(list).setFocus();
    // The rows are a, b and c. Deleting b moves c up to row 1, where the current row stays.
    table(list).selectRow(1);
    QTest::keyClick(&table(list), Qt::Key_Delete);
    QCOMPARE(rows(list), 2);
    // The next record is the current one, ready for the next key.
    QCOMPARE(table(list).currentIndex().row(), 1);
    QCOMPARE(list.dataForSelectedRow()->details(), std::string("c"));
    QTest::keyClick(&table(list), Qt::Key_Delete);
    // This key follows without a new selection. When c, the last row, is gone, the current row
    // must fall back to a, or there would be nothing to delete.
    QTest::keyClick(&table(list), Qt::Key_Delete);
    QCOMPARE(rows(list), 0);
}

void ListWindowTest::rateFieldAndLastMonthsBalance() {
    AppFixture app;
    addRecords(app.controller(), 2005, 2, {{1, kIncome, "pay", 5000}, {2, 0, "rent", 1500.5f}});
    addRecords(app.controller(), 2005, 3,
               {{1, 0, "food", 10000}, {2, 1, "goods", 30000}, {3, kIncome, "pay", 50000}});
    ListWinController& list = listWindow(app, 2005, 4);
    QCOMPARE(fieldText(list, "expendTotalTF"), QStringLiteral("0"));
    QCOMPARE(fieldText(list, "extractedRateTF"), QStringLiteral("0"));

    list.showListOfYear(2005, 3);
    QCOMPARE(control<QGroupBox>(list, "totalsBox").toolTip(),
             QStringLiteral("Balance of last month: 3,499.50"));
    // Without a filter all spending counts as extracted: 40,000 of the same 40,000, hence 100.
    QCOMPARE(fieldText(list, "extractedRateTF"), QStringLiteral("100"));
    list.showDataOfCategory(0);
    QCOMPARE(fieldText(list, "expendTotalTF"), QStringLiteral("40,000"));
    QCOMPARE(fieldText(list, "incomeTotalTF"), QStringLiteral("50,000"));
    QCOMPARE(fieldText(list, "balanceTF"), QStringLiteral("10,000"));
    QCOMPARE(fieldText(list, "extractedTotalTF"), QStringLiteral("10,000"));
    QCOMPARE(fieldText(list, "extractedRateTF"), QStringLiteral("25"));
    QCOMPARE(fieldText(list, "extractedBalanceTF"), QStringLiteral("-10,000"));
}

void ListWindowTest::columnMenuSurvivesARestart() {
    AppFixture app;
    // A pointer and not a reference, because the window is fetched anew after each restart and the
    // variable has to be set again.
    ListWinController* list = &listWindow(app);
    const QStringList allButYear{"Month", "Date", "Category", "Details", "Amount", "Payway"};
    QCOMPARE(columnTitles(*list), allButYear);

    control<ColumnMenu>(*list, "tableColumnMenu").toggleColumn(ListTableModel::Details);
    QCOMPARE(columnTitles(*list), (QStringList{"Month", "Date", "Category", "Amount", "Payway"}));
    control<ColumnMenu>(*list, "tableColumnMenu").toggleColumn(ListTableModel::Year);
    QCOMPARE(columnTitles(*list),
             (QStringList{"Month", "Date", "Category", "Amount", "Payway", "Year"}));

    app.restart();
    list = &listWindow(app);
    QCOMPARE(columnTitles(*list),
             (QStringList{"Month", "Date", "Category", "Amount", "Payway", "Year"}));
    QVERIFY(!control<ColumnMenu>(*list, "tableColumnMenu").isColumnShown(ListTableModel::Details));
    // Shown again, a column comes back on the right.
    control<ColumnMenu>(*list, "tableColumnMenu").toggleColumn(ListTableModel::Details);
    QCOMPARE(columnTitles(*list).back(), QStringLiteral("Details"));

    // A stored array longer than the menu, or holding other things, disturbs nothing.
    app.restart([](UserDefaults& defaults) {
        PlistArray states{1, 1, 0, 1, 1, 1, 1, 1, 0, 0, PlistValue("x")};
        defaults.set("ColumnMenuStates", PlistValue(std::move(states)));
        // The table's stored columns are removed too, so the earlier run, in which Year and
        // Details ended up on the right, has no say: the expected titles stand in the model's
        // order.
        defaults.remove("TableColumns DataListTable");
    });
    list = &listWindow(app);
    QCOMPARE(columnTitles(*list),
             (QStringList{"Year", "Month", "Category", "Details", "Amount", "Payway"}));
}

void ListWindowTest::columnsAndDividerSurviveARestart() {
    AppFixture app;
    ListWinController* list = &listWindow(app);
    auto* split = list->window().findChild<QSplitter*>(QStringLiteral("splitView"));
    QVERIFY(split);
    // The new sizes add up to the room there is, so the splitter has no need to scale them.
    const int total = split->sizes()[0] + split->sizes()[1];
    split->setSizes({total - 400, 400});
    const QList<int> sizes = split->sizes();
    QHeaderView* header = table(*list).horizontalHeader();
    header->resizeSection(ListTableModel::Details, 300);
    header->moveSection(header->visualIndex(ListTableModel::Amount), 1);
    const QStringList order = columnTitles(*list);
    QCOMPARE(order, (QStringList{"Amount", "Month", "Date", "Category", "Details", "Payway"}));

    // Nothing is called to save the layout; ending the run and starting again has to be enough.
    app.restart();
    list = &listWindow(app);
    split = list->window().findChild<QSplitter*>(QStringLiteral("splitView"));
    QCOMPARE(split->sizes(), sizes);
    QCOMPARE(columnTitles(*list), order);
    QCOMPARE(table(*list).horizontalHeader()->sectionSize(ListTableModel::Details), 300);
    // The first pane never gets narrower than the rows need.
    QCOMPARE(ListWinController::splitViewConstrainMinCoordinate(0), 130.0);
    QCOMPARE(ListWinController::splitViewConstrainMinCoordinate(1), 0.0);
    QVERIFY(table(*list).minimumWidth() >= 130);
}

// Runs a table of cases against one window. A case is checked from three sides, the panel, the
// data list and the table, so a filter that is built but not passed on is caught too. The window
// is shared, which is why the loop clears the panel before each case acts.
void ListWindowTest::panelBuildsTheExtractKeys() {
    AppFixture app;
    addRecords(app.controller(), 2005, 3,
               {{1, 0, "coffee", 12},
                {2, 2, "bread", 300},
                {3, 5, "coffee beans", 1200},
                {4, kIncome, "pay", 5000}});
    ListWinController& list = listWindow(app);
    auto& categories = control<CheckPopUpButton>(list, "categorySearchPp");
    auto& payways = control<CheckPopUpButton>(list, "paywaySearchPp");
    auto& panel = control<ExtractionPanel>(list, "extractionPanel");
    auto clear = [&] {
        QTest::mouseClick(&control<QPushButton>(list, "clearSearchButton"), Qt::LeftButton);
    };
    // Key clicks add to the text already there, so each case relies on the clear before it.
    auto typeInto = [&](const char* name, const QString& text) {
        QLineEdit& field = control<QLineEdit>(list, name);
        field.setFocus();
        QTest::keyClicks(&field, text);
    };

    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<void(ExtractKeys&)> expect;
        int rows;
    };
    // The lambdas capture the locals by reference and run in the loop below, while those are still
    // alive. Of the amount cases, a maximum of 0 sets no bound, 12.9 is cut to 12 and still lets
    // the coffee at 12 through, and a minimum of -5 is kept although it shuts nothing out.
    const std::vector<Case> cases = {
        {"empty panel", [] {}, [](ExtractKeys&) {}, 4},
        {"days", [&] { typeInto("dateSearchTF", QStringLiteral("1-2 4")); },
         [](ExtractKeys& k) {
             // 1-2 stands for both days and a space parts it from the 4, so the pay of day 4 stays
             // and the coffee beans of day 3 go.
             k.date = std::vector<int>{1, 2, 4};
         },
         3},
        {"words", [&] { typeInto("detailsSearchTF", QStringLiteral("coffee beans")); },
         [](ExtractKeys& k) {
             k.details = std::vector<std::string>{"coffee", "beans"};
         },
         2},
        {"maximum 0 is no bound", [&] { typeInto("amountMaxSearchTF", QStringLiteral("0")); },
         [](ExtractKeys&) {}, 4},
        {"maximum 12.9 is 12", [&] { typeInto("amountMaxSearchTF", QStringLiteral("12.9")); },
         [](ExtractKeys& k) { k.amountMax = 12.0f; }, 1},
        {"minimum -5", [&] { typeInto("amountMinSearchTF", QStringLiteral("-5")); },
         [](ExtractKeys& k) { k.amountMin = -5.0f; }, 4},
        {"text without a number is no bound",
         [&] { typeInto("amountMinSearchTF", QStringLiteral("much")); }, [](ExtractKeys&) {}, 4},
        {"categories in menu order",
         [&] {
             // The first 4 items are commands, so category 5 is item 9 and category 2 is item 6.
             // They are checked in the order 5, 2 and must come out as 2, 5, the order of the
             // menu.
             panel.switchCheck(*categories.itemAt(5 + 4));
             panel.switchCheck(*categories.itemAt(2 + 4));
         },
         [](ExtractKeys& k) {
             k.category = std::vector<int>{2, 5};
         },
         2},
        {"check all, then clear",
         [&] {
             categories.itemAt(0)->trigger();
             categories.itemAt(1)->trigger();
         },
         [](ExtractKeys&) {}, 4},
        {"payway checked twice is unchecked",
         [&] {
             panel.switchCheck(*payways.itemAt(4 + 1));
             panel.switchCheck(*payways.itemAt(4 + 1));
         },
         [](ExtractKeys&) {}, 4},
        {"a command is never checked but extracts",
         [&] {
             // The keys are taken away first, so that finding them again shows the command had the
             // filter applied.
             list.currentDataList()->setextractKeyDict(std::nullopt);
             panel.switchCheck(*payways.itemAt(0));
             // Inside a lambda QVERIFY leaves just the lambda, so the checks of the loop still run
             // for this case.
             QVERIFY(list.currentDataList()->extractKeyDict().has_value());
         },
         [](ExtractKeys&) {}, 4},
        {"one category from another window",
         [&] {
             typeInto("detailsSearchTF", QStringLiteral("zzz"));
             list.showDataOfCategory(2);
         },
         [](ExtractKeys& k) { k.category = std::vector<int>{2}; }, 1},
        {"a category outside the list shows all", [&] { list.showDataOfCategory(9); },
         [](ExtractKeys&) {}, 4},
        {"a negative category shows all", [&] { list.showDataOfCategory(-1); }, [](ExtractKeys&) {},
         4},
    };
    for (const Case& c : cases) {
        clear();
        c.act();
        ExtractKeys expected;
        expected.incomeNumber = kIncome;
        c.expect(expected);
        QVERIFY2(panel.extractKeys() == expected, c.name);
        // extractKeyDict can be without a value, and then it does not equal the expected keys, so
        // this line also shows that some were set.
        QVERIFY2(list.currentDataList()->extractKeyDict() == expected, c.name);
        QVERIFY2(rows(list) == c.rows, c.name);
        for (int command = 0; command < 4; ++command) {
            QVERIFY2(!categories.itemAt(command)->isChecked(), c.name);
            QVERIFY2(!payways.itemAt(command)->isChecked(), c.name);
        }
    }
    // With no filter the filtered totals are the month's.
    clear();
    QCOMPARE(fieldText(list, "extractedTotalTF"), fieldText(list, "expendTotalTF"));
    QCOMPARE(fieldText(list, "extractedBalanceTF"), fieldText(list, "balanceTF"));
}

void ListWindowTest::categoryFilterIsDroppedWhenTheListChanges() {
    AppFixture app;
    addRecords(app.controller(), 2005, 3, {{1, 0, "a", 1}, {2, 2, "b", 2}});
    ListWinController& list = listWindow(app);
    auto& categories = control<CheckPopUpButton>(list, "categorySearchPp");
    auto& panel = control<ExtractionPanel>(list, "extractionPanel");
    panel.switchCheck(*categories.itemAt(2 + 4));
    control<QLineEdit>(list, "detailsSearchTF").setText(QStringLiteral("b"));
    QCOMPARE(rows(list), 1);

    const SettingsDictionary settings = app.controller().settingsDictionary();
    PlistArray names{"Meals", "Things", "Bills", "Income"};
    QVERIFY(settings.setPreferenceDataListForKey(PlistValue(std::move(names)), "CategoryList"));
    app.controller().notificationCenter().post(NotificationName::ListPreferenceHasUpDated, nullptr);

    QVERIFY(categories.checkedItemTagArray().isEmpty());
    // Four commands and four names, where nine names stood before.
    QCOMPARE(categories.checkMenu().actions().size(), 4 + 4);
    QCOMPARE(categories.itemAt(4 + 2)->text(), QStringLiteral("Bills"));
    QVERIFY(!panel.extractKeys().category);
    QCOMPARE(*panel.extractKeys().incomeNumber, 3);
    // The text fields keep their contents.
    QCOMPARE(rows(list), 1);
    QCOMPARE(table(list).model()->index(0, ListTableModel::Category).data().toString(),
             QStringLiteral("Bills"));
}

void ListWindowTest::otherWindowsShowOneCategory() {
    AppFixture app;
    addRecords(app.controller(), 2005, 4, {{1, 0, "a", 1}, {2, 1, "b", 2}, {3, 1, "c", 3}});
    ListWinController& list = listWindow(app);
    control<QLineEdit>(list, "dateSearchTF").setText(QStringLiteral("1"));

    app.controller().showCategoryList(1, 2005, 4);
    QCOMPARE(list.month(), 4);
    QCOMPARE(rows(list), 2);
    QCOMPARE(fieldText(list, "dateSearchTF"), QString());
    app.controller().showPaywayList(0, 2005, 4);
    // The records were made with the default payway 0, so all three show, provided the category
    // filter is gone.
    QCOMPARE(rows(list), 3);
    // Opening a month file from the desktop shows its month.
    QVERIFY(app.controller().applicationOpenFile(app.controller().filePathForYear(2005, 4)));
    QCOMPARE(list.month(), 4);
}

void ListWindowTest::undoRestoresDeletedRecordsOnDisk() {
    AppFixture app;
    addRecords(app.controller(), 2005, 3, {{1, 0, "first", 100}, {2, 0, "second", 200}});
    ListWinController& list = listWindow(app);
    list.setListEditable(true);
    table(list).selectRow(0);
    QTest::mouseClick(&control<QPushButton>(list, "deleteButton"), Qt::LeftButton);
    QCOMPARE(rows(list), 1);
    // Saving between the steps puts the deletion on disk, so the undo has to mark the month as
    // changed again for the second save to bring the record back.
    QVERIFY(app.controller().saveAllEditedData().empty());
    QCOMPARE(app.storedRecords(2005, 3).size(), std::size_t{1});

    // Ctrl+Z in the table, where no text field takes it.
    table(list).setFocus();
    QTest::keyClick(&table(list), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(rows(list), 2);
    QCOMPARE(fieldText(list, "expendTotalTF"), QStringLiteral("300"));
    QVERIFY(app.controller().saveAllEditedData().empty());
    QCOMPARE(app.storedRecords(2005, 3).size(), std::size_t{2});

    // Edit ▸ Redo deletes it again, and says what it redoes.
    table(list).setFocus();
    // validate is called before the action is read, so that its state and text are those of the
    // present undo stack.
    app.app().menus().validate();
    QAction* redo = app.app().menus().redoAction();
    QVERIFY(redo->isEnabled());
    QCOMPARE(redo->text(), QStringLiteral("&Redo Delete Record"));
    redo->trigger();
    QCOMPARE(rows(list), 1);
}

void ListWindowTest::undoReversesEditsAndMoves() {
    AppFixture app;
    addRecords(app.controller(), 2005, 3, {{10, 0, "lunch", 500}});
    ListWinController& list = listWindow(app);
    list.setListEditable(true);
    // Held by pointer, since the move to April takes the record out of the list, where dataAtIndex
    // would no longer reach it.
    const RecordPtr record = list.dataAtIndex(0);

    typeIntoCell(list, 0, QStringLiteral("Details"), QStringLiteral("dinner"));
    typeIntoCell(list, 0, QStringLiteral("Date"), QStringLiteral("31"));
    QCOMPARE(record->date(), 31);
    typeIntoCell(list, 0, QStringLiteral("Date"), QStringLiteral("32"));  // refused: no change
    typeIntoCell(list, 0, QStringLiteral("Month"), QStringLiteral("4"));
    QCOMPARE(record->month(), 4);
    QCOMPARE(rows(list), 0);
    // Details, Date and Month make three steps. The refused 32 must add none, or the undos below
    // would be one out.
    QCOMPARE(list.undoStack().count(), 3);

    list.undoStack().undo();
    QCOMPARE(record->month(), 3);
    QCOMPARE(rows(list), 1);
    QVERIFY(app.controller().monthListForYear(2005, 4)->dataListArray().empty());
    // Steps are taken back last first: the month above, then the date, then the details. The one
    // redo that follows therefore brings back dinner and leaves the date at 10.
    list.undoStack().undo();
    list.undoStack().undo();
    QCOMPARE(record->date(), 10);
    QCOMPARE(record->details(), std::string("lunch"));
    list.undoStack().redo();
    QCOMPARE(record->details(), std::string("dinner"));
    QVERIFY(app.controller().saveAllEditedData().empty());
    QCOMPARE(std::get<2>(app.storedRecords(2005, 3).at(0)), QStringLiteral("dinner"));
}

void ListWindowTest::noteIsKeptWithItsMonth() {
    AppFixture app;
    ListWinController& list = listWindow(app, 2005, 3);
    auto& note = control<QPlainTextEdit>(list, "summaryText");
    QVERIFY(!note.isReadOnly());
    note.setFocus();
    QTest::keyClicks(&note, QStringLiteral("Pay the insurance"));
    // Leaving the month is what stores the note; the test calls nothing else to save it.
    list.showListOfYear(2005, 4);
    QCOMPARE(note.toPlainText(), QString());
    const auto march = app.controller().monthListForYear(2005, 3);
    QCOMPARE(march->summary(), std::string("Pay the insurance"));
    QVERIFY(march->isEdited());
    // Looking at a month does not make its file written again.
    QVERIFY(!app.controller().monthListForYear(2005, 4)->isEdited());
    list.showListOfYear(2005, 3);
    QCOMPARE(note.toPlainText(), QStringLiteral("Pay the insurance"));

    // The app saves the note being typed before it writes the months.
    note.moveCursor(QTextCursor::End);
    QTest::keyClicks(&note, QStringLiteral("!"));
    QVERIFY(app.controller().applicationWillTerminate().empty());
    const FileContents file = readWholeFile(app.controller().filePathForYear(2005, 3));
    QVERIFY(decodeMonthFile(file.bytes)->summary == "Pay the insurance!");

    // A household month keeps its note with the calendar month it ends in.
    app.defaults().set("changeMonthLastDate", PlistValue(true));
    app.defaults().set("monthLastDate", PlistValue(20));
    // The settings are changed first. On the notification the window has to trade its calendar
    // month for a household one, without being asked for a month again.
    app.controller().notificationCenter().post(NotificationName::LastDateHasChanged, nullptr);
    QVERIFY(dynamic_cast<ModifMonthList*>(list.currentDataList().get()));
    QCOMPARE(note.toPlainText(), QStringLiteral("Pay the insurance!"));
    note.selectAll();
    QTest::keyClicks(&note, QStringLiteral("Household"));
    // With closing day 20 the household month shown ends on 20 March, so its note is March's, and
    // leaving it must write the note into the same March list.
    list.showListOfYear(2005, 4);
    QCOMPARE(march->summary(), std::string("Household"));
}

void ListWindowTest::headerClicksSortBothWays() {
    AppFixture app;
    addRecords(app.controller(), 2005, 3, {{1, 0, "b", 300}, {2, 0, "a", 100}, {3, 0, "c", 200}});
    ListWinController& list = listWindow(app);
    QHeaderView* header = table(list).horizontalHeader();
    auto amounts = [&] {
        QList<float> values;
        for (int row = 0; row < rows(list); ++row) {
            values.append(list.dataAtIndex(row)->amount());
        }
        return values;
    };
    const int amount = ListTableModel::Amount;
    // The click goes to the header's viewport and is given in its coordinates: 5 pixels inside the
    // left edge of Amount and halfway down.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(amount) + 5, header->height() / 2));
    QCOMPARE(amounts(), (QList<float>{100, 200, 300}));
    QCOMPARE(header->sortIndicatorSection(), amount);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // The second click is given by sending the signal itself. On the column already sorted it
    // turns the order round.
    emit header->sectionClicked(amount);
    QCOMPARE(amounts(), (QList<float>{300, 200, 100}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // Filtering shows the list's own order again.
    control<QLineEdit>(list, "detailsSearchTF").setText(QStringLiteral(" "));
    control<QLineEdit>(list, "detailsSearchTF").clear();
    QCOMPARE(amounts(), (QList<float>{300, 100, 200}));
    // -1 stands for no column, so no arrow is left to claim an order the rows no longer have.
    QCOMPARE(header->sortIndicatorSection(), -1);
}

void ListWindowTest::printsTheTableToPdf() {
    AppFixture app;
    addRecords(app.controller(), 2005, 3, {{1, 0, "Groceries", 3480}, {2, kIncome, "Pay", 285000}});
    ListWinController& list = listWindow(app);
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("march.pdf")));
    QVERIFY(list.printTable(printer));
    QFile pdf(printer.outputFileName());
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with these four bytes, so something of the right kind was written and not
    // just an empty file.
    QVERIFY(pdf.read(4) == "%PDF");

    printer.setOutputFileName(folder.filePath(QStringLiteral("missing/march.pdf")));
    const Status failed = list.printTable(printer);
    QVERIFY(!failed);
    QVERIFY(
        QString::fromStdString(failed.error().describe()).contains(QStringLiteral("march.pdf")));
}

void ListWindowTest::modelPassesTheItemModelTester() {
    AppFixture app;
    addRecords(app.controller(), 2005, 3, {{1, 0, "a", 1}, {2, 1, "b", 2}});
    ListWinController& list = listWindow(app);
    QAbstractItemModelTester tester(table(list).model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    list.showListOfYear(2005, 0);
    list.setListEditable(true);
    list.showDataOfCategory(1);
    addRecords(app.controller(), 2005, 3, {{3, 1, "c", 3}});
    // The view is the year 2005 filtered to category 1: b was there, the new c has to join it, and
    // a stays out.
    QCOMPARE(rows(list), 2);
    QCOMPARE(table(list).model()->headerData(ListTableModel::Payway, Qt::Horizontal,
                                             ListTableModel::IdentifierRole),
             QVariant(QStringLiteral("Payway")));
}

void ListWindowTest::inputWindowCommitShowsTheList() {
    AppFixture app;
    InputWinController& input = app.input();
    app.fillRow(1, 0, QStringLiteral("Lunch"), QStringLiteral("980"));
    input.inputDataAndShowList();
    auto* list = dynamic_cast<ListWinController*>(app.controller().listWindow());
    QVERIFY(list);
    QVERIFY(list->isVisible());
    QCOMPARE(list->month(), 3);
    QCOMPARE(list->dataAtIndex(0)->details(), std::string("Lunch"));
    // New Record opens the input window on the month shown and the selected record's day.
    list->showListOfYear(2005, 6);
    // June has no records, so there is no selected row to take a day from. The input window has to
    // open all the same.
    list->makeNewData();
    QVERIFY(input.isVisible());
}

void ListWindowTest::opensAtStartWhenChosen() {
    // OpenWindow_0 goes with the input window and OpenWindow_1 with the list. The test never asks
    // for the list, so it can come only from the start of the app, and with the first setting off
    // there may be no input window at all.
    AppFixture app({2005, 3, 1}, [](UserDefaults& defaults) {
        defaults.set("OpenWindow_0", PlistValue(false));
        defaults.set("OpenWindow_1", PlistValue(true));
    });
    auto* list = dynamic_cast<ListWinController*>(app.controller().listWindow());
    QVERIFY(list);
    QVERIFY(list->isVisible());
    QCOMPARE(list->month(), 3);
    QVERIFY(!app.controller().inputWindow());
}

void ListWindowTest::everyInputIsNamedAndReachedWithTab() {
    AppFixture app;
    addRecords(app.controller(), 2005, 3, {{1, 0, "a", 1}});
    ListWinController& list = listWindow(app);
    list.setListEditable(true);
    table(list).selectRow(0);

    QStringList order;
    QWidget* start = &control<QLineEdit>(list, "yearTF");
    QWidget* widget = start;
    // The body runs before the first comparison, so the year field is counted once, at the head of
    // the order, and the walk ends when the ring comes round to it.
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled() &&
            widget->window() == &list.window()) {
            order.append(widget->objectName());
        }
        widget = widget->nextInFocusChain();
    } while (widget != start);
    QCOMPARE(order, (QStringList{"yearTF", "monthTF", "editCB", "addButton", "deleteButton",
                                 "listTable", "dateSearchTF", "categorySearchPp", "detailsSearchTF",
                                 "amountMinSearchTF", "amountMaxSearchTF", "paywaySearchPp",
                                 "clearSearchButton", "summaryText"}));

    // Every input is named by a label of its own.
    QSet<QString> names;
    for (const QLabel* label : list.window().findChildren<QLabel*>()) {
        if (label->buddy()) {
            const QString name = label->text().remove(QLatin1Char('&'));
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            // Striking the labelled controls from the order leaves those that need a text of their
            // own, which the comparison below lists.
            order.removeAll(label->buddy()->objectName());
        }
    }
    // Buttons and the check box carry their names as their texts.
    QCOMPARE(order, (QStringList{"editCB", "addButton", "deleteButton", "clearSearchButton"}));
}

void ListWindowTest::aTerminationSignalWritesTheCorrectionsFirst() {
    AppFixture app;
    addRecords(app.controller(), 2005, 3, {{1, 0, "kept", 100}, {2, 0, "deleted", 200}});
    ListWinController& list = listWindow(app);
    list.setListEditable(true);
    table(list).selectRow(1);
    list.deleteData();
    auto& note = control<QPlainTextEdit>(list, "summaryText");
    note.setFocus();
    QTest::keyClicks(&note, QStringLiteral("typed, not saved"));

    TerminationSignals termination;
    QVERIFY(termination.installed());
    connect(&termination, &TerminationSignals::terminationRequested, &app.app(),
            &LedgoraApp::endNow);
    std::raise(SIGTERM);
    // Waits with the event loop running, since the quit comes through a Qt signal and need not
    // have happened when raise returns.
    QTRY_COMPARE(app.quitCount(), 1);

    QCOMPARE(app.storedRecords(2005, 3).size(), std::size_t{1});
    const FileContents file = readWholeFile(app.controller().filePathForYear(2005, 3));
    QVERIFY(decodeMonthFile(file.bytes)->summary == "typed, not saved");
}

void ListWindowTest::aMonthThatCannotBeReadIsShownAsSuch() {
    AppFixture app;
    {
        // The block closes the file before the window opens, so that its bytes are on disk by the
        // time the month is read.
        QFile damaged(QString::fromStdString(app.controller().filePathForYear(2005, 5)));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a month");
    }
    ListWinController& list = listWindow(app, 2005, 5);
    auto& problem = control<QLabel>(list, "problemLabel");
    QVERIFY(problem.isVisible());
    QVERIFY(problem.text().contains(QStringLiteral("could not be read")));
    // The note is locked, as it is for a whole year, so nothing can be typed into a month that was
    // not read.
    QVERIFY(control<QPlainTextEdit>(list, "summaryText").isReadOnly());
    // The label belongs to the month shown, so moving to one without the trouble must take it away
    // again.
    list.showListOfYear(2005, 4);
    QVERIFY(!problem.isVisible());
}

// QTEST_MAIN writes a main of its own, so two sources that use it cannot be linked into one
// program. The moc file is included because the Q_OBJECT class is declared here and not in a
// header.
QTEST_MAIN(ListWindowTest)
#include "ListWindowTest.moc"
