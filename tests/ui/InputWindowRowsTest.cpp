// The input window's rows driven as a user drives them: key clicks into the real window, the
// dates of the header and of each row, the sum, and the record a row becomes.
#include "support/AppFixture.h"
#include "support/WindowProbes.h"

#include "ui/input/DateStepper.h"
#include "ui/input/InputRow.h"
#include "ui/input/InputWinController.h"
#include "ui/input/KeyControls.h"
#include "ui/support/FieldMarks.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QTest>

using namespace ledgora;
using namespace ledgora::ui;
using ledgora::ui::test::AppFixture;
using ledgora::ui::test::dateOf;
using ledgora::ui::test::headerDateOf;
using ledgora::ui::test::kIncome;
using ledgora::ui::test::labelNaming;
using ledgora::ui::test::setRowDate;
using ledgora::ui::test::tagsOf;

namespace {

// Presses Tab in the last row's payway pop-up, which appends a row; answers the new last row.
InputRow& tabPastTheLastRow(AppFixture& app) {
    // The pop-up is taken from the last row before the key is sent. Tab here is what appends a
    // row, so rows() must be asked again afterwards: its back() is then a different row from the
    // one that owns this pop-up.
    LastPopUpButton* payway = app.input().rows().back()->paywayPopUp();
    payway->setFocus();
    QTest::keyClick(payway, Qt::Key_Tab);
    return *app.input().rows().back();
}

// Five rows on 2005-03-01: 1 and 5 untouched; 2 with a description, 3 with an amount and 4
// with a category.
void fillFiveRowsSomeTouched(AppFixture& app) {
    // Two more rows join the three the window opens with. Rows 2, 3 and 4 then get exactly one
    // entry each, so a test can tell which single entry already makes a row count as touched.
    for (int i = 0; i < 2; ++i) {
        app.input().makeNewInputViewFromAction();
    }
    app.fillRow(2, -1, "Note", "");
    app.fillRow(3, -1, "", "120");
    app.fillRow(4, 1, "", "");
}

}  // namespace

// Each test builds its own AppFixture and looks at the window's rows, header and sum; the class
// keeps no state. Cases come from the _data slots, whose columns the slot of the same name
// fetches. Edits made with setText alone do not count as leaving a field, so several tests call
// calculateSum to have the rows evaluated and marked before they look.
class InputWindowRowsTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithThreeRowsTaggedByRowAndRole();
    void headerAndRowsStartOnToday();
    void theDayFieldHasTheFocusAtFirst();
    void popUpsOfferTheCategoriesAfterAPlaceholderAndThePayways();
    void everyControlHasAName();
    void theStepperMovesTheEmptyRowsThroughItsAccessibleActions();
    void eachControlIsNamedByALabel_data();
    void eachControlIsNamedByALabel();
    void tabFromARowBeforeTheLastMovesOn();
    void tabPastTheLastRowAppendsAnEmptyRowOnItsDate();
    void theAppendedRowTakesTheFocusAndTheKeyboardGoesOn();
    void theRowsGrowTheViewByOnePitch();
    void headerDateRollsOver_data();
    void headerDateRollsOver();
    void decrementDateMovesOnlyUntouchedRows_data();
    void decrementDateMovesOnlyUntouchedRows();
    void movingTheRowsLeavesTheHeaderDate();
    void incrementDateMovesTheRowsBack();
    void amountsAreEvaluatedWhenLeft_data();
    void amountsAreEvaluatedWhenLeft();
    void dateFieldsTakeDigitsOnly_data();
    void dateFieldsTakeDigitsOnly();
    void aRowDateThatIsNoDateIsMarked_data();
    void aRowDateThatIsNoDateIsMarked();
    void refusedAmountsAreMarkedAndNotSummed_data();
    void refusedAmountsAreMarkedAndNotSummed();
    void aCorrectedFieldLosesItsMark();
    void onlyCategorisedExpensesAreSummed();
    void choosingACategoryCountsTheRowAtOnce();
    void aRowBecomesTheRecordItShows_data();
    void aRowBecomesTheRecordItShows();
};

void InputWindowRowsTest::opensWithThreeRowsTaggedByRowAndRole() {
    AppFixture app({2005, 3, 5});
    InputWinController& input = app.input();
    QVERIFY(input.window().isVisible());
    QCOMPARE(input.rows().size(), 3);
    // A tag is the row number followed by the role, 1 to 7: row 1 has 11 to 17, row 3 has 31 to
    // 37. Other tests find controls by these numbers, so a change of the scheme breaks them too.
    QCOMPARE(tagsOf(app.row(1)), QStringList({"11", "12", "13", "14", "15", "16", "17"}));
    QCOMPARE(tagsOf(app.row(3)), QStringList({"31", "32", "33", "34", "35", "36", "37"}));
}

void InputWindowRowsTest::headerAndRowsStartOnToday() {
    AppFixture app({2005, 3, 5});
    QMainWindow& window = app.input().window();
    QCOMPARE(headerDateOf(window), QString("2005/3/5"));
    // The stepper holds the date as one number, year · 10000 + month · 100 + day: 2005, 3 and 5
    // give 20050305. The header and the rows show month and day unpadded.
    QCOMPARE(window.findChild<DateStepper*>("dateStepper")->value(), 20050305);
    QCOMPARE(dateOf(app.row(2)), QString("3/5"));
}

void InputWindowRowsTest::theDayFieldHasTheFocusAtFirst() {
    AppFixture app({2005, 3, 5});
    QCOMPARE(QApplication::focusWidget(), app.input().window().findChild<QWidget*>("dateTF"));
}

void InputWindowRowsTest::popUpsOfferTheCategoriesAfterAPlaceholderAndThePayways() {
    AppFixture app;
    // Placeholder, then the categories; the payways without placeholder.
    QCOMPARE(app.row(1).categoryPopUp()->count(), 10);
    QCOMPARE(app.row(1).categoryPopUp()->currentIndex(), 0);
    QCOMPARE(app.row(1).paywayPopUp()->itemText(0), QString("Cash"));
}

void InputWindowRowsTest::everyControlHasAName() {
    AppFixture app;
    // One row is appended so that controls created after the opening are checked for a name as
    // well.
    app.input().makeNewInputViewFromAction();
    QCOMPARE(test::unnamedControls(app.input().window()), QStringList());
}

void InputWindowRowsTest::theStepperMovesTheEmptyRowsThroughItsAccessibleActions() {
    AppFixture app({2005, 3, 1});
    // Row 2 has entries, so it must hold its date while the empty rows around it move.
    app.fillRow(2, 0, "Kept", "10");
    auto* stepper = app.input().window().findChild<DateStepper*>("dateStepper");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(stepper);
    // Either pointer can be null, and both are followed below, so they are checked together before
    // the first use.
    QVERIFY(accessible && accessible->actionInterface());
    QCOMPARE(accessible->text(QAccessible::Name), QString("Day of the empty rows"));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(dateOf(app.row(1)), QString("3/2"));
    QCOMPARE(dateOf(app.row(2)), QString("3/1"));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    // Starting from 3/1, one increase gives 3/2, and two decreases lead by way of 3/1 to 2/28, as
    // 2005 is no leap year. The header stays on 3/1 throughout: the stepper moves only the rows.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(dateOf(app.row(1)), QString("2/28"));
    QCOMPARE(headerDateOf(app.input().window()), QString("2005/3/1"));
}

void InputWindowRowsTest::eachControlIsNamedByALabel_data() {
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("category") << int(InputRow::CategoryRole) << "Category, row 2";
    QTest::newRow("details") << int(InputRow::DetailsRole) << "Details, row 2";
    QTest::newRow("amount") << int(InputRow::AmountRole) << "Amount, row 2";
    QTest::newRow("payway") << int(InputRow::PaywayRole) << "Payway, row 2";
    QTest::newRow("month") << int(InputRow::MonthRole) << "Month, row 2";
    QTest::newRow("day") << int(InputRow::DayRole) << "Day, row 2";
}

void InputWindowRowsTest::eachControlIsNamedByALabel() {
    QFETCH(int, role);
    QFETCH(QString, name);
    AppFixture app;
    // The object name is the tag: for row 2, 20 plus the role. The name is looked up by role so
    // that the label of every kind of control is checked the same way.
    const QWidget* control = app.row(2).findChild<QWidget*>(QString::number(20 + role));
    QVERIFY(control);
    QCOMPARE(labelNaming(*control), name);
}

void InputWindowRowsTest::tabFromARowBeforeTheLastMovesOn() {
    AppFixture app;
    app.row(2).paywayPopUp()->setFocus();
    // Row 2 has a row after it, so the same key that appends a row at the end only moves the focus
    // on, and the count stays three.
    QTest::keyClick(app.row(2).paywayPopUp(), Qt::Key_Tab);
    QCOMPARE(app.input().rows().size(), 3);
    QCOMPARE(QApplication::focusWidget(), app.row(3).monthField());
}

void InputWindowRowsTest::tabPastTheLastRowAppendsAnEmptyRowOnItsDate() {
    AppFixture app;
    // The last row gets a date different from the header's, so the test can tell that the new row
    // copies the row before it and not the header.
    setRowDate(app.row(3), "4", "7");
    InputRow& row4 = tabPastTheLastRow(app);
    QCOMPARE(app.input().rows().size(), 4);
    QCOMPARE(tagsOf(row4), QStringList({"41", "42", "43", "44", "45", "46", "47"}));
    QCOMPARE(dateOf(row4), QString("4/7"));
    // Only the date is taken over. Category and payway start on their first items and the
    // description is empty, so the appended row does not count as touched.
    QCOMPARE(row4.categoryPopUp()->currentIndex(), 0);
    QCOMPARE(row4.paywayPopUp()->currentIndex(), 0);
    QVERIFY(row4.descriptionComboBox()->currentText().isEmpty());
}

void InputWindowRowsTest::theAppendedRowTakesTheFocusAndTheKeyboardGoesOn() {
    AppFixture app;
    InputRow& row4 = tabPastTheLastRow(app);
    QCOMPARE(QApplication::focusWidget(), row4.monthField());
    // The keys go to whatever widget has the focus, not to a fixed one. Each step therefore
    // depends on the last, and a break in the tab order from month to day to category shows where
    // it occurs.
    for (QWidget* next :
         {static_cast<QWidget*>(row4.dayField()), static_cast<QWidget*>(row4.categoryPopUp())}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void InputWindowRowsTest::theRowsGrowTheViewByOnePitch() {
    AppFixture app;
    QWidget* view = app.input().inputView();
    // Measured before the row is added, so the test needs only the growth of 38 and not the view's
    // first height.
    const int height = view->minimumHeight();
    tabPastTheLastRow(app);
    // 38·3 + 43 exceeds the first height, so the view grew by one pitch.
    QCOMPARE(view->minimumHeight(), height + 38);
}

// The header accepts an impossible day or month and carries it over, unlike a row, where such a
// date is marked. Day 32 of January is one past the 31st and gives 1 February; month 13 gives
// January of the next year; day 0 is the day before the 1st, here 31 December 2004.
void InputWindowRowsTest::headerDateRollsOver_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("day 32 of January") << "dateTF"
                                       << "32"
                                       << "2005/2/1";
    QTest::newRow("month 13") << "monthTF"
                              << "13"
                              << "2006/1/1";
    QTest::newRow("day 0 of January") << "dateTF"
                                      << "0"
                                      << "2004/12/31";
}

void InputWindowRowsTest::headerDateRollsOver() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    AppFixture app({2005, 1, 1});
    InputWinController& input = app.input();
    // A filled row is included because it behaves differently here than with the stepper: a new
    // header date moves it too.
    app.fillRow(2, 0, "Kept", "10");
    auto* edit = input.window().findChild<QLineEdit*>(field);
    edit->setFocus();
    // The field already shows a number. Selecting it makes the typed digits replace it, and the
    // Tab afterwards leaves the field, which is when the date is taken over.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(headerDateOf(input.window()), expected);
    // The header date moves every row, filled in or not.
    const QString monthAndDay = expected.section('/', 1);
    for (int row : {1, 2, 3}) {
        QCOMPARE(dateOf(app.row(row)), monthAndDay);
    }
}

// One entry is enough to hold a row in place, whichever of the three it is. The fifth row shows
// that an appended row follows the stepper like those from the start.
void InputWindowRowsTest::decrementDateMovesOnlyUntouchedRows_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("date");
    QTest::newRow("untouched") << 1 << "2/28";
    QTest::newRow("with a description") << 2 << "3/1";
    QTest::newRow("with an amount") << 3 << "3/1";
    QTest::newRow("with a category") << 4 << "3/1";
    QTest::newRow("untouched, appended") << 5 << "2/28";
}

void InputWindowRowsTest::decrementDateMovesOnlyUntouchedRows() {
    QFETCH(int, row);
    QFETCH(QString, date);
    AppFixture app({2005, 3, 1});
    fillFiveRowsSomeTouched(app);
    app.input().decrementDate();
    QCOMPARE(dateOf(app.row(row)), date);
}

void InputWindowRowsTest::movingTheRowsLeavesTheHeaderDate() {
    AppFixture app({2005, 3, 1});
    fillFiveRowsSomeTouched(app);
    app.input().decrementDate();
    QCOMPARE(headerDateOf(app.input().window()), QString("2005/3/1"));
}

void InputWindowRowsTest::incrementDateMovesTheRowsBack() {
    AppFixture app({2005, 3, 1});
    fillFiveRowsSomeTouched(app);
    app.input().decrementDate();
    // The two steps must cancel out across the month's end: 3/1 to 2/28 and back to 3/1.
    app.input().incrementDate();
    QCOMPARE(dateOf(app.row(1)), QString("3/1"));
}

void InputWindowRowsTest::amountsAreEvaluatedWhenLeft_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Shown grouped as the totals are (the tests run in the C locale, which groups with ",").
    QTest::newRow("grouped digits") << 0 << "1,000" << QLocale().toString(1000);
    // An expression is worked out even in a row without category, although its result does not
    // enter the sum.
    QTest::newRow("an expression, no category") << -1 << "2*3"
                                                << "6";
    // A fraction is shown with at least two decimals, 1234.5 as 1,234.50, and with more where the
    // value needs them, as 0.125 does.
    QTest::newRow("cents keep two decimals") << 0 << "1234.5" << QLocale().toString(1234.5, 'f', 2);
    QTest::newRow("every decimal up to six") << 0 << "0.125" << QLocale().toString(0.125, 'f', 3);
    // The escapes spell 980×2 in full-width digits with a multiplication sign, which has to
    // evaluate like the plain 980*2, to 1960.
    QTest::newRow("full-width digits and signs")
        << 0 << "\uFF19\uFF18\uFF10\u00D7\uFF12" << QLocale().toString(1960);
    QTest::newRow("a negative result") << 0 << "100-250" << QLocale().toString(-150);
}

void InputWindowRowsTest::amountsAreEvaluatedWhenLeft() {
    QFETCH(int, category);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    AppFixture app;
    app.fillRow(1, category, "", typed);
    QCOMPARE(app.row(1).amountField()->text(), shown);
    QVERIFY(!isMarked(*app.row(1).amountField()));
    // What is shown evaluates to the same amount again.
    const double value = app.input().sum();
    // The second evaluation reads the formatted text, with its grouping and decimals. If that text
    // were not understood again, the amount would change or be refused merely by being looked at a
    // second time.
    app.input().calculateSum();
    QCOMPARE(app.row(1).amountField()->text(), shown);
    QCOMPARE(app.input().sum(), value);
}

// Characters that are no digits are dropped one by one without refusing the rest, so 1a2 leaves 12
// and -3 leaves 3. Full-width digits come out as plain ones. Rows take two digits; the header's
// year takes four.
void InputWindowRowsTest::dateFieldsTakeDigitsOnly_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a letter") << "16"
                              << "x"
                              << "";
    QTest::newRow("letters between digits") << "16"
                                            << "1a2"
                                            << "12";
    QTest::newRow("full-width digits") << "15"
                                       << "\uFF11\uFF12"
                                       << "12";
    QTest::newRow("two digits at most") << "15"
                                        << "123"
                                        << "12";
    QTest::newRow("a sign") << "16"
                            << "-3"
                            << "3";
    QTest::newRow("the header year, four digits") << "yearTF"
                                                  << "20051"
                                                  << "2005";
}

void InputWindowRowsTest::dateFieldsTakeDigitsOnly() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    AppFixture app;
    auto* edit = app.input().window().findChild<QLineEdit*>(field);
    QVERIFY(edit);
    edit->setFocus();
    // The field starts with today's number in it, and those digits would use up the allowed length
    // before anything was typed.
    edit->clear();
    // QTest::keyClicks sends Latin-1 characters only and cannot carry the full-width digits of the
    // table.
    test::typeText(*edit, typed);
    QCOMPARE(edit->text(), shown);
}

void InputWindowRowsTest::aRowDateThatIsNoDateIsMarked_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("problem");  // empty: a date
    QTest::newRow("the 30th of February") << "2"
                                          << "30"
                                          << "Month 2 of 2005 has no day 30.";
    // Month and day are both impossible; the message is about the month, as no day can be judged
    // without one.
    QTest::newRow("month 13") << "13"
                              << "40"
                              << "There is no month 13.";
    QTest::newRow("day 0") << "4"
                           << "0"
                           << "Month 4 of 2005 has no day 0.";
    QTest::newRow("no day") << "4"
                            << ""
                            << "The day is missing.";
    QTest::newRow("no month") << ""
                              << "4"
                              << "The month is missing.";
    QTest::newRow("the 31st of April") << "4"
                                       << "31"
                                       << "Month 4 of 2005 has no day 31.";
    QTest::newRow("the 31st of March") << "3"
                                       << "31"
                                       << "";
    // A leading zero is accepted as a date, and the check at the end of the test demands that 02
    // is not rewritten to 2.
    QTest::newRow("the 28th of February") << "02"
                                          << "28"
                                          << "";
}

void InputWindowRowsTest::aRowDateThatIsNoDateIsMarked() {
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(QString, problem);
    AppFixture app({2005, 3, 1});
    InputRow& row = app.row(2);
    setRowDate(row, month, day);
    // Setting the texts does not mark anything by itself; calculateSum is what checks the rows and
    // sets or clears the marks.
    app.input().calculateSum();
    for (const QLineEdit* field :
         {static_cast<QLineEdit*>(row.monthField()), static_cast<QLineEdit*>(row.dayField())}) {
        // Both fields carry the same mark and text, even if only one is wrong, because month and
        // day are judged together as a date. The problem is also in the tooltip and the accessible
        // description, so it is not told by the look of the field alone.
        QCOMPARE(isMarked(*field), !problem.isEmpty());
        QCOMPARE(markOf(*field), problem);
        if (!problem.isEmpty()) {
            QCOMPARE(field->toolTip(), problem);
            QCOMPARE(field->accessibleDescription(), problem);
        }
    }
    // Nothing typed is changed.
    QCOMPARE(row.monthField()->text(), month);
    QCOMPARE(row.dayField()->text(), day);
}

void InputWindowRowsTest::refusedAmountsAreMarkedAndNotSummed_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("problem");
    QTest::newRow("letters") << "abc"
                             << "This is not a number.";
    QTest::newRow("a number and letters") << "12abc"
                                          << "This is not a number.";
    QTest::newRow("zero over zero") << "0/0"
                                    << "The result is no finite number (a division by zero?).";
    QTest::newRow("five over zero") << "5/0"
                                    << "The result is no finite number (a division by zero?).";
    QTest::newRow("an operator at the end") << "5+"
                                            << "An operator is out of place or missing.";
    QTest::newRow("unmatched brackets") << "(5"
                                        << "The brackets do not match.";
    // Amounts are stored as float, which holds every whole number only up to 2 to the power of 24,
    // that is 16,777,216. Beyond it, single units would be lost in the file, so such an amount is
    // refused.
    QTest::newRow("beyond a float's units")
        << "99999999999999999999"
        << "The amount is beyond 16,777,216, the largest a month file holds to the unit.";
}

void InputWindowRowsTest::refusedAmountsAreMarkedAndNotSummed() {
    QFETCH(QString, typed);
    QFETCH(QString, problem);
    AppFixture app;
    app.fillRow(1, 0, "Rice", "1,000");
    app.fillRow(2, 0, "Typo", typed);
    QLineEdit* field = app.row(2).amountField();
    // A refused amount stays as typed, so the user can correct it. It counts as nothing in the
    // sum, which therefore shows row 1's 1,000 alone.
    QCOMPARE(field->text(), typed);
    QVERIFY(isMarked(*field));
    QCOMPARE(field->toolTip(), problem);
    QCOMPARE(app.input().sum(), 1000.0);
    QCOMPARE(app.input().window().findChild<QLineEdit*>("sumTF")->text(), QLocale().toString(1000));
}

void InputWindowRowsTest::aCorrectedFieldLosesItsMark() {
    AppFixture app({2005, 3, 1});
    InputRow& row = app.row(1);
    app.fillRow(1, 0, "Typo", "abc");
    setRowDate(row, "2", "30");
    app.input().calculateSum();
    // Both kinds of mark must be there first, or their absence after the correction would prove
    // nothing.
    QVERIFY(isMarked(*row.amountField()) && isMarked(*row.dayField()));

    row.amountField()->setText("980");
    setRowDate(row, "2", "28");
    app.input().calculateSum();
    for (const QWidget* field :
         {static_cast<QWidget*>(row.amountField()), static_cast<QWidget*>(row.monthField()),
          static_cast<QWidget*>(row.dayField())}) {
        QVERIFY(!isMarked(*field));
        QVERIFY(field->accessibleDescription().isEmpty());
    }
    // Clearing a mark must put back the tooltip the field had before, its name, and not leave it
    // empty. The accessible description, by contrast, becomes empty.
    QCOMPARE(row.monthField()->toolTip(), QString("Month"));
    QCOMPARE(row.dayField()->toolTip(), QString("Day"));
    QCOMPARE(app.input().sum(), 980.0);
}

void InputWindowRowsTest::onlyCategorisedExpensesAreSummed() {
    AppFixture app;
    app.fillRow(1, 0, "Rice", "1,000");
    QCOMPARE(app.input().sum(), 1000.0);
    // Row 2 is an income and row 3 has a result, 6, but no category. Neither may change the 1,000,
    // because the sum is that of the expenses whose category is known.
    app.fillRow(2, kIncome, "Salary", "500");
    app.fillRow(3, -1, "", "2*3");
    QCOMPARE(app.input().sum(), 1000.0);
}

void InputWindowRowsTest::choosingACategoryCountsTheRowAtOnce() {
    AppFixture app;
    app.fillRow(1, 0, "Rice", "1,000");
    app.fillRow(3, -1, "", "2*3");
    app.row(3).categoryPopUp()->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, which QComboBox keeps for a user's choice, so the
    // test emits it. Item 3 is an expense category, and the row's 6 must join the 1,000 without
    // any field being left.
    emit app.row(3).categoryPopUp()->activated(3);
    QCOMPARE(app.input().sum(), 1006.0);
    QCOMPARE(app.input().window().findChild<QLineEdit*>("sumTF")->text(), QLocale().toString(1006));
}

// toRecord bends impossible dates into some date and never refuses them; stopping a commit on such
// a row is done before it. A day beyond the month's end keeps what is left over: 31 April gives 31
// - 30 = 1, yet the month stays April. Day 0 in March takes February's 28 and stays in March.
// Months are held between 1 and 12.
void InputWindowRowsTest::aRowBecomesTheRecordItShows_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<int>("categoryItem");  // 0: the placeholder
    QTest::addColumn<QString>("record");    // year/month/day category payway details amount
    QTest::newRow("a plain row") << "3"
                                 << "5" << 2 << "2005/3/5 1 1 Tea 250";
    QTest::newRow("the placeholder is no category") << "3"
                                                    << "5" << 0 << "2005/3/5 -1 1 Tea 250";
    QTest::newRow("a day past the month's end keeps its day of the next")
        << "4"
        << "31" << 1 << "2005/4/1 0 1 Tea 250";
    QTest::newRow("the 29th of a short February") << "2"
                                                  << "29" << 1 << "2005/2/1 0 1 Tea 250";
    QTest::newRow("day 0 takes the last day number of the month before")
        << "3"
        << "0" << 1 << "2005/3/28 0 1 Tea 250";
    QTest::newRow("month 13 is December") << "13"
                                          << "5" << 1 << "2005/12/5 0 1 Tea 250";
    QTest::newRow("month 0 is January") << "0"
                                        << "5" << 1 << "2005/1/5 0 1 Tea 250";
}

void InputWindowRowsTest::aRowBecomesTheRecordItShows() {
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(int, categoryItem);
    QFETCH(QString, record);
    AppFixture app;
    InputRow& row = app.row(1);
    setRowDate(row, month, day);
    // The category item is one higher than the category in the record, so item 2 becomes 1 and the
    // placeholder becomes -1. The payway has no placeholder, and its item 1 is payway 1.
    row.categoryPopUp()->setCurrentIndex(categoryItem);
    row.paywayPopUp()->setCurrentIndex(1);
    row.descriptionComboBox()->setEditText("Tea");
    row.amountField()->setText("250");
    // The year is passed in, since a row shows only month and day. toRecord is called directly,
    // without a commit, because inputData would refuse several of these dates.
    const RecordPtr made = row.toRecord(2005, app.controller().localizer());
    // The fields are joined into one text so that a failure shows the whole record at once. The
    // float amount is widened to double for QString::arg, which then prints 250 without decimals.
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

QTEST_MAIN(InputWindowRowsTest)
#include "InputWindowRowsTest.moc"
