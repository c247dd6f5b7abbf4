// The list window's months: moving between them, the household month, the whole year, the note
// kept for each month, and how the window opens.
#include "support/ListWindowDriver.h"
#include "support/WindowProbes.h"

#include "app/KController.h"
#include "model/DataList.h"
#include "model/ModifMonthList.h"
#include "store/AtomicFile.h"
#include "store/MonthFile.h"
#include "ui/input/DateStepper.h"
#include "ui/input/InputWinController.h"
#include "ui/list/ListTableModel.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

using namespace ledgora;
using namespace ledgora::ui;
using namespace ledgora::ui::test;

// Each test builds its own AppFixture, gets a list window from it, acts on it and compares the
// widgets with the month lists behind them. A slot ending in _data supplies the rows for its
// namesake. Months travel as a year and a month from 1 to 12, with month 0 for the whole year. A
// typed note passes from the widget to its month's list when the window moves on or the program
// ends, and in the second case on to the month's file.
class ListWindowMonthTest : public QObject {
    Q_OBJECT
private slots:
    void stepperFoldsMonthsAndAnnouncesTheChange_data();
    void stepperFoldsMonthsAndAnnouncesTheChange();
    void stepperStepsThroughItsAccessibleActions_data();
    void stepperStepsThroughItsAccessibleActions();
    void opensOnTheHouseholdMonthAfterTheClosingDay_data();
    void opensOnTheHouseholdMonthAfterTheClosingDay();
    void householdMonthRunsFromTheClosingDay();
    void aRecordFiledReachesTheHouseholdMonthThroughItsFilter();
    void wholeYearShowsEveryMonth();
    void wholeYearFollowsADeletionAtOnce();
    void noteIsKeptWithItsMonth();
    void lookingAtAMonthWritesNothing();
    void theNoteBeingTypedIsSavedBeforeTheMonthsAreWritten();
    void aHouseholdMonthKeepsItsNoteWithItsCalendarMonth();
    void aMonthThatCannotBeReadIsShownAsSuch();
    void inputWindowCommitShowsTheList();
    void newRecordOpensTheInputWindow();
    void opensAtStartWhenChosen();
};

void ListWindowMonthTest::stepperFoldsMonthsAndAnnouncesTheChange_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("steps");  // +1: the stepper's upper arrow
    QTest::addColumn<int>("shownYear");
    QTest::addColumn<int>("shownMonth");
    QTest::newRow("January back") << 2005 << 1 << 1 << 2004 << 12;
    QTest::newRow("December forward") << 2005 << 12 << -1 << 2006 << 1;
    // The year view's month 0 sits between two years: a step back from 2006/0 lands on December
    // 2005, a step forward on January 2006.
    QTest::newRow("year view back") << 2006 << 0 << 1 << 2005 << 12;
    QTest::newRow("year view forward") << 2006 << 0 << -1 << 2006 << 1;
    QTest::newRow("June back") << 2005 << 6 << 1 << 2005 << 5;
}

void ListWindowMonthTest::stepperFoldsMonthsAndAnnouncesTheChange() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, steps);
    QFETCH(int, shownYear);
    QFETCH(int, shownMonth);
    AppFixture app;
    ListWinController* list = showList(app, year, month);
    QVERIFY(list);
    int announced = 0;
    // The observer joins after showList has opened the first month, so the count covers the step
    // alone.
    const ObserverToken observing = app.controller().notificationCenter().addObserver(
        NotificationName::ListWinChangedDate, list, [&](const Notification&) { ++announced; });
    auto* stepper = find<DateStepper>(*list, "monthStepper");
    QVERIFY(stepper);

    stepper->stepBy(steps);

    QCOMPARE(list->year(), shownYear);
    QCOMPARE(list->month(), shownMonth);
    // The stepper holds year and month in one number: January 2005 stepped back gives 2004 * 100 +
    // 12 = 200412, not 200500.
    QCOMPARE(stepper->value(), shownYear * 100LL + shownMonth);
    // The data behind the table must have moved as well, not just the year and month the window
    // reports.
    QCOMPARE(list->currentDataList()->month(), shownMonth);
    QCOMPARE(announced, 1);
    // The same month again is no change.
    list->showListOfYear(shownYear, shownMonth);
    QCOMPARE(announced, 1);
}

void ListWindowMonthTest::stepperStepsThroughItsAccessibleActions_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("shownMonth");
    // The actions are the arrows': the upper one goes back a month.
    QTest::newRow("increase") << QAccessibleActionInterface::increaseAction() << 5;
    QTest::newRow("decrease") << QAccessibleActionInterface::decreaseAction() << 7;
}

void ListWindowMonthTest::stepperStepsThroughItsAccessibleActions() {
    QFETCH(QString, action);
    QFETCH(int, shownMonth);
    AppFixture app;
    ListWinController* list = showList(app, 2005, 6);
    QVERIFY(list);
    auto* stepper = find<DateStepper>(*list, "monthStepper");
    // Qt's accessibility cache owns the interface, so the test must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(stepper);
    QVERIFY(accessible);
    QVERIFY(!accessible->text(QAccessible::Name).isEmpty());
    QVERIFY(accessible->actionInterface());
    QVERIFY(accessible->actionInterface()->actionNames().contains(action));
    accessible->actionInterface()->doAction(action);
    QCOMPARE(list->month(), shownMonth);
    QCOMPARE(test::unnamedControls(list->window()), QStringList());
}

void ListWindowMonthTest::opensOnTheHouseholdMonthAfterTheClosingDay_data() {
    QTest::addColumn<int>("today");
    QTest::addColumn<int>("shownYear");
    QTest::addColumn<int>("shownMonth");
    // The closing day itself still belongs to the running month. One day later the next household
    // month begins, and in December that also carries the year over to 2006.
    QTest::newRow("after the closing day") << 26 << 2006 << 1;
    QTest::newRow("on the closing day") << 25 << 2005 << 12;
}

namespace {

// Household months that end on the 25th.
void closeOnThe25th(UserDefaults& defaults) {
    defaults.set("changeMonthLastDate", PlistValue(true));
    defaults.set("monthLastDate", PlistValue(25));
}

}  // namespace

void ListWindowMonthTest::opensOnTheHouseholdMonthAfterTheClosingDay() {
    QFETCH(int, today);
    QFETCH(int, shownYear);
    QFETCH(int, shownMonth);
    AppFixture app({2005, 12, today}, closeOnThe25th);
    // Opened without naming a month, unlike showList(app, year, month), because the window's own
    // choice of month is what is tested.
    app.controller().showListWindow();
    auto* list = dynamic_cast<ListWinController*>(app.controller().listWindow());
    QVERIFY(list);

    QCOMPARE(list->year(), shownYear);
    QCOMPARE(list->month(), shownMonth);
    QVERIFY(dynamic_cast<ModifMonthList*>(list->currentDataList().get()));
}

void ListWindowMonthTest::householdMonthRunsFromTheClosingDay() {
    AppFixture app({2005, 12, 26}, closeOnThe25th);
    QVERIFY(addRecords(app.controller(), 2005, 11, {{26, 0, "November's last days", 100}}));
    // The records lie on both sides of each boundary: 26 November is the first day inside, 25
    // December the last, and 26 December already counts towards January. The total is therefore
    // 100 + 200 = 300, without the 400.
    QVERIFY(addRecords(app.controller(), 2005, 12,
                       {{25, 0, "closing day", 200}, {26, 0, "after", 400}}));
    ListWinController* list = showList(app, 2005, 12);
    QVERIFY(list);
    // December as a household month: 26 November to 25 December.
    QCOMPARE(shownDetails(*list), (QStringList{"November's last days", "closing day"}));
    QCOMPARE(fieldText(*list, "expendTotalTF"), QStringLiteral("300"));
}

void ListWindowMonthTest::aRecordFiledReachesTheHouseholdMonthThroughItsFilter() {
    AppFixture app({2005, 12, 26}, closeOnThe25th);
    QVERIFY(addRecords(app.controller(), 2005, 11, {{26, 0, "November's last days", 100}}));
    QVERIFY(addRecords(app.controller(), 2005, 12,
                       {{25, 0, "closing day", 200}, {26, 0, "after", 400}}));
    ListWinController* list = showList(app, 2005, 12);
    QVERIFY(list);
    // Both records of this household month contain "day", so the count stays at two. The filter
    // makes its difference with the records filed next.
    find<QLineEdit>(*list, "detailsSearchTF")->setText(QStringLiteral("day"));
    QCOMPARE(rows(*list), 2);

    QVERIFY(
        addRecords(app.controller(), 2005, 12, {{3, 0, "a weekday", 50}, {4, 0, "not shown", 60}}));

    // "a weekday" passes the filter and "not shown" does not, so one row is added. The expenditure
    // total ignores the filter and takes in both: 100 + 200 + 50 + 60 = 410.
    QCOMPARE(rows(*list), 3);
    QCOMPARE(fieldText(*list, "expendTotalTF"), QStringLiteral("410"));
}

void ListWindowMonthTest::wholeYearShowsEveryMonth() {
    AppFixture app;
    QVERIFY(addRecords(app.controller(), 2004, 12,
                       {{5, kIncome, "December pay", 3000}, {6, 0, "x", 1000}}));
    QVERIFY(addRecords(app.controller(), 2005, 1, {{2, 0, "January", 100}}));
    QVERIFY(
        addRecords(app.controller(), 2005, 3, {{4, 0, "March", 200}, {9, 0, "March again", 300}}));
    ListWinController* list = showList(app, 2005, 0);
    QVERIFY(list);

    QCOMPARE(shownDetails(*list), (QStringList{"January", "March", "March again"}));
    // A year has no note of its own.
    QVERIFY(find<QPlainTextEdit>(*list, "summaryText")->isReadOnly());
    // For a whole year the month before is December of the previous year: 3,000 of income less
    // 1,000 spent. Those two records appear in the balance but not among the year's rows.
    QCOMPARE(find<QGroupBox>(*list, "totalsBox")->toolTip(),
             QStringLiteral("Balance of last month: 2,000"));
}

void ListWindowMonthTest::wholeYearFollowsADeletionAtOnce() {
    AppFixture app;
    QVERIFY(addRecords(app.controller(), 2005, 1, {{2, 0, "January", 100}}));
    QVERIFY(
        addRecords(app.controller(), 2005, 3, {{4, 0, "March", 200}, {9, 0, "March again", 300}}));
    ListWinController* list = showList(app, 2005, 0);
    QVERIFY(list);

    // The record is taken from March's own list and deleted through the controller, while the
    // window shows the year. The rows and the total must follow without the window being opened
    // again: 100 + 300 = 400.
    app.controller().deleteData({app.controller().monthListForYear(2005, 3)->dataListArray()[0]});

    QCOMPARE(shownDetails(*list), (QStringList{"January", "March again"}));
    QCOMPARE(fieldText(*list, "expendTotalTF"), QStringLiteral("400"));
}

void ListWindowMonthTest::noteIsKeptWithItsMonth() {
    AppFixture app;
    ListWinController* list = showList(app, 2005, 3);
    QVERIFY(list);
    // The same text widget serves each month in turn, so this reference holds across the moves
    // below.
    auto& note = *find<QPlainTextEdit>(*list, "summaryText");
    QVERIFY(!note.isReadOnly());
    note.setFocus();
    QTest::keyClicks(&note, QStringLiteral("Pay the insurance"));

    // Moving on hands the typed text to March's list before April's empty note replaces it in the
    // widget. In the other order March would be given an empty note.
    list->showListOfYear(2005, 4);
    QCOMPARE(note.toPlainText(), QString());
    const auto march = app.controller().monthListForYear(2005, 3);
    QCOMPARE(march->summary(), std::string("Pay the insurance"));
    QVERIFY(march->isEdited());
    list->showListOfYear(2005, 3);
    QCOMPARE(note.toPlainText(), QStringLiteral("Pay the insurance"));
}

// Leaving a month stores its note, but an untouched note must not mark the month as edited. This
// is the counterpart of noteIsKeptWithItsMonth, where typing does set the mark.
void ListWindowMonthTest::lookingAtAMonthWritesNothing() {
    AppFixture app;
    ListWinController* list = showList(app, 2005, 3);
    QVERIFY(list);
    list->showListOfYear(2005, 4);
    list->showListOfYear(2005, 3);
    QVERIFY(!app.controller().monthListForYear(2005, 3)->isEdited());
    QVERIFY(!app.controller().monthListForYear(2005, 4)->isEdited());
}

void ListWindowMonthTest::theNoteBeingTypedIsSavedBeforeTheMonthsAreWritten() {
    AppFixture app;
    ListWinController* list = showList(app, 2005, 3);
    QVERIFY(list);
    auto& note = *find<QPlainTextEdit>(*list, "summaryText");
    note.setFocus();
    QTest::keyClicks(&note, QStringLiteral("Pay the insurance!"));

    // No move to another month comes first, so the end of the program has to collect the text from
    // the widget itself before it writes the months.
    QVERIFY(app.controller().applicationWillTerminate().empty());

    // Reading the file back goes round the lists in memory: what counts is what reached the disk.
    const FileContents file = readWholeFile(app.controller().filePathForYear(2005, 3));
    const auto decoded = decodeMonthFile(file.bytes);
    QVERIFY(decoded);
    QCOMPARE(decoded->summary, std::string("Pay the insurance!"));
}

void ListWindowMonthTest::aHouseholdMonthKeepsItsNoteWithItsCalendarMonth() {
    AppFixture app;
    ListWinController* list = showList(app, 2005, 3);
    QVERIFY(list);
    auto& note = *find<QPlainTextEdit>(*list, "summaryText");
    note.setFocus();
    QTest::keyClicks(&note, QStringLiteral("Pay the insurance!"));

    app.defaults().set("changeMonthLastDate", PlistValue(true));
    app.defaults().set("monthLastDate", PlistValue(20));
    // Both settings are in place before the notification, which is what makes the open window
    // exchange its calendar month for a household one. The half-typed note has to survive that
    // exchange.
    app.controller().notificationCenter().post(NotificationName::LastDateHasChanged, nullptr);
    QVERIFY(dynamic_cast<ModifMonthList*>(list->currentDataList().get()));
    QCOMPARE(note.toPlainText(), QStringLiteral("Pay the insurance!"));
    // Selecting everything makes the new text replace the old note instead of joining it.
    note.selectAll();
    QTest::keyClicks(&note, QStringLiteral("Household"));
    list->showListOfYear(2005, 4);

    // The household month has no separate store for a note: text typed there is found in the
    // calendar month of the same number.
    QCOMPARE(app.controller().monthListForYear(2005, 3)->summary(), std::string("Household"));
}

void ListWindowMonthTest::aMonthThatCannotBeReadIsShownAsSuch() {
    AppFixture app;
    {
        // The inner block closes the file before the window opens, so the bytes are on disk when
        // the month is read.
        QFile damaged(QString::fromStdString(app.controller().filePathForYear(2005, 5)));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a month");
    }
    ListWinController* list = showList(app, 2005, 5);
    QVERIFY(list);
    auto& problem = *find<QLabel>(*list, "problemLabel");
    QVERIFY(problem.isVisible());
    QVERIFY(problem.text().contains(QStringLiteral("could not be read")));
    QVERIFY(find<QPlainTextEdit>(*list, "summaryText")->isReadOnly());
    // The message belongs to one month. April has no file here, and a month without a file is an
    // empty month, not an unreadable one.
    list->showListOfYear(2005, 4);
    QVERIFY(!problem.isVisible());
}

void ListWindowMonthTest::inputWindowCommitShowsTheList() {
    AppFixture app;
    InputWinController& input = app.input();
    app.fillRow(1, 0, QStringLiteral("Lunch"), QStringLiteral("980"));
    // Filing the row and opening the list are one call; nothing else here asks for the list
    // window.
    input.inputDataAndShowList();
    auto* list = dynamic_cast<ListWinController*>(app.controller().listWindow());
    QVERIFY(list);
    QVERIFY(list->isVisible());
    QCOMPARE(list->month(), 3);
    QCOMPARE(list->dataAtIndex(0)->details(), std::string("Lunch"));
}

void ListWindowMonthTest::newRecordOpensTheInputWindow() {
    AppFixture app;
    InputWinController& input = app.input();
    // The controller outlives its hidden window, so the same object can be asked again after
    // makeNewData.
    input.window().hide();
    QVERIFY(!input.isVisible());
    ListWinController* list = showList(app, 2005, 6);
    QVERIFY(list);
    list->makeNewData();
    QVERIFY(input.isVisible());
}

void ListWindowMonthTest::opensAtStartWhenChosen() {
    // Entry 0 governs the input window and entry 1 the list window. No test step opens anything:
    // the list must be up once the fixture is built, and the input window, switched off, must not
    // even exist.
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

// The .moc file is included because the Q_OBJECT class is declared in a source file rather than a
// header.
QTEST_MAIN(ListWindowMonthTest)
#include "ListWindowMonthTest.moc"
