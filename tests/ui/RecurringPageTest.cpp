// Recurring records in the app: the filing at start and when the day changes, its message with
// Undo, and Preferences ▸ Recurring (the table, adding, pausing, deleting, File Now).
#include "support/AppFixture.h"

#include "app/KController.h"
#include "ui/prefs/PrefWinController.h"
#include "ui/prefs/RecurringFiling.h"
#include "ui/prefs/RecurringPage.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace ledgora;
using namespace ledgora::ui;
using namespace ledgora::ui::test;

namespace {

// Fields not set here, such as interval, paused and lastFiled, keep the defaults of Schedule. A
// test that needs other values changes the returned copy before storing it.
Schedule monthly(const std::string& details, int day, CivilDate first, int category = 0) {
    Schedule schedule;
    schedule.rule = ScheduleRule::Monthly;
    schedule.day = day;
    schedule.first = first;
    schedule.details = details;
    schedule.amount = 1000;
    schedule.category = category;
    return schedule;
}

// Writes through the book, not through the page, so storing files no records by itself. Filing
// waits for a restart, checkDay or fileNow. A failed check marks the test as failed but returns
// only from this helper.
void storeSchedules(AppFixture& app, std::vector<Schedule> schedules) {
    QVERIFY(app.controller().book().writeSchedules({std::move(schedules), {}, {}}));
}

// Finds the page by its object name and brings its tab to the front, as a user would before
// working on it. The page belongs to the Preferences window of this fixture, so the reference must
// not be used after the fixture is gone.
RecurringPage& showRecurring(AppFixture& app) {
    app.controller().showPrefWindow();
    auto* prefs = dynamic_cast<PrefWinController*>(app.controller().prefWindow());
    Q_ASSERT(prefs);
    auto* tabs = prefs->window().findChild<QTabWidget*>();
    auto* page = prefs->window().findChild<RecurringPage*>(QStringLiteral("Recurring"));
    Q_ASSERT(tabs && page);
    tabs->setCurrentWidget(page);
    return *page;
}

// A cell without an item reads as an empty string, so a wrong row or column shows up as a failed
// comparison, not as a null dereference.
QString cell(RecurringPage& page, int row, int column) {
    const QTableWidgetItem* item = page.table().item(row, column);
    return item ? item->text() : QString();
}

}  // namespace

// Qt Test runs the private slots in the order declared. Each builds its own AppFixture with a
// fixed day, so what is due depends neither on the real clock nor on another test.
class RecurringPageTest : public QObject {
    Q_OBJECT
private slots:
    void theCatchUpAtStartNamesWhatWasFiledAndUndoTakesItOutForGood();
    void aChangeOfDayWhileRunningFilesWhatBecameDue();
    void theTableShowsRulesNextDatesAndWhyAScheduleIsHeld();
    void addingPausingAndDeletingAreStoredAtOnce();
    void aRecordIsMadeRecurringFromTheNextMonthOn();
};

void RecurringPageTest::theCatchUpAtStartNamesWhatWasFiledAndUndoTakesItOutForGood() {
    AppFixture app({2005, 3, 1});
    // On 1 March, Rent is due for 31 January and, as February has no day 31, for 28 February.
    // Salary is due once, on 25 February. That makes the three records of the message, and the
    // March dates are still ahead.
    storeSchedules(
        app, {monthly("Rent", 31, {2005, 1, 1}), monthly("Salary", 25, {2005, 2, 1}, kIncome)});
    // The answer has to be waiting before the restart, because the filing and its message happen
    // while the app starts.
    app.alerts().queueAnswer(kAlertAlternateReturn);  // Undo
    app.restart();
    QStringList titles = app.alerts().titles();
    QVERIFY2(titles.contains(QStringLiteral("3 recurring records filed")),
             qPrintable(titles.join("|")));
    const auto& shown = app.alerts().shown().back()->alert;
    QCOMPARE(shown.message, QStringLiteral("3 recurring records filed: Rent (2), Salary"));
    QCOMPARE(shown.alternateButton, QStringLiteral("Undo"));
    // Undone: the records are gone from the files, and the next start does not file them again.
    QVERIFY(app.storedRecords(2005, 1).empty());
    QVERIFY(app.storedRecords(2005, 2).empty());
    // The same number of alerts after a second start shows that Undo did not make the old dates
    // due again. Taking out the records alone would let the next start file them once more.
    const std::size_t before = app.alerts().shown().size();
    app.restart();
    QCOMPARE(app.alerts().shown().size(), before);
    QVERIFY(app.storedRecords(2005, 2).empty());
}

void RecurringPageTest::aChangeOfDayWhileRunningFilesWhatBecameDue() {
    AppFixture app({2005, 3, 1});
    storeSchedules(app, {monthly("Phone", 2, {2005, 3, 1})});
    // The default button keeps the records, as Undo is the alternate one. The first checkDay files
    // nothing and so leaves this answer for the second.
    app.alerts().queueAnswer(kAlertDefaultReturn);
    RecurringFiling* filing = RecurringFiling::current();
    QVERIFY(filing);
    filing->checkDay();  // the same day: nothing
    QVERIFY(app.storedRecords(2005, 3).empty());
    // Moving the fixture's day and calling checkDay by hand stands for midnight passing, so the
    // test waits for no timer. Phone falls on day 2 and becomes due with this step.
    app.setToday({2005, 3, 2});
    filing->checkDay();
    QCOMPARE(app.storedRecords(2005, 3).size(), std::size_t{1});
    QCOMPARE(app.alerts().titles().back(), QStringLiteral("1 recurring record filed"));
    // The list window's month follows the new record at once.
    QCOMPARE(app.controller().monthListForYear(2005, 3)->dataListArray().size(), std::size_t{1});
}

void RecurringPageTest::theTableShowsRulesNextDatesAndWhyAScheduleIsHeld() {
    AppFixture app({2005, 1, 31});
    Schedule rent = monthly("Rent", 31, {2005, 1, 1});
    // With 31 January already filed, the next date is in February, which ends on the 28th in 2005.
    // This gives the month end mark, the tool tip and the 28 checked below.
    rent.lastFiled = CivilDate{2005, 1, 31};
    // Category 40 is not in the fixture's list, which is what holds this schedule although it is
    // not paused.
    Schedule gym = monthly("Gym", 5, {2005, 2, 1}, 40);
    Schedule fee = monthly("Fee", 1, {2005, 2, 1});
    // The closing day rule replaces the monthly one, so the day passed to monthly() does not
    // appear in the rule's text.
    fee.rule = ScheduleRule::ClosingDay;
    fee.interval = 3;
    fee.paused = true;
    storeSchedules(app, {rent, gym, fee});
    RecurringPage& page = showRecurring(app);
    // Rows follow the stored order: rent 0, gym 1, fee 2. Column 1 holds the rule, 2 the next date
    // and 6 the state.
    QCOMPARE(page.table().rowCount(), 3);
    QCOMPARE(cell(page, 0, 1), QStringLiteral("Monthly on day 31"));
    QVERIFY2(cell(page, 0, 2).contains(QStringLiteral("(month end)")),
             qPrintable(cell(page, 0, 2)));
    QVERIFY(page.table().item(0, 2)->toolTip().contains(QStringLiteral("no day 31")));
    QVERIFY(cell(page, 0, 2).contains(QStringLiteral("28")));
    QCOMPARE(cell(page, 0, 6), QStringLiteral("Active"));
    QCOMPARE(cell(page, 1, 6), QStringLiteral("Held: category 40 no longer exists"));
    QCOMPARE(cell(page, 2, 1), QStringLiteral("Every 3 months on the closing day"));
    QCOMPARE(cell(page, 2, 6), QStringLiteral("Paused"));
    // Screenshots to look at, in English and Japanese, when asked for.
    const QString shots = qEnvironmentVariable("LEDGORA_SCREENSHOT_DIR");
    // Ordinary runs leave the variable unset and skip this block. It checks nothing about the
    // pages, and its dialogs are rejected so that no edit is stored.
    if (!shots.isEmpty()) {
        page.window()->resize(980, 420);
        page.window()->grab().save(shots + QStringLiteral("/recurring-en.png"));
        page.table().selectRow(0);
        page.editSchedule();
        page.openDialog()->grab().save(shots + QStringLiteral("/recurring-dialog-en.png"));
        page.openDialog()->reject();
        AppFixture japanese({2005, 1, 31}, {}, Language::Japanese);
        storeSchedules(japanese, {rent, gym, fee});
        RecurringPage& ja = showRecurring(japanese);
        ja.window()->resize(980, 420);
        ja.window()->grab().save(shots + QStringLiteral("/recurring-ja.png"));
        ja.table().selectRow(0);
        ja.editSchedule();
        ja.openDialog()->grab().save(shots + QStringLiteral("/recurring-dialog-ja.png"));
        ja.openDialog()->reject();
    }
}

void RecurringPageTest::addingPausingAndDeletingAreStoredAtOnce() {
    AppFixture app({2005, 3, 10});
    RecurringPage& page = showRecurring(app);
    // The call returns with the dialog still open, so the test can fill in the fields and accept
    // it itself.
    page.addSchedule();
    ScheduleDialog* dialog = page.openDialog();
    QVERIFY(dialog);
    dialog->details->setText(QStringLiteral("Rent"));
    dialog->amount->setText(QStringLiteral("abc"));
    dialog->day->setValue(31);
    dialog->first->setDate(QDate(2005, 1, 1));
    dialog->accept();
    QVERIFY(dialog->isVisible());  // refused, with the reason
    QVERIFY(dialog->problem->text().contains(QStringLiteral("refused")));
    dialog->amount->setText(QStringLiteral("80,000"));
    app.alerts().queueAnswer(kAlertDefaultReturn);
    dialog->accept();
    // The dialog may go away only after events have been handled, so this check runs the event
    // loop until openDialog() gives null or the time is up.
    QTRY_VERIFY(!page.openDialog());
    // Read back from the book, not from the table, to show that accepting the dialog has already
    // stored the schedule.
    auto stored = app.controller().book().readSchedules();
    QVERIFY(stored.ok());
    QCOMPARE(stored->schedules.size(), std::size_t{1});
    // The grouping comma is accepted on input. An exact comparison works because a float holds
    // whole numbers of this size without rounding.
    QCOMPARE(stored->schedules[0].amount, 80000.0f);
    QCOMPARE(stored->schedules[0].day, 31);
    // File Now catches up with January and February.
    page.fileNow();
    // Day 31 from 1 January gives 31 January and 28 February. 31 March is still ahead of the
    // fixture's day, 10 March.
    QCOMPARE(app.storedRecords(2005, 1).size(), std::size_t{1});
    QCOMPARE(app.storedRecords(2005, 2).size(), std::size_t{1});
    page.table().selectRow(0);
    page.togglePause();
    QVERIFY(app.controller().book().readSchedules()->schedules[0].paused);
    QCOMPARE(cell(page, 0, 6), QStringLiteral("Paused"));
    // Deleting works on the selected row, so it is selected again and the test does not rely on
    // the selection outliving the pause.
    page.table().selectRow(0);
    page.deleteSchedule();
    QVERIFY(app.controller().book().readSchedules()->schedules.empty());
    QCOMPARE(page.table().rowCount(), 0);
}

void RecurringPageTest::aRecordIsMadeRecurringFromTheNextMonthOn() {
    AppFixture app({2005, 3, 20});
    // The record is of 5 March, in category 3, with payway 1. The dialog and the stored schedule
    // are checked against these values.
    const RecordPtr rent = PaymentData::fromArchive(2005, 3, 5, 3, "Rent", 80000, 1);
    QVERIFY(app.controller().addData({rent}).empty());
    // This opens Preferences and the filled-in dialog by itself, so showRecurring is not needed
    // here.
    makeRecurring(app.controller(), *rent);
    auto* page = dynamic_cast<PrefWinController*>(app.controller().prefWindow())
                     ->window()
                     .findChild<RecurringPage*>(QStringLiteral("Recurring"));
    QVERIFY(page && page->openDialog());
    QCOMPARE(page->openDialog()->details->text(), QStringLiteral("Rent"));
    QCOMPARE(page->openDialog()->day->value(), 5);
    QCOMPARE(page->openDialog()->category->currentIndex(), 3);
    page->openDialog()->accept();
    QTRY_VERIFY(!page->openDialog());
    const auto stored = app.controller().book().readSchedules();
    QCOMPARE(stored->schedules.size(), std::size_t{1});
    QCOMPARE(stored->schedules[0].payway, 1);
    // The record's own date is not filed again; the next month's is.
    QCOMPARE(nextDate(stored->schedules[0], kMonthEnd), (CivilDate{2005, 4, 5}));
    // The fixture's day, 20 March, is past the 5th. Were March still due, this would file a second
    // Rent, so the count staying at one proves the point.
    page->fileNow();
    QCOMPARE(app.storedRecords(2005, 3).size(), std::size_t{1});
}

QTEST_MAIN(RecurringPageTest)
#include "RecurringPageTest.moc"
