// The input window's rows leaving it as a user makes them: saved, cancelled, asked about on
// quitting, remembered in the history, and its texts in Japanese.
#include "support/AppFixture.h"
#include "support/WindowProbes.h"

#include "app/DescriptionHistory.h"
#include "app/KController.h"
#include "store/Config.h"
#include "store/DataFolder.h"
#include "store/UserDefaults.h"
#include "ui/app/TerminationSignals.h"
#include "ui/input/InputRow.h"
#include "ui/input/InputWinController.h"
#include "ui/input/KeyControls.h"
#include "ui/support/FieldMarks.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include <csignal>

using namespace ledgora;
using namespace ledgora::ui;
using ledgora::ui::test::AppFixture;
using ledgora::ui::test::dateOf;
using ledgora::ui::test::inRunningApp;
using ledgora::ui::test::itemsOf;
using ledgora::ui::test::kIncome;
using ledgora::ui::test::setRowDate;
using ledgora::ui::test::tagsOf;
using ledgora::ui::test::visibleTopLevel;
using Stored = std::vector<std::tuple<int, int, QString, float>>;

namespace {

// Commits row 1 ("Milk", categorised) and row 2 ("Forgotten", without category), answering
// the caution with `answer`.
void commitWithAnUncategorisedRow(AppFixture& app, int answer) {
    // In fillRow the category counts from 0, the first one after the pop-up's placeholder, and -1
    // leaves the placeholder chosen. So row 1 could be saved as it stands, while row 2 is the one
    // the caution is about.
    app.fillRow(1, 0, "Milk", "500");
    app.fillRow(2, -1, "Forgotten", "300");
    // The answer is queued before the commit, because the caution comes up while inputData runs
    // and the callers check its effects directly afterwards. Answer 0 saves without the
    // uncategorised rows, 1 goes back to choose categories.
    app.alerts().queueAnswer(answer);
    app.input().inputData(nullptr);
}

// Commits row 1 (March) and row 2 dated in April, whose month file is damaged; answers the
// path of that file.
QString commitIntoADamagedMonth(AppFixture& app) {
    // The name has to be the one the app itself uses for April 2005, with the month unpadded. The
    // year comes from the fixture's start date, so callers must start the app in March 2005: then
    // row 1 lands in a good month and row 2 in this file.
    const QString path = app.dataFolder() + "/Data_2005_4.Ledgora";
    QFile damaged(path);
    // QVERIFY cannot stand in this helper: on failure it returns without a value, and a path is
    // owed to the caller.
    if (damaged.open(QIODevice::WriteOnly)) {
        damaged.write("not an archive");
    }
    // QFile buffers what is written. Closing puts the bytes on disk before inputData makes the app
    // read the file.
    damaged.close();
    app.fillRow(1, 0, "Fine", "100");
    app.fillRow(2, 0, "Refused", "200");
    // Only row 2 is moved. Row 1 keeps the fixture's March date, so a single commit holds one row
    // that succeeds and one that is refused.
    setRowDate(app.row(2), "4", "1");
    app.input().inputData(nullptr);
    return path;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name, which then runs once for each table row. The class has no fields: each
// test builds its own AppFixture, so no records, settings or alerts pass from one test to another.
// The usual course is to fill rows through the fixture, call inputData(nullptr), cancelInput or
// terminate, and then read stored records, alerts, quitCount and the rows themselves.
class InputWindowCommitTest : public QObject {
    Q_OBJECT
private slots:
    void cancelClosesTheWindowAndStoresNothing();
    void cancelInTheOnlyWindowShowsTheListAndKeepsRunning();
    void closingLeavesThreeEmptyRows();
    void rowsAddedAfterReopeningAreNumberedOnFromThree();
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
    void historyIsOnDiskRightAfterEachCommit();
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
    void aFailedSaveIsOneAlertAndTheRowsKeepTheirDates();
    void refusedDatesAndAmountsStopTheCommit_data();
    void refusedDatesAndAmountsStopTheCommit();
    void anEndWithoutQuestionsKeepsTheRowsForTheNextStart_data();
    void anEndWithoutQuestionsKeepsTheRowsForTheNextStart();
    void aQuitTheUserAnsweredLeavesNoDraft();
    void aDraftKeepsItsChoicesByNameThroughListsChangedMeanwhile();
    void readsInJapanese_data();
    void readsInJapanese();
    void theSaveConfirmationReadsInJapanese();
};

// cancelInput hides the window but does not destroy it, so the controller still answers it and its
// visibility can be asked afterwards. Row 1 has a category and an amount, so it is a row that a
// commit would have stored.
void InputWindowCommitTest::cancelClosesTheWindowAndStoresNothing() {
    AppFixture app;
    app.fillRow(1, 0, "Bread", "250");
    app.input().cancelInput();
    QVERIFY(!app.controller().inputWindow()->isVisible());
    QCOMPARE(app.storedRecords(2005, 3).size(), size_t{0});
}

void InputWindowCommitTest::cancelInTheOnlyWindowShowsTheListAndKeepsRunning() {
    AppFixture app;
    InputWinController& input = app.input();
    app.fillRow(1, 0, "Bread", "250");
    // Checked beforehand so that the list window found after the cancel is known to have been
    // opened by it.
    QVERIFY(!visibleTopLevel("ListWindow"));
    // The cancel goes through inRunningApp because hiding the last visible window could end the
    // application; quitCount, read afterwards, shows that it did not.
    inRunningApp([&input] { input.cancelInput(); });
    QVERIFY(visibleTopLevel("ListWindow"));
    QVERIFY(!input.isVisible());
    QCOMPARE(app.quitCount(), 0);
    QVERIFY(app.alerts().shown().empty());
}

void InputWindowCommitTest::closingLeavesThreeEmptyRows() {
    AppFixture app;
    InputWinController& input = app.input();
    // Three rows from the start and three added make six. After the cancel the window must be back
    // at three, not at six emptied ones.
    for (int i = 0; i < 3; ++i) {
        input.makeNewInputViewFromAction();
    }
    QCOMPARE(input.rows().size(), 6);
    app.fillRow(1, 0, "Bread", "250");
    input.cancelInput();
    QCOMPARE(input.rows().size(), 3);
    QVERIFY(input.rows().front()->isUntouched());
    // Row 1 had counted 250 towards the sum, so the sum has to be reset together with the rows.
    // Comparing with 0.0 leaves no tolerance in QCOMPARE: only an exact zero passes.
    QCOMPARE(input.sum(), 0.0);
}

// A tag is the row number followed by the role number. Six rows existed before the cancel, so a
// count that was not set back would tag the next row 71; counted on from the three fresh rows it
// is 41.
void InputWindowCommitTest::rowsAddedAfterReopeningAreNumberedOnFromThree() {
    AppFixture app;
    InputWinController& input = app.input();
    for (int i = 0; i < 3; ++i) {
        input.makeNewInputViewFromAction();
    }
    input.cancelInput();
    app.controller().showInputWindow();
    input.makeNewInputViewFromAction();
    QCOMPARE(tagsOf(app.row(4)).front(), QString("41"));
}

void InputWindowCommitTest::commitFilesEachRowIntoTheMonthOfItsDate() {
    AppFixture app({2005, 3, 1});
    app.fillRow(1, 0, "Lunch", "980");
    // A row carries only month and day, and the year is taken from the header, here 2005. Row 1
    // stays on the fixture's 1 March, so the two rows of one commit must end up in two different
    // month files.
    setRowDate(app.row(2), "4", "2");
    // An expression still being typed is evaluated by the commit.
    app.fillRow(2, 2, "Train", "");
    // setText does not emit editingFinished, so the field still holds the raw text 120*2 when
    // inputData starts. A commit that relied on the field having been left would miss the 240
    // expected below.
    app.row(2).amountField()->setText("120*2");
    app.input().inputData(nullptr);
    // A stored tuple reads day of the month, category, details, amount; year and month are given
    // by the file asked for.
    QCOMPARE(app.storedRecords(2005, 3), (Stored{{1, 0, "Lunch", 980.0f}}));
    QCOMPARE(app.storedRecords(2005, 4), (Stored{{2, 2, "Train", 240.0f}}));
}

// The column "stays" tells whether the input window is still visible after the commit, "said" what
// its confirmation label then reads. The singular and plural cases are both here because the
// label's wording depends on the number of saved rows.
void InputWindowCommitTest::commitClosesTheWindowUnlessItIsTheOnlyOne_data() {
    QTest::addColumn<QString>("beside");
    QTest::addColumn<int>("filled");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<QString>("said");
    QTest::newRow("the only window, one row") << "" << 1 << true << "1 record saved";
    QTest::newRow("the only window, three rows") << "" << 3 << true << "3 records saved";
    // With the list visible the window may close, and then the confirmation label is empty.
    QTest::newRow("beside the list window") << "list" << 1 << false << "";
    // The welcome notice of a first start shows no records: closing it would end the app.
    QTest::newRow("beside the preferences") << "preferences" << 1 << true << "1 record saved";
}

void InputWindowCommitTest::commitClosesTheWindowUnlessItIsTheOnlyOne() {
    QFETCH(QString, beside);
    QFETCH(int, filled);
    QFETCH(bool, stays);
    QFETCH(QString, said);
    AppFixture app({2005, 3, 1});
    if (beside == "list") {
        app.controller().showListWindow();
    } else if (beside == "preferences") {
        app.controller().showPrefWindow();
    }
    InputWinController& input = app.input();
    // The header is moved away from the fixture's 1 March, so the later check of 3/5 can tell rows
    // renewed on the header's date from rows reset to the start date. It comes before the filling
    // because a change of the header date moves the rows along.
    input.setDate(2005, 3, 5);
    for (int row = 1; row <= filled; ++row) {
        app.fillRow(row, 0, "Lunch", "980");
    }
    inRunningApp([&input] { input.inputData(nullptr); });
    QCOMPARE(app.quitCount(), 0);
    // QCOMPARE wants both sides of one type, hence the cast from size_t to int.
    QCOMPARE(static_cast<int>(app.storedRecords(2005, 3).size()), filled);
    QCOMPARE(input.isVisible(), stays);
    QCOMPARE(input.window().findChild<QLabel*>("savedLabel")->text(), said);
    // Staying open is an exception for this one commit: the chosen action is still CloseWindow
    // even when the window was kept.
    QCOMPARE(input.afterInputWork(), InputWinController::AfterInput::CloseWindow);
    // Fresh rows, on the date of the header for the next receipt of the day.
    QCOMPARE(input.rows().size(), 3);
    for (const InputRow* row : input.rows()) {
        QVERIFY(row->isUntouched());
    }
    if (stays) {
        // Row 3 was left empty in the one-row cases and saved in the three-row case; either way
        // the fresh row stands on the header's 3/5. The focus goes back to the header's day field,
        // ready for the next entry.
        QCOMPARE(dateOf(app.row(3)), QString("3/5"));
        QCOMPARE(QApplication::focusWidget(), input.window().findChild<QWidget*>("dateTF"));
        // The confirmation goes with the window.
        input.cancelInput();
        QVERIFY(input.window().findChild<QLabel*>("savedLabel")->text().isEmpty());
    }
}

// The numbers belong to this alert alone. Here 1 leads back to the rows, whereas in the question
// asked on quitting 1 saves them.
void InputWindowCommitTest::cautionIsShownForARowWithoutCategory_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("Save Without Them") << 0;
    QTest::newRow("Choose Categories") << 1;
}

void InputWindowCommitTest::cautionIsShownForARowWithoutCategory() {
    QFETCH(int, answer);
    AppFixture app({2005, 3, 1});
    commitWithAnUncategorisedRow(app, answer);
    // Comparing the whole list of titles also proves that the caution came up once and that no
    // other alert followed, whichever answer was given.
    QCOMPARE(app.alerts().titles(), QStringList{"Some rows have no category"});
}

void InputWindowCommitTest::cautionAnsweredInputFilesOnlyTheCategorisedRows() {
    AppFixture app({2005, 3, 1});
    commitWithAnUncategorisedRow(app, 0);
    QCOMPARE(app.storedRecords(2005, 3), (Stored{{1, 0, "Milk", 500.0f}}));
    // Both rows are empty again, including the one that was not stored: answer 0 discards the
    // uncategorised row and does not leave it for a second commit.
    QVERIFY(app.row(1).isUntouched());
    QVERIFY(app.row(2).isUntouched());
    // The dropped row's description still enters the history, without a category.
    QCOMPARE(app.input().history().commonDescriptionsDB().at("Forgotten")->category, -1);
}

// This answer stops the commit as a whole. Even Milk, which has a category, is not stored, so a
// later commit cannot file it twice.
void InputWindowCommitTest::cautionAnsweredSelectKeepsEveryRow() {
    AppFixture app({2005, 3, 1});
    commitWithAnUncategorisedRow(app, 1);
    QVERIFY(app.input().isVisible());
    QCOMPARE(app.storedRecords(2005, 3).size(), size_t{0});
    QCOMPARE(app.row(1).descriptionComboBox()->currentText(), QString("Milk"));
    QCOMPARE(app.row(2).amountField()->text(), QString("300"));
}

// Descriptions are ordered by how often they were used, then by how recently, and at most eight
// are offered. Of nine used once each, D9 to D2 remain and D1 drops out.
void InputWindowCommitTest::historyAfterCommits_data() {
    QTest::addColumn<QStringList>("commits");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("newest first among equal counts")
        << QStringList{"A", "B"} << QStringList{"B", "A"};
    QTest::newRow("a second use moves ahead")
        << QStringList{"A", "B", "A"} << QStringList{"A", "B"};
    QStringList nine;
    for (int i = 1; i <= 9; ++i) {
        nine.append(QString("D%1").arg(i));
    }
    QTest::newRow("a ninth description pushes the oldest out")
        << nine << QStringList{"D9", "D8", "D7", "D6", "D5", "D4", "D3", "D2"};
    QTest::newRow("an empty description leaves the history alone")
        << QStringList{"A", ""} << QStringList{"A"};
}

void InputWindowCommitTest::historyAfterCommits() {
    QFETCH(QStringList, commits);
    QFETCH(QStringList, offered);
    AppFixture app;
    for (const QString& details : commits) {
        InputWinController& input = app.input();
        // Row 1 can be filled again in each round because a successful commit leaves fresh rows
        // behind; the check at the end of the loop holds that precondition for the next round.
        app.fillRow(1, 1, details, "100");
        input.inputData(nullptr);
        QVERIFY(app.row(1).isUntouched());
    }
    app.input();
    // Every row, also one appended later, offers the same list.
    app.input().makeNewInputViewFromAction();
    QCOMPARE(itemsOf(*app.row(1).descriptionComboBox()), offered);
    QCOMPARE(itemsOf(*app.row(4).descriptionComboBox()), offered);
    // QComboBox by default makes its first item current when an empty one is filled, which would
    // write a description into a fresh row. The list must be offered while the text stays empty.
    QVERIFY(app.row(1).descriptionComboBox()->currentText().isEmpty());
}

void InputWindowCommitTest::historyIsStoredForTheNextStart() {
    AppFixture app;
    app.fillRow(1, 1, "A", "100");
    app.input().inputData(nullptr);
    // The key is already present right after the commit, without terminate or endNow having run.
    QVERIFY(app.defaults().contains("commonDescriptions"));
}

// What a kill or a crash right after a commit leaves: the defaults file on disk, without the
// writing at quit. The next start offers what was committed.
void InputWindowCommitTest::historyIsOnDiskRightAfterEachCommit() {
    AppFixture app;
    const std::string path = app.defaults().path();
    // Two commits are made because one could be written merely as the first change; the second
    // shows that later ones reach the disk too.
    for (const char* details : {"Milk", "Bread"}) {
        app.fillRow(1, 1, details, "100");
        app.input().inputData(nullptr);
        QVERIFY(!app.defaults().hasChanges());

        // The file is loaded into a second UserDefaults, and a new DescriptionHistory reads from
        // that. Asking the running app's own objects would only show what is in memory.
        auto onDisk = UserDefaults::load(path);
        QVERIFY(onDisk.ok());
        DescriptionHistory next;
        next.readRecentItemsFromDefault(*onDisk);
        QVERIFY(next.commonDescriptionsDB().contains(details));
    }
}

void InputWindowCommitTest::typingADescriptionTouchesNothingElseInTheRow() {
    AppFixture app;
    // This commit puts one entry into the history, Haircut with category 4 and 3,500. Row 2 is
    // used afterwards, and its list must already offer that entry.
    app.fillRow(1, 4, "Haircut", "3,500");
    app.input().inputData(nullptr);
    QComboBox* combo = app.row(2).descriptionComboBox();
    QCOMPARE(combo->count(), 1);
    combo->lineEdit()->setFocus();
    // Hat begins like the stored Haircut but is a different text. Neither a match on the first
    // letters nor leaving the field with Tab may bring Haircut's category or amount into the row.
    QTest::keyClicks(combo->lineEdit(), "Hat");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
    QCOMPARE(app.row(2).categoryPopUp()->currentIndex(), 0);
    QVERIFY(app.row(2).amountField()->text().isEmpty());
}

void InputWindowCommitTest::choosingAHistoryEntryFillsCategoryAndAmount() {
    AppFixture app;
    app.fillRow(1, 4, "Haircut", "3,500");
    app.input().inputData(nullptr);
    QComboBox* combo = app.row(2).descriptionComboBox();
    combo->setCurrentIndex(0);
    // QComboBox emits activated only when a user chooses an item, not on setCurrentIndex, so the
    // test has to send the signal that makes the row take over category and amount.
    emit combo->activated(0);
    // Category 4 is item 5, since the placeholder occupies item 0. As the category is an expense,
    // the 3,500 also counts towards the sum at once.
    QCOMPARE(app.row(2).categoryPopUp()->currentIndex(), 5);
    QCOMPARE(app.row(2).amountField()->text(), QLocale().toString(3500));
    QCOMPARE(app.input().sum(), 3500.0);
}

void InputWindowCommitTest::quitAsksAboutUnsavedRows() {
    AppFixture app({2005, 3, 1});
    app.fillRow(1, 0, "Dinner", "2,400");
    // No answer is queued, so the question stays open and the app must not have quit by the time
    // terminate returns.
    app.app().terminate();
    QCOMPARE(app.quitCount(), 0);
    QCOMPARE(app.alerts().titles(), QStringList{"Save the new records before quitting?"});
}

// For each answer the table gives how many records end up stored and how often the app quits.
// Cancelling is the one case with neither.
void InputWindowCommitTest::quitQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("quits");
    QTest::newRow("Save and Quit") << 1 << 1 << 1;
    QTest::newRow("Quit Without Saving") << 0 << 0 << 1;
    QTest::newRow("Cancel") << -1 << 0 << 0;
}

void InputWindowCommitTest::quitQuestion() {
    QFETCH(int, answer);
    QFETCH(int, stored);
    QFETCH(int, quits);
    AppFixture app({2005, 3, 1});
    InputWinController& input = app.input();
    app.fillRow(1, 0, "Dinner", "2,400");
    app.app().terminate();
    // Here the answer is given after terminate has returned, so saving and quitting must go on
    // from the answer itself. A false result from answer fails the test before the effects are
    // looked at.
    QVERIFY(app.alerts().answer(answer));
    QCOMPARE(static_cast<int>(app.storedRecords(2005, 3).size()), stored);
    QCOMPARE(app.quitCount(), quits);
    QCOMPARE(input.isVisible(), quits == 0);
}

// The amount decides whether quitting asks: neither a missing category nor an income changes that,
// while a description on its own lets the app quit without a question.
void InputWindowCommitTest::quitAsksWhenARowHoldsAnAmount_data() {
    QTest::addColumn<int>("category");  // -1: none chosen
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("asks");
    QTest::newRow("an expense") << 0 << "Dinner"
                                << "2,400" << true;
    QTest::newRow("an income") << kIncome << "Salary"
                               << "250,000" << true;
    QTest::newRow("an amount without category") << -1 << ""
                                                << "300" << true;
    QTest::newRow("a description alone") << -1 << "Note"
                                         << "" << false;
}

void InputWindowCommitTest::quitAsksWhenARowHoldsAnAmount() {
    QFETCH(int, category);
    QFETCH(QString, details);
    QFETCH(QString, amount);
    QFETCH(bool, asks);
    AppFixture app;
    app.fillRow(1, category, details, amount);
    app.app().terminate();
    // Both directions are pinned: a question with no quit, or a quit with no alert at all.
    QCOMPARE(app.alerts().titles(),
             asks ? QStringList{"Save the new records before quitting?"} : QStringList{});
    QCOMPARE(app.quitCount(), asks ? 0 : 1);
}

// The values 1 and 2 each name the button that Return clicks, 3 names none, and an absent setting
// behaves like 1.
void InputWindowCommitTest::returnKeyFollowsTheSetting_data() {
    QTest::addColumn<int>("setting");  // -1: absent
    QTest::addColumn<QString>("button");
    QTest::newRow("absent") << -1 << "OKButton";
    QTest::newRow("1") << 1 << "OKButton";
    QTest::newRow("2") << 2 << "inputButton";
    QTest::newRow("3") << 3 << "";
}

void InputWindowCommitTest::returnKeyFollowsTheSetting() {
    QFETCH(int, setting);
    QFETCH(QString, button);
    // The setup function is handed to the fixture's constructor so that the setting is in force
    // from the start. For -1 nothing is written, which makes the key really absent and not merely
    // set to an odd value.
    AppFixture app({2005, 3, 1}, [setting](UserDefaults& defaults) {
        if (setting >= 0) {
            defaults.set("returnInputDefault", PlistValue(setting));
        }
    });
    InputWinController& input = app.input();
    // Both buttons are watched, so a Return that clicks the wrong one, or both, is caught as well.
    QSignalSpy ok(input.window().findChild<QPushButton*>("OKButton"), &QPushButton::clicked);
    QSignalSpy other(input.window().findChild<QPushButton*>("inputButton"), &QPushButton::clicked);
    app.fillRow(1, 0, "Tea", "");
    QLineEdit* amount = app.row(1).amountField();
    amount->setFocus();
    QTest::keyClicks(amount, "150");
    // Return is pressed in the amount field right after typing, with no Tab in between, so the
    // save must pick up the 150 still being edited. Both buttons save the row; with setting 3
    // nothing may be stored.
    QTest::keyClick(amount, Qt::Key_Return);
    QCOMPARE(ok.count(), button == "OKButton" ? 1 : 0);
    QCOMPARE(other.count(), button == "inputButton" ? 1 : 0);
    QCOMPARE(app.storedRecords(2005, 3).size(), button.isEmpty() ? size_t{0} : size_t{1});
}

void InputWindowCommitTest::rowsRefusedByAnUnreadableMonthStayInTheWindow() {
    AppFixture app({2005, 3, 1});
    commitIntoADamagedMonth(app);
    // Row 1 and row 2 fare differently in one commit: the March record is stored and its row
    // emptied, while the April row keeps what was typed, so a repeated commit does not file the
    // March one again.
    QCOMPARE(app.alerts().titles().back(), QString("Some records could not be stored"));
    QVERIFY(app.input().isVisible());
    QCOMPARE(app.storedRecords(2005, 3).size(), size_t{1});
    QVERIFY(app.row(1).isUntouched());
    QCOMPARE(app.row(2).descriptionComboBox()->currentText(), QString("Refused"));
}

void InputWindowCommitTest::anUnreadableMonthFileIsLeftAsItWas() {
    AppFixture app({2005, 3, 1});
    QFile damaged(commitIntoADamagedMonth(app));
    QVERIFY(damaged.open(QIODevice::ReadOnly));
    // The refused record must not cause a new month file to be written over the unreadable one,
    // whose old contents would then be lost.
    QCOMPARE(damaged.readAll(), QByteArray("not an archive"));
}

void InputWindowCommitTest::aFailedSaveIsOneAlertAndTheRowsKeepTheirDates() {
    AppFixture app({2005, 3, 1});
    // Row 3 is left untouched on a date of its own, so a renewal of all rows on the header's 3/1,
    // as after a complete save, would show.
    setRowDate(app.row(3), "3", "7");
    commitIntoADamagedMonth(app);
    // The book's report that the file cannot be read and the window's notice are one alert.
    QCOMPARE(app.alerts().titles(), QStringList{"Some records could not be stored"});
    const QString message = app.alerts().shown().front()->alert.message;
    QVERIFY2(message.contains("Their rows stay in the window."), qPrintable(message));
    QVERIFY2(message.contains("Data_2005_4.Ledgora"), qPrintable(message));
    // The saved row, the refused one and the untouched one all keep their dates.
    QCOMPARE(dateOf(app.row(1)), QString("3/1"));
    QCOMPARE(dateOf(app.row(2)), QString("4/1"));
    QCOMPARE(dateOf(app.row(3)), QString("3/7"));
    // A second try is one alert again.
    app.input().inputData(nullptr);
    QCOMPARE(app.alerts().titles().size(), 2);
}

// The column "line" is the sentence the alert must contain for row 2. In the first case both parts
// are wrong, and the month is reported, since a day cannot be judged without a valid month. For
// day 30 of February the year counts too: it is the header's 2005.
void InputWindowCommitTest::refusedDatesAndAmountsStopTheCommit_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("line");
    QTest::newRow("no such month") << "13"
                                   << "40"
                                   << "100"
                                   << "Row 2: There is no month 13.";
    QTest::newRow("no such day") << "2"
                                 << "30"
                                 << "100"
                                 << "Row 2: Month 2 of 2005 has no day 30.";
    QTest::newRow("letters") << "3"
                             << "5"
                             << "abc"
                             << "Row 2: This is not a number.";
    QTest::newRow("zero over zero") << "3"
                                    << "5"
                                    << "0/0"
                                    << "Row 2: The result is no finite number (a division by "
                                       "zero?).";
}

void InputWindowCommitTest::refusedDatesAndAmountsStopTheCommit() {
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(QString, amount);
    QFETCH(QString, line);
    AppFixture app({2005, 3, 1});
    app.fillRow(1, 0, "Fine", "100");
    app.fillRow(2, 0, "Wrong", amount);
    setRowDate(app.row(2), month, day);
    app.input().inputData(nullptr);

    QCOMPARE(app.alerts().titles(), QStringList{"Some rows cannot be saved as they are"});
    const QString message = app.alerts().shown().front()->alert.message;
    QVERIFY2(message.contains(line), qPrintable(message));
    // The alert names only the rows at fault, yet row 1 is held back along with row 2: the commit
    // is all or nothing here.
    QVERIFY(!message.contains("Row 1"));
    // Nothing is saved and nothing typed is lost; the answer leads to the marked field.
    QCOMPARE(app.storedRecords(2005, 3).size(), size_t{0});
    // December is looked at because InputRow::toRecord turns month 13 into 12; a check made too
    // late would leave the record there.
    QCOMPARE(app.storedRecords(2005, 12).size(), size_t{0});
    QCOMPARE(app.row(1).descriptionComboBox()->currentText(), QString("Fine"));
    QCOMPARE(app.row(2).descriptionComboBox()->currentText(), QString("Wrong"));
    // The amount 100 marks the two cases where the date is wrong. It is valid, so it is shown in
    // the locale's format; a refused amount stays exactly as typed.
    QCOMPARE(app.row(2).amountField()->text(), amount == "100" ? QLocale().toString(100) : amount);
    QCOMPARE(dateOf(app.row(2)), month + "/" + day);
    QVERIFY(app.alerts().answer(kAlertDefaultReturn));
    // With a wrong date the focus goes to the month field, even where only the day is at fault;
    // otherwise it goes to the amount.
    QWidget* expected = amount == "100" ? static_cast<QWidget*>(app.row(2).monthField())
                                        : static_cast<QWidget*>(app.row(2).amountField());
    QCOMPARE(QApplication::focusWidget(), expected);

    // Corrected, the rows go in.
    setRowDate(app.row(2), "3", "5");
    app.row(2).amountField()->setText("200");
    app.input().inputData(nullptr);
    QCOMPARE(app.storedRecords(2005, 3).size(), size_t{2});
}

void InputWindowCommitTest::anEndWithoutQuestionsKeepsTheRowsForTheNextStart_data() {
    QTest::addColumn<bool>("bySignal");
    QTest::newRow("SIGTERM") << true;
    QTest::newRow("the session's end") << false;
}

void InputWindowCommitTest::anEndWithoutQuestionsKeepsTheRowsForTheNextStart() {
    QFETCH(bool, bySignal);
    AppFixture app({2005, 3, 1});
    // The fourth row is needed because row 3 is left empty on purpose: a gap between typed rows
    // must not come back from the draft.
    app.input().makeNewInputViewFromAction();
    app.fillRow(1, 0, "Lunch", "980*2");
    app.fillRow(2, -1, "Note", "");
    setRowDate(app.row(2), "2", "30");
    app.fillRow(4, kIncome, "Pay", "abc");
    if (bySignal) {
        TerminationSignals termination;
        // Without the handler installed, raising SIGTERM would kill the test process itself, so
        // this is checked first.
        QVERIFY(termination.installed());
        connect(&termination, &TerminationSignals::terminationRequested, &app.app(),
                &LedgoraApp::endNow);
        std::raise(SIGTERM);
        // The request reaches endNow by way of a signal connection, so QTRY_COMPARE keeps the
        // event loop going until the quit is counted or its time runs out. The direct call in the
        // other branch needs no waiting.
        QTRY_COMPARE(app.quitCount(), 1);
    } else {
        app.app().endNow();
        QCOMPARE(app.quitCount(), 1);
    }
    // Nobody was asked, nothing was filed.
    QVERIFY(app.alerts().shown().empty());
    QCOMPARE(app.storedRecords(2005, 3).size(), size_t{0});

    app.restart();
    // The controller is fetched only after the restart, as a reference taken before it would
    // belong to the ended run.
    InputWinController& input = app.input();
    QVERIFY(input.isVisible());
    QCOMPARE(input.window().findChild<QLabel*>("savedLabel")->text(),
             QString("3 rows typed before Ledgora was ended are back."));
    QCOMPARE(app.row(1).categoryPopUp()->currentIndex(), 1);
    QCOMPARE(app.row(1).descriptionComboBox()->currentText(), QString("Lunch"));
    QCOMPARE(app.row(1).amountField()->text(), QLocale().toString(1960));
    QCOMPARE(app.row(2).descriptionComboBox()->currentText(), QString("Note"));
    QCOMPARE(dateOf(app.row(2)), QString("2/30"));
    QVERIFY(isMarked(*app.row(2).dayField()));
    // The pay was typed in row 4 and comes back in row 3, because the empty row between was not
    // kept. Its refused amount returns as typed, with its mark, as does the impossible 2/30 in row
    // 2.
    QCOMPARE(app.row(3).categoryPopUp()->currentIndex(), kIncome + 1);
    QCOMPARE(app.row(3).amountField()->text(), QString("abc"));
    QVERIFY(isMarked(*app.row(3).amountField()));
    // Only the lunch counts, 980*2 = 1960. The note has no amount, and the pay is an income with
    // an amount that is no number.
    QCOMPARE(input.sum(), 1960.0);
    // The draft is back in the window, not in the defaults any more.
    QVERIFY(!containsSetting(app.defaults(), Setting::InputDraft));
}

void InputWindowCommitTest::aDraftKeepsItsChoicesByNameThroughListsChangedMeanwhile() {
    AppFixture app({2005, 3, 1});
    app.fillRow(1, 0, "Lunch", "980", 1);
    app.fillRow(2, 2, "Gas", "4000", 0);
    // The shown names are remembered before the lists change, since they and not the item numbers
    // are what must survive the restart.
    const QString food = app.row(1).categoryPopUp()->currentText();
    const QString card = app.row(1).paywayPopUp()->currentText();
    app.app().endNow();

    // Between the end and the next start a script puts other lists in force: a category on
    // top, the second one (the gas bill's) gone, the payment methods the other way round.
    {
        const SettingsDictionary settings(app.dataFolder().toStdString(), Language::English);
        std::vector<std::string> categories = settings.stringListForKey("CategoryList");
        std::vector<std::string> payways = settings.stringListForKey("PaywayList");
        // The erase has to come before the insert: afterwards, position 2 would be the former
        // category 1. With Travel in front, the old numbers mislead: 0 would now mean Travel, and
        // 2 the former category 1.
        categories.erase(categories.begin() + 2);
        categories.insert(categories.begin(), "Travel");
        std::reverse(payways.begin(), payways.end());
        PlistArray c;
        PlistArray p;
        for (const std::string& name : categories) {
            c.emplace_back(name);
        }
        for (const std::string& name : payways) {
            p.emplace_back(name);
        }
        QVERIFY(settings.setPreferenceDataListForKey(PlistValue(std::move(c)), "CategoryList"));
        QVERIFY(settings.setPreferenceDataListForKey(PlistValue(std::move(p)), "PaywayList"));
    }
    app.restart();

    QCOMPARE(app.row(1).descriptionComboBox()->currentText(), QString("Lunch"));
    QCOMPARE(app.row(1).categoryPopUp()->currentText(), food);
    // Lunch's category was number 0, moves to 1 behind Travel and is item 2 after the placeholder.
    QCOMPARE(app.row(1).categoryPopUp()->currentIndex(), 2);
    QCOMPARE(app.row(1).paywayPopUp()->currentText(), card);
    // The gas bill's category is gone: the row waits for one to be chosen.
    QCOMPARE(app.row(2).descriptionComboBox()->currentText(), QString("Gas"));
    QCOMPARE(app.row(2).categoryPopUp()->currentIndex(), 0);
}

void InputWindowCommitTest::aQuitTheUserAnsweredLeavesNoDraft() {
    AppFixture app({2005, 3, 1});
    app.fillRow(1, 0, "Lunch", "980");
    // A draft is written first, and its presence checked, so that its absence after the quit
    // proves a removal and not just that none was ever made.
    QVERIFY(app.input().keepDraft(false));
    QVERIFY(containsSetting(app.defaults(), Setting::InputDraft));
    // The answer is queued so that the question is settled within terminate and the quit can be
    // counted directly after it.
    app.alerts().queueAnswer(kAlertAlternateReturn);  // quit without saving
    app.app().terminate();
    QCOMPARE(app.quitCount(), 1);
    QVERIFY(!containsSetting(app.defaults(), Setting::InputDraft));
    app.restart();
    QVERIFY(app.input().rows().front()->isUntouched());
}

// Each text must equal one whole text of the window, since QStringList::contains does not look
// inside its entries. The ampersand of a keyboard shortcut is therefore part of the expected text,
// and the date label and the date heading are two cases.
void InputWindowCommitTest::readsInJapanese_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("title") << "Ledgora - 入力";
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
    QTest::newRow("row label") << "分類、2 行目";
    QTest::newRow("File menu") << "ファイル(&F)";
    QTest::newRow("Edit menu") << "編集(&E)";
    QTest::newRow("Input menu") << "入力(&I)";
    QTest::newRow("Window menu") << "ウインドウ(&W)";
    QTest::newRow("Help menu") << "ヘルプ(&H)";
}

void InputWindowCommitTest::readsInJapanese() {
    QFETCH(QString, text);
    AppFixture app({2005, 3, 1}, {}, Language::Japanese);
    // Checked first, so that a translation that did not load is reported as such and not as a
    // missing text.
    QVERIFY(app.languageLoaded());
    const QStringList shown = test::textsOf(app.input().window());
    QVERIFY2(shown.contains(text), qPrintable(shown.join(" | ")));
}

void InputWindowCommitTest::theSaveConfirmationReadsInJapanese() {
    AppFixture app({2005, 3, 1}, {}, Language::Japanese);
    QVERIFY(app.languageLoaded());
    InputWinController& input = app.input();
    for (int row = 1; row <= 3; ++row) {
        app.fillRow(row, 0, "Lunch", "980");
    }
    // The input window is the only one open, so it stays after the commit and its label can be
    // read. Three rows are saved because the number is part of the sentence.
    inRunningApp([&input] { input.inputData(nullptr); });
    QCOMPARE(input.window().findChild<QLabel*>("savedLabel")->text(),
             QString("3 件の記録を保存しました"));
}

// QTEST_MAIN supplies main with the QApplication the widgets need. The moc file is included
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(InputWindowCommitTest)
#include "InputWindowCommitTest.moc"
