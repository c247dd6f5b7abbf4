// The input window driven as a user drives it: key clicks into the real window.
#include "support/AppFixture.h"
#include "support/WindowProbes.h"

#include "app/KController.h"
#include "ui/input/DateStepper.h"
#include "ui/input/InputRow.h"
#include "ui/input/InputWinController.h"
#include "ui/input/KeyControls.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace ledgora;
using namespace ledgora::ui;
using ledgora::ui::test::AppFixture;
using ledgora::ui::test::dateOf;
using ledgora::ui::test::headerDateOf;
using ledgora::ui::test::inRunningApp;
using ledgora::ui::test::itemsOf;
using ledgora::ui::test::labelNaming;
using ledgora::ui::test::tagsOf;
using ledgora::ui::test::visibleTopLevel;
using Stored = std::vector<std::tuple<int, int, QString, float>>;

namespace {

// Zero-based, as the fixture's fillRow takes it, where -1 leaves the category unchosen. The pop-up
// counts one higher because its item 0 is the placeholder, so this category is item 9 there.
constexpr int kIncome = 8;  // the last of the nine default categories

// Writes the texts directly. QLineEdit::setText emits neither textEdited nor editingFinished, so
// this differs from typing a date and leaving the field.
void setRowDate(InputRow& row, const QString& month, const QString& day) {
    row.monthField()->setText(month);
    row.dayField()->setText(day);
}

// Presses Tab in the last row's payway pop-up, which appends a row; answers the new last row.
InputRow& tabPastTheLastRow(AppFixture& app) {
    LastPopUpButton* payway = app.input().rows().back()->paywayPopUp();
    // The focus has to be on the pop-up first, since the tests check where Tab takes the focus
    // from there.
    payway->setFocus();
    QTest::keyClick(payway, Qt::Key_Tab);
    // rows() is asked again because the key press has appended a row; the pointer above still
    // belongs to the former last row.
    return *app.input().rows().back();
}

// Five rows on 2005-03-01: 1 and 5 untouched; 2 with a description, 3 with an amount and 4
// with a category.
void fillFiveRowsSomeTouched(AppFixture& app) {
    // Two rows added to the three of a new window make five. They must exist before row 4 is
    // filled below.
    for (int i = 0; i < 2; ++i) {
        app.input().makeNewInputViewFromAction();
    }
    app.fillRow(2, -1, "Note", "");
    app.fillRow(3, -1, "", "120");
    app.fillRow(4, 1, "", "");
}

// Commits row 1 ("Milk", categorised) and row 2 ("Forgotten", without category), answering
// the caution with `answer`.
void commitWithAnUncategorisedRow(AppFixture& app, int answer) {
    app.fillRow(1, 0, "Milk", "500");
    app.fillRow(2, -1, "Forgotten", "300");
    // The answer is queued before the commit because the caution comes up while inputData runs,
    // and callers check the outcome as soon as it returns.
    app.alerts().queueAnswer(answer);
    app.input().inputData(nullptr);
}

// Commits row 1 (March) and row 2 dated in April, whose month file is damaged; answers the
// path of that file.
QString commitIntoADamagedMonth(AppFixture& app) {
    // The file name carries the year and the month without a leading zero, so April 2005 is
    // 2005_4.
    const QString path = app.dataFolder() + "/Data_2005_4.Ledgora";
    QFile damaged(path);
    if (damaged.open(QIODevice::WriteOnly)) {
        damaged.write("not an archive");
    }
    // Closing flushes the bytes to disk, so the commit below meets the damaged content and not an
    // empty file.
    damaged.close();
    app.fillRow(1, 0, "Fine", "100");
    app.fillRow(2, 0, "Refused", "200");
    // Only month and day are set, as a row has no field for the year. With the header in 2005 the
    // row belongs to April 2005, the month damaged above.
    setRowDate(app.row(2), "4", "1");
    app.input().inputData(nullptr);
    return path;
}

}  // namespace

// Drives the input window through a fixture that each test function builds for itself, so no rows,
// settings or stored records pass from one test to the next. Qt Test runs the private slots in
// turn; a slot ending in _data fills a table, and the slot of the same name without the ending
// runs once per table row, reading its values with QFETCH. Rows are numbered from 1 in the
// fixture's calls, categories from 0.
class InputWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithThreeRowsTaggedByRowAndRole();
    void headerAndRowsStartOnToday();
    void theDayFieldHasTheFocusAtFirst();
    void popUpsOfferTheCategoriesAfterAPlaceholderAndThePayways();
    void eachControlIsNamedByALabel_data();
    void eachControlIsNamedByALabel();
    void tabFromARowBeforeTheLastMovesOn();
    void tabPastTheLastRowAppendsAnEmptyRowOnItsDate();
    void theAppendedRowTakesTheFocusAndTheKeyboardGoesOn();
    void theRowsGrowTheViewByOnePitch();
    void cancelClosesTheWindowAndStoresNothing();
    void cancelInTheOnlyWindowShowsTheListAndKeepsRunning();
    void closingLeavesThreeEmptyRows();
    void rowsAddedAfterReopeningAreNumberedOnFromThree();
    void headerDateRollsOver_data();
    void headerDateRollsOver();
    void decrementDateMovesOnlyUntouchedRows_data();
    void decrementDateMovesOnlyUntouchedRows();
    void movingTheRowsLeavesTheHeaderDate();
    void incrementDateMovesTheRowsBack();
    void amountsAreEvaluatedWhenLeft_data();
    void amountsAreEvaluatedWhenLeft();
    void onlyCategorisedExpensesAreSummed();
    void choosingACategoryCountsTheRowAtOnce();
    void aRowBecomesTheRecordItShows_data();
    void aRowBecomesTheRecordItShows();
    void commitFilesEachRowIntoTheMonthOfItsDate();
    void commitClosesTheWindowUnlessItIsTheOnlyOne_data();
    void commitClosesTheWindowUnlessItIsTheOnlyOne();
    void cautionIsShownForARowWithoutCategory_data();
    void cautionIsShownForARowWithoutCategory();
    void cautionAnsweredInputFilesOnlyTheCategorisedRows();
    void cautionAnsweredSelectKeepsEveryRow();
    void historyAfterCommits_data();
    void historyAfterCommits();
    void historyIsStoredForTheNextStart();
    void typingADescriptionTouchesNothingElseInTheRow();
    void choosingAHistoryEntryFillsCategoryAndAmount();
    void quitAsksAboutUnsavedRows();
    void quitQuestion_data();
    void quitQuestion();
    void quitAsksWhenARowHoldsAnAmount_data();
    void quitAsksWhenARowHoldsAnAmount();
    void returnKeyFollowsTheSetting_data();
    void returnKeyFollowsTheSetting();
    void rowsRefusedByAnUnreadableMonthStayInTheWindow();
    void anUnreadableMonthFileIsLeftAsItWas();
    void readsInJapanese_data();
    void readsInJapanese();
    void theSaveConfirmationReadsInJapanese();
};

void InputWindowTest::opensWithThreeRowsTaggedByRowAndRole() {
    AppFixture app({2005, 3, 5});
    InputWinController& input = app.input();
    QVERIFY(input.window().isVisible());
    QCOMPARE(input.rows().size(), 3);
    // A tag is ten times the row number plus a role from 1 to 7, so row 1 holds 11 to 17 and row 3
    // holds 31 to 37.
    QCOMPARE(tagsOf(app.row(1)), QStringList({"11", "12", "13", "14", "15", "16", "17"}));
    QCOMPARE(tagsOf(app.row(3)), QStringList({"31", "32", "33", "34", "35", "36", "37"}));
}

void InputWindowTest::headerAndRowsStartOnToday() {
    AppFixture app({2005, 3, 5});
    QMainWindow& window = app.input().window();
    QCOMPARE(headerDateOf(window), QString("2005/3/5"));
    // The stepper packs the date into one number, year · 10000 + month · 100 + day: 20050000 + 300
    // + 5 = 20050305.
    QCOMPARE(window.findChild<DateStepper*>("dateStepper")->value(), 20050305);
    QCOMPARE(dateOf(app.row(2)), QString("3/5"));
}

void InputWindowTest::theDayFieldHasTheFocusAtFirst() {
    AppFixture app({2005, 3, 5});
    // dateTF holds the day alone; the month has its own field, monthTF.
    QCOMPARE(QApplication::focusWidget(), app.input().window().findChild<QWidget*>("dateTF"));
}

void InputWindowTest::popUpsOfferTheCategoriesAfterAPlaceholderAndThePayways() {
    AppFixture app;
    // Placeholder, then the categories; the payways without placeholder.
    QCOMPARE(app.row(1).categoryPopUp()->count(), 10);
    // Index 0 is the placeholder, so a new row starts without a category. The payway pop-up has no
    // such item, and its index 0 is already a real payway.
    QCOMPARE(app.row(1).categoryPopUp()->currentIndex(), 0);
    QCOMPARE(app.row(1).paywayPopUp()->itemText(0), QString("Cash"));
}

void InputWindowTest::eachControlIsNamedByALabel_data() {
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    // The role is cast to int because Qt Test requires the streamed type to match the declared
    // column type, and QFETCH must name that same type.
    QTest::newRow("category") << int(InputRow::CategoryRole) << "Category, row 2";
    QTest::newRow("details") << int(InputRow::DetailsRole) << "Details, row 2";
    QTest::newRow("amount") << int(InputRow::AmountRole) << "Amount, row 2";
    QTest::newRow("payway") << int(InputRow::PaywayRole) << "Payway, row 2";
    QTest::newRow("month") << int(InputRow::MonthRole) << "Month, row 2";
    QTest::newRow("day") << int(InputRow::DayRole) << "Day, row 2";
}

void InputWindowTest::eachControlIsNamedByALabel() {
    QFETCH(int, role);
    QFETCH(QString, name);
    AppFixture app;
    // The tag doubles as the object name: 20 + role finds the control of that role in row 2, and
    // changing the numbering scheme breaks this lookup.
    const QWidget* control = app.row(2).findChild<QWidget*>(QString::number(20 + role));
    // Stops the test here when no control has that name, before the pointer is dereferenced below.
    QVERIFY(control);
    QCOMPARE(labelNaming(*control), name);
}

void InputWindowTest::tabFromARowBeforeTheLastMovesOn() {
    AppFixture app;
    app.row(2).paywayPopUp()->setFocus();
    QTest::keyClick(app.row(2).paywayPopUp(), Qt::Key_Tab);
    // Row 2 is not the last row, so Tab appends nothing and goes to the first field of row 3, its
    // month.
    QCOMPARE(app.input().rows().size(), 3);
    QCOMPARE(QApplication::focusWidget(), app.row(3).monthField());
}

void InputWindowTest::tabPastTheLastRowAppendsAnEmptyRowOnItsDate() {
    AppFixture app;
    // The date is set on the last row alone, so a new row showing 4/7 can have taken it from there
    // and not from the header.
    setRowDate(app.row(3), "4", "7");
    InputRow& row4 = tabPastTheLastRow(app);
    QCOMPARE(app.input().rows().size(), 4);
    QCOMPARE(tagsOf(row4), QStringList({"41", "42", "43", "44", "45", "46", "47"}));
    QCOMPARE(dateOf(row4), QString("4/7"));
    QCOMPARE(row4.categoryPopUp()->currentIndex(), 0);
    // Payway index 0 is the first real payway, while category index 0 above means nothing chosen.
    QCOMPARE(row4.paywayPopUp()->currentIndex(), 0);
    QVERIFY(row4.descriptionComboBox()->currentText().isEmpty());
}

void InputWindowTest::theAppendedRowTakesTheFocusAndTheKeyboardGoesOn() {
    AppFixture app;
    InputRow& row4 = tabPastTheLastRow(app);
    QCOMPARE(QApplication::focusWidget(), row4.monthField());
    for (QWidget* next :
         {static_cast<QWidget*>(row4.dayField()), static_cast<QWidget*>(row4.categoryPopUp())}) {
        // The key goes to whichever widget has the focus, not to a fixed one, so the loop follows
        // the real tab chain from month to day to category.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void InputWindowTest::theRowsGrowTheViewByOnePitch() {
    AppFixture app;
    QWidget* view = app.input().inputView();
    // Read before the row is added, because the test measures the growth and not an absolute
    // height.
    const int height = view->minimumHeight();
    tabPastTheLastRow(app);
    // 38·3 + 43 exceeds the first height, so the view grew by one pitch.
    QCOMPARE(view->minimumHeight(), height + 38);
}

void InputWindowTest::cancelClosesTheWindowAndStoresNothing() {
    AppFixture app;
    app.fillRow(1, 0, "Bread", "250");
    app.input().cancelInput();
    QVERIFY(!app.controller().inputWindow()->isVisible());
    // QCOMPARE wants both sides to be of one type, hence size_t{0} beside size().
    QCOMPARE(app.storedRecords(2005, 3).size(), size_t{0});
}

void InputWindowTest::cancelInTheOnlyWindowShowsTheListAndKeepsRunning() {
    AppFixture app;
    InputWinController& input = app.input();
    app.fillRow(1, 0, "Bread", "250");
    // Without this check a list window already open at the start would let the later one pass for
    // nothing.
    QVERIFY(!visibleTopLevel("ListWindow"));
    // The close happens inside a running event loop, so that a quit set off by closing the last
    // window would show in quitCount.
    inRunningApp([&input] { input.cancelInput(); });
    QVERIFY(visibleTopLevel("ListWindow"));
    QVERIFY(!input.isVisible());
    QCOMPARE(app.quitCount(), 0);
    // Cancelling discards the filled row without a question, unlike quitting, which asks about a
    // row with an amount.
    QVERIFY(app.alerts().shown().empty());
}

void InputWindowTest::closingLeavesThreeEmptyRows() {
    AppFixture app;
    InputWinController& input = app.input();
    for (int i = 0; i < 3; ++i) {
        input.makeNewInputViewFromAction();
    }
    // Three rows of a new window plus three added ones. The larger count makes the return to three
    // below a real change.
    QCOMPARE(input.rows().size(), 6);
    app.fillRow(1, 0, "Bread", "250");
    input.cancelInput();
    QCOMPARE(input.rows().size(), 3);
    QVERIFY(input.rows().front()->isUntouched());
    // The rows left after closing carry no date either, not even the one they showed while the
    // window was open.
    QVERIFY(input.rows().front()->monthField()->text().isEmpty());
    // The filled row had a category and an amount, so the sum has to be taken back along with the
    // rows.
    QCOMPARE(input.sum(), 0.0f);
}

void InputWindowTest::rowsAddedAfterReopeningAreNumberedOnFromThree() {
    AppFixture app;
    InputWinController& input = app.input();
    for (int i = 0; i < 3; ++i) {
        input.makeNewInputViewFromAction();
    }
    input.cancelInput();
    app.controller().showInputWindow();
    input.makeNewInputViewFromAction();
    // The row number behind the tags goes back to three with the rows. Had it run on from the six
    // rows before closing, the new row would start with tag 71.
    QCOMPARE(tagsOf(app.row(4)).front(), QString("41"));
}

void InputWindowTest::headerDateRollsOver_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // The cases start from 2005-01-01. January has 31 days, so day 32 is one day into February.
    QTest::newRow("day 32 of January") << "dateTF"
                                       << "32"
                                       << "2005/2/1";
    // The month carries into the year here, whereas a row's own month field is limited to 1 to 12
    // when the row becomes a record.
    QTest::newRow("month 13") << "monthTF"
                              << "13"
                              << "2006/1/1";
    // Day 0 is the day before the 1st, which from January also takes the year back to 2004.
    QTest::newRow("day 0 of January") << "dateTF"
                                      << "0"
                                      << "2004/12/31";
}

void InputWindowTest::headerDateRollsOver() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    AppFixture app({2005, 1, 1});
    InputWinController& input = app.input();
    // A filled row is included to show that the header moves it too; decrementDate leaves such a
    // row where it is.
    app.fillRow(2, 0, "Kept", "10");
    auto* edit = input.window().findChild<QLineEdit*>(field);
    edit->setFocus();
    // Selecting everything makes the typed digits replace the old text. Otherwise 32 would be
    // added to the 1 already there.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    // Tab ends the edit by leaving the field; the header is read after that, not while digits are
    // being typed.
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(headerDateOf(input.window()), expected);
    // The header date moves every row, filled in or not.
    const QString monthAndDay = expected.section('/', 1);
    // section('/', 1) has dropped the year, as rows show none: 2005/2/1 becomes 2/1.
    for (int row : {1, 2, 3}) {
        QCOMPARE(dateOf(app.row(row)), monthAndDay);
    }
}

void InputWindowTest::decrementDateMovesOnlyUntouchedRows_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("date");
    // The day before 2005-03-01 is February 28, as 2005 is no leap year. The row numbers match
    // those set up by fillFiveRowsSomeTouched.
    QTest::newRow("untouched") << 1 << "2/28";
    // A single filled field is enough to hold a row on its date; rows 2, 3 and 4 each cover one
    // such field.
    QTest::newRow("with a description") << 2 << "3/1";
    QTest::newRow("with an amount") << 3 << "3/1";
    QTest::newRow("with a category") << 4 << "3/1";
    QTest::newRow("untouched, appended") << 5 << "2/28";
}

void InputWindowTest::decrementDateMovesOnlyUntouchedRows() {
    QFETCH(int, row);
    QFETCH(QString, date);
    AppFixture app({2005, 3, 1});
    fillFiveRowsSomeTouched(app);
    app.input().decrementDate();
    QCOMPARE(dateOf(app.row(row)), date);
}

void InputWindowTest::movingTheRowsLeavesTheHeaderDate() {
    AppFixture app({2005, 3, 1});
    fillFiveRowsSomeTouched(app);
    app.input().decrementDate();
    // The link runs one way: a new header date moves the rows, but moving the rows does not write
    // back to the header.
    QCOMPARE(headerDateOf(app.input().window()), QString("2005/3/1"));
}

void InputWindowTest::incrementDateMovesTheRowsBack() {
    AppFixture app({2005, 3, 1});
    fillFiveRowsSomeTouched(app);
    app.input().decrementDate();
    // This call can bring row 1 back only if the first one left it untouched, so a date moved by
    // the window must not count as an entry by the user.
    app.input().incrementDate();
    QCOMPARE(dateOf(app.row(1)), QString("3/1"));
}

void InputWindowTest::amountsAreEvaluatedWhenLeft_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The grouping comma is dropped and not taken for a separator, giving 1000.
    QTest::newRow("grouped digits") << 0 << "1,000"
                                    << "1000";
    // Evaluation does not depend on a category: 2*3 becomes 6 in a row that the sum ignores.
    QTest::newRow("an expression, no category") << -1 << "2*3"
                                                << "6";
}

void InputWindowTest::amountsAreEvaluatedWhenLeft() {
    QFETCH(int, category);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    AppFixture app;
    app.fillRow(1, category, "", typed);
    QCOMPARE(app.row(1).amountField()->text(), shown);
}

void InputWindowTest::onlyCategorisedExpensesAreSummed() {
    AppFixture app;
    app.fillRow(1, 0, "Rice", "1,000");
    QCOMPARE(app.input().sum(), 1000.0f);
    app.fillRow(2, kIncome, "Salary", "500");
    // Row 3 has a value of 6 but no category, and row 2 is income, so neither counts. With all
    // three the sum would be 1506 instead of 1000.
    app.fillRow(3, -1, "", "2*3");
    QCOMPARE(app.input().sum(), 1000.0f);
}

void InputWindowTest::choosingACategoryCountsTheRowAtOnce() {
    AppFixture app;
    app.fillRow(1, 0, "Rice", "1,000");
    app.fillRow(3, -1, "", "2*3");
    app.row(3).categoryPopUp()->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
    // test emits it to stand for that choice.
    emit app.row(3).categoryPopUp()->activated(3);
    // The 6 of row 3 joins the 1000 of row 1 as soon as the category is chosen; the amount field
    // need not be left again.
    QCOMPARE(app.input().sum(), 1006.0f);
    // The field shows the sum in the format of the locale. Building the expected text with QLocale
    // keeps the test independent of the grouping sign.
    QCOMPARE(app.input().window().findChild<QLineEdit*>("sumTF")->text(), QLocale().toString(1006));
}

void InputWindowTest::aRowBecomesTheRecordItShows_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<int>("categoryItem");  // 0: the placeholder
    QTest::addColumn<QString>("record");    // year/month/day category payway details amount
    // Pop-up item 2 is category 1, because the placeholder takes item 0. The payway has no
    // placeholder, so its item 1 stays 1.
    QTest::newRow("a plain row") << "3"
                                 << "5" << 2 << "2005/3/5 1 1 Tea 250";
    QTest::newRow("the placeholder is no category") << "3"
                                                    << "5" << 0 << "2005/3/5 -1 1 Tea 250";
    // April has 30 days, so day 31 falls on May 1. The record takes the day number 1 from there
    // but stays in April, the month the row shows.
    QTest::newRow("a day past the month's end keeps its day of the next")
        << "4"
        << "31" << 1 << "2005/4/1 0 1 Tea 250";
    // The same rule with 28 days: February 29 of 2005 gives day 1, filed under February.
    QTest::newRow("the 29th of a short February") << "2"
                                                  << "29" << 1 << "2005/2/1 0 1 Tea 250";
    // Day 0 of March is February 28. Again the day number is kept and the month stays the one
    // typed, giving 3/28.
    QTest::newRow("day 0 takes the last day number of the month before")
        << "3"
        << "0" << 1 << "2005/3/28 0 1 Tea 250";
    // The month is limited to 1 to 12 and the year never moves, so 13 gives 12 here and 0 gives 1
    // below.
    QTest::newRow("month 13 is December") << "13"
                                          << "5" << 1 << "2005/12/5 0 1 Tea 250";
    QTest::newRow("month 0 is January") << "0"
                                        << "5" << 1 << "2005/1/5 0 1 Tea 250";
}

void InputWindowTest::aRowBecomesTheRecordItShows() {
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(int, categoryItem);
    QFETCH(QString, record);
    AppFixture app;
    InputRow& row = app.row(1);
    setRowDate(row, month, day);
    row.categoryPopUp()->setCurrentIndex(categoryItem);
    row.paywayPopUp()->setCurrentIndex(1);
    row.descriptionComboBox()->setEditText("Tea");
    row.amountField()->setText("250");
    // The year is passed in because a row holds only month and day.
    const RecordPtr made = row.toRecord(2005);
    // All fields go into one string so that a failure prints the whole record. The amount 250.0
    // prints as 250 in the default number format.
    QCOMPARE(QString("%1/%2/%3 %4 %5 %6 %7")
                 .arg(made->year())
                 .arg(made->month())
                 .arg(made->date())
                 .arg(made->category())
                 .arg(made->payway())
                 .arg(QString::fromStdString(made->details()))
                 .arg(static_cast<double>(made->amount())),
             record);
}

void InputWindowTest::commitFilesEachRowIntoTheMonthOfItsDate() {
    AppFixture app({2005, 3, 1});
    app.fillRow(1, 0, "Lunch", "980");
    setRowDate(app.row(2), "4", "2");
    // An expression still being typed is evaluated by the commit.
    app.fillRow(2, 2, "Train", "");
    // Set without leaving the field, so the text is still 120*2 when the commit starts and must
    // come out as 240.
    app.row(2).amountField()->setText("120*2");
    app.input().inputData(nullptr);
    // A stored tuple reads day, category, details, amount. The extra parentheses keep the commas
    // in the braces from splitting the macro's arguments.
    QCOMPARE(app.storedRecords(2005, 3), (Stored{{1, 0, "Lunch", 980.0f}}));
    QCOMPARE(app.storedRecords(2005, 4), (Stored{{2, 2, "Train", 240.0f}}));
}

void InputWindowTest::commitClosesTheWindowUnlessItIsTheOnlyOne_data() {
    QTest::addColumn<bool>("listOpen");
    QTest::addColumn<int>("filled");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<QString>("said");
    // The message has a singular and a plural form, hence one case with one row and one with
    // three.
    QTest::newRow("the only window, one row") << false << 1 << true << "1 record saved";
    QTest::newRow("the only window, three rows") << false << 3 << true << "3 records saved";
    // With the list window open the input window closes after the commit, and no confirmation is
    // set.
    QTest::newRow("beside the list window") << true << 1 << false << "";
}

void InputWindowTest::commitClosesTheWindowUnlessItIsTheOnlyOne() {
    QFETCH(bool, listOpen);
    QFETCH(int, filled);
    QFETCH(bool, stays);
    QFETCH(QString, said);
    AppFixture app({2005, 3, 1});
    if (listOpen) {
        app.controller().showListWindow();
    }
    InputWinController& input = app.input();
    // Moves the header away from the fixture's today, March 1. Fresh rows on 3/5 can then only
    // have followed the header, not the current date.
    input.setDate(2005, 3, 5);
    for (int row = 1; row <= filled; ++row) {
        app.fillRow(row, 0, "Lunch", "980");
    }
    inRunningApp([&input] { input.inputData(nullptr); });
    QCOMPARE(app.quitCount(), 0);
    QCOMPARE(static_cast<int>(app.storedRecords(2005, 3).size()), filled);
    QCOMPARE(input.isVisible(), stays);
    QCOMPARE(input.window().findChild<QLabel*>("savedLabel")->text(), said);
    // The action planned for after a commit is back at CloseWindow, whichever way the commit
    // ended.
    QCOMPARE(input.afterInputWork(), InputWinController::AfterInput::CloseWindow);
    // Fresh rows, on the date of the header for the next receipt of the day.
    QCOMPARE(input.rows().size(), 3);
    for (const InputRow* row : input.rows()) {
        QVERIFY(row->isUntouched());
    }
    if (stays) {
        QCOMPARE(dateOf(app.row(3)), QString("3/5"));
        // The focus returns to the day field, where it is when the window first opens, ready for
        // the next receipt.
        QCOMPARE(QApplication::focusWidget(), input.window().findChild<QWidget*>("dateTF"));
        // The confirmation goes with the window.
        input.cancelInput();
        QVERIFY(input.window().findChild<QLabel*>("savedLabel")->text().isEmpty());
    }
}

void InputWindowTest::cautionIsShownForARowWithoutCategory_data() {
    QTest::addColumn<int>("answer");
    // Answer 0 files the categorised rows and drops the rest; answer 1 goes back to the window
    // with nothing filed.
    QTest::newRow("Save Without Them") << 0;
    QTest::newRow("Choose Categories") << 1;
}

void InputWindowTest::cautionIsShownForARowWithoutCategory() {
    QFETCH(int, answer);
    AppFixture app({2005, 3, 1});
    commitWithAnUncategorisedRow(app, answer);
    // Comparing the whole list also proves that the caution came up once and that no other alert
    // joined it.
    QCOMPARE(app.alerts().titles(), QStringList{"Some rows have no category"});
}

void InputWindowTest::cautionAnsweredInputFilesOnlyTheCategorisedRows() {
    AppFixture app({2005, 3, 1});
    commitWithAnUncategorisedRow(app, 0);
    QCOMPARE(app.storedRecords(2005, 3), (Stored{{1, 0, "Milk", 500.0f}}));
    QVERIFY(app.row(1).isUntouched());
    // The row without a category is cleared as well, although no record was stored for it.
    QVERIFY(app.row(2).isUntouched());
    // The dropped row's description still enters the history, without a category.
    QCOMPARE(app.input().history().commonDescriptionsDB().at("Forgotten")->category, -1);
}

void InputWindowTest::cautionAnsweredSelectKeepsEveryRow() {
    AppFixture app({2005, 3, 1});
    commitWithAnUncategorisedRow(app, 1);
    QVERIFY(app.input().isVisible());
    // Row 1 has a category, yet it is not filed either: with this answer the commit stores nothing
    // at all, so no row is stored twice at the next try.
    QCOMPARE(app.storedRecords(2005, 3).size(), size_t{0});
    QCOMPARE(app.row(1).descriptionComboBox()->currentText(), QString("Milk"));
    QCOMPARE(app.row(2).amountField()->text(), QString("300"));
}

void InputWindowTest::historyAfterCommits_data() {
    QTest::addColumn<QStringList>("commits");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("newest first among equal counts")
        << QStringList{"A", "B"} << QStringList{"B", "A"};
    // A has been used twice and B once, so the count outranks the order of use.
    QTest::newRow("a second use moves ahead")
        << QStringList{"A", "B", "A"} << QStringList{"A", "B"};
    QStringList nine;
    for (int i = 1; i <= 9; ++i) {
        nine.append(QString("D%1").arg(i));
    }
    // The history offers eight entries. D1 to D9 have equal counts, so the oldest, D1, falls out
    // and the rest run from newest to oldest.
    QTest::newRow("a ninth description pushes the oldest out")
        << nine << QStringList{"D9", "D8", "D7", "D6", "D5", "D4", "D3", "D2"};
    // The second row has an amount and a category and is committed, but its empty description adds
    // no entry.
    QTest::newRow("an empty description leaves the history alone")
        << QStringList{"A", ""} << QStringList{"A"};
}

void InputWindowTest::historyAfterCommits() {
    QFETCH(QStringList, commits);
    QFETCH(QStringList, offered);
    AppFixture app;
    for (const QString& details : commits) {
        InputWinController& input = app.input();
        app.fillRow(1, 1, details, "100");
        input.inputData(nullptr);
        // Each commit must leave row 1 empty, because the next round fills the same row again.
        QVERIFY(app.row(1).isUntouched());
    }
    app.input();
    // Every row, also one appended later, offers the same list.
    app.input().makeNewInputViewFromAction();
    QCOMPARE(itemsOf(*app.row(1).descriptionComboBox()), offered);
    QCOMPARE(itemsOf(*app.row(4).descriptionComboBox()), offered);
    // The entries are merely offered; none is put into the edit field of a fresh row.
    QVERIFY(app.row(1).descriptionComboBox()->currentText().isEmpty());
}

void InputWindowTest::historyIsStoredForTheNextStart() {
    AppFixture app;
    app.fillRow(1, 1, "A", "100");
    app.input().inputData(nullptr);
    // The history is already in the defaults after the commit, while the application still runs,
    // so it does not wait for a quit.
    QVERIFY(app.defaults().contains("commonDescriptions"));
}

void InputWindowTest::typingADescriptionTouchesNothingElseInTheRow() {
    AppFixture app;
    app.fillRow(1, 4, "Haircut", "3,500");
    app.input().inputData(nullptr);
    QComboBox* combo = app.row(2).descriptionComboBox();
    QCOMPARE(combo->count(), 1);
    combo->lineEdit()->setFocus();
    // The typed text shares its first letters with the stored Haircut. Typing and leaving the
    // field must not count as choosing that entry.
    QTest::keyClicks(combo->lineEdit(), "Hat");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
    QCOMPARE(app.row(2).categoryPopUp()->currentIndex(), 0);
    QVERIFY(app.row(2).amountField()->text().isEmpty());
}

void InputWindowTest::choosingAHistoryEntryFillsCategoryAndAmount() {
    AppFixture app;
    app.fillRow(1, 4, "Haircut", "3,500");
    app.input().inputData(nullptr);
    QComboBox* combo = app.row(2).descriptionComboBox();
    combo->setCurrentIndex(0);
    // activated is emitted by hand, as setCurrentIndex alone does not emit it. Filling the row
    // hangs on this choice, in contrast to typed text.
    emit combo->activated(0);
    // Category 4 is item 5 behind the placeholder.
    QCOMPARE(app.row(2).categoryPopUp()->currentIndex(), 5);
    QCOMPARE(app.row(2).amountField()->text(), QString("3500"));
    QCOMPARE(app.input().sum(), 3500.0f);
}

void InputWindowTest::quitAsksAboutUnsavedRows() {
    AppFixture app({2005, 3, 1});
    app.fillRow(1, 0, "Dinner", "2,400");
    app.app().terminate();
    // terminate returns with the question still open, so the application has not quit yet.
    QCOMPARE(app.quitCount(), 0);
    QCOMPARE(app.alerts().titles(), QStringList{"Save the new records before quitting?"});
}

void InputWindowTest::quitQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("quits");
    // Answer 1 stores the row and quits, 0 quits without storing, and -1 does neither and leaves
    // the window open.
    QTest::newRow("Save and Quit") << 1 << 1 << 1;
    QTest::newRow("Quit Without Saving") << 0 << 0 << 1;
    QTest::newRow("Cancel") << -1 << 0 << 0;
}

void InputWindowTest::quitQuestion() {
    QFETCH(int, answer);
    QFETCH(int, stored);
    QFETCH(int, quits);
    AppFixture app({2005, 3, 1});
    InputWinController& input = app.input();
    app.fillRow(1, 0, "Dinner", "2,400");
    app.app().terminate();
    // The quit question is answered after terminate has returned, unlike the caution of a commit,
    // whose answer is queued beforehand.
    QVERIFY(app.alerts().answer(answer));
    QCOMPARE(static_cast<int>(app.storedRecords(2005, 3).size()), stored);
    QCOMPARE(app.quitCount(), quits);
    // The window goes exactly when the application quits; after Cancel it stays with its row.
    QCOMPARE(input.isVisible(), quits == 0);
}

void InputWindowTest::quitAsksWhenARowHoldsAnAmount_data() {
    QTest::addColumn<int>("category");  // -1: none chosen
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("asks");
    QTest::newRow("an expense") << 0 << "Dinner"
                                << "2,400" << true;
    // Income never enters the sum of expenses, so the question cannot rest on that sum being zero.
    QTest::newRow("an income") << kIncome << "Salary"
                               << "250,000" << true;
    // An amount without a category also counts as unsaved, though it could not be filed as it
    // stands.
    QTest::newRow("an amount without category") << -1 << ""
                                                << "300" << true;
    // Without an amount the row does not hold up the quit, although its description makes it a
    // touched row.
    QTest::newRow("a description alone") << -1 << "Note"
                                         << "" << false;
}

void InputWindowTest::quitAsksWhenARowHoldsAnAmount() {
    QFETCH(int, category);
    QFETCH(QString, details);
    QFETCH(QString, amount);
    QFETCH(bool, asks);
    AppFixture app;
    app.fillRow(1, category, details, amount);
    app.app().terminate();
    QCOMPARE(app.alerts().titles(),
             asks ? QStringList{"Save the new records before quitting?"} : QStringList{});
    QCOMPARE(app.quitCount(), asks ? 0 : 1);
}

void InputWindowTest::returnKeyFollowsTheSetting_data() {
    QTest::addColumn<int>("setting");  // -1: absent
    QTest::addColumn<QString>("button");
    // A missing setting behaves like 1. With 2 Return presses the other button, and with 3 it
    // presses none.
    QTest::newRow("absent") << -1 << "OKButton";
    QTest::newRow("1") << 1 << "OKButton";
    QTest::newRow("2") << 2 << "inputButton";
    QTest::newRow("3") << 3 << "";
}

void InputWindowTest::returnKeyFollowsTheSetting() {
    QFETCH(int, setting);
    QFETCH(QString, button);
    // The setting is handed to the fixture's constructor, not changed afterwards. For -1 the key
    // is not written at all, which tests the default.
    AppFixture app({2005, 3, 1}, [setting](UserDefaults& defaults) {
        if (setting >= 0) {
            defaults.set("returnInputDefault", PlistValue(setting));
        }
    });
    InputWinController& input = app.input();
    // The spies count from the moment they are created, so both must exist before Return is
    // pressed.
    QSignalSpy ok(input.window().findChild<QPushButton*>("OKButton"), &QPushButton::clicked);
    QSignalSpy other(input.window().findChild<QPushButton*>("inputButton"), &QPushButton::clicked);
    // The amount is left empty here and typed below by key, so that Return arrives in a field
    // still being edited.
    app.fillRow(1, 0, "Tea", "");
    QLineEdit* amount = app.row(1).amountField();
    amount->setFocus();
    QTest::keyClicks(amount, "150");
    QTest::keyClick(amount, Qt::Key_Return);
    QCOMPARE(ok.count(), button == "OKButton" ? 1 : 0);
    QCOMPARE(other.count(), button == "inputButton" ? 1 : 0);
    // Both buttons store the row, so one record is expected for either of them and none when
    // Return presses no button.
    QCOMPARE(app.storedRecords(2005, 3).size(), button.isEmpty() ? size_t{0} : size_t{1});
}

void InputWindowTest::rowsRefusedByAnUnreadableMonthStayInTheWindow() {
    AppFixture app({2005, 3, 1});
    commitIntoADamagedMonth(app);
    // Only the last alert is checked, so an earlier one would not fail the test.
    QCOMPARE(app.alerts().titles().back(), QString("Some records could not be stored"));
    QVERIFY(app.input().isVisible());
    // One unreadable month does not hold back the others: the March row is filed and cleared,
    // while the April row stays for another try.
    QCOMPARE(app.storedRecords(2005, 3).size(), size_t{1});
    QVERIFY(app.row(1).isUntouched());
    QCOMPARE(app.row(2).descriptionComboBox()->currentText(), QString("Refused"));
}

void InputWindowTest::anUnreadableMonthFileIsLeftAsItWas() {
    AppFixture app({2005, 3, 1});
    QFile damaged(commitIntoADamagedMonth(app));
    QVERIFY(damaged.open(QIODevice::ReadOnly));
    // The bytes are those written by the helper, so the refused commit has neither replaced the
    // file nor added to it.
    QCOMPARE(damaged.readAll(), QByteArray("not an archive"));
}

void InputWindowTest::readsInJapanese_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("title") << "Ledgora - 入力";
    // The ampersand marks the access key and belongs to the text being compared, so a changed
    // access key fails this case too.
    QTest::newRow("date label") << "日付(&D):";
    QTest::newRow("date heading") << "日付";
    QTest::newRow("category heading and placeholder") << "分類";
    QTest::newRow("details heading") << "内容";
    QTest::newRow("amount heading") << "金額";
    QTest::newRow("payway heading") << "支払方法";
    QTest::newRow("sum label") << "支出合計:";
    QTest::newRow("cancel button") << "キャンセル";
    QTest::newRow("save and list button") << "保存して一覧(&L)";
    QTest::newRow("save button") << "保存(&S)";
    // The Japanese form of the name that reads "Category, row 2" in English; the row number is
    // filled in.
    QTest::newRow("row label") << "分類、2 行目";
    QTest::newRow("File menu") << "ファイル(&F)";
    QTest::newRow("Edit menu") << "編集(&E)";
    QTest::newRow("Input menu") << "入力(&I)";
    QTest::newRow("Window menu") << "ウインドウ(&W)";
    QTest::newRow("Help menu") << "ヘルプ(&H)";
}

void InputWindowTest::readsInJapanese() {
    QFETCH(QString, text);
    AppFixture app({2005, 3, 1}, {}, Language::Japanese);
    // Checked first, so that a translation that did not load is told apart from a single wrong
    // text.
    QVERIFY(app.languageLoaded());
    const QStringList shown = test::textsOf(app.input().window());
    // The text may stand anywhere in the window. On failure the message lists all texts found,
    // joined by bars.
    QVERIFY2(shown.contains(text), qPrintable(shown.join(" | ")));
}

void InputWindowTest::theSaveConfirmationReadsInJapanese() {
    AppFixture app({2005, 3, 1}, {}, Language::Japanese);
    QVERIFY(app.languageLoaded());
    InputWinController& input = app.input();
    for (int row = 1; row <= 3; ++row) {
        app.fillRow(row, 0, "Lunch", "980");
    }
    inRunningApp([&input] { input.inputData(nullptr); });
    // The count is filled into the translated sentence; the same commit in English says "3 records
    // saved".
    QCOMPARE(input.window().findChild<QLabel*>("savedLabel")->text(),
             QString("3 件の記録を保存しました"));
}

// QTEST_MAIN supplies main. The moc file is included after it because the class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_MAIN(InputWindowTest)
#include "InputWindowTest.moc"
