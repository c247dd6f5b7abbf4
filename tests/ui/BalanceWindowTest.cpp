// The balance window: twelve month boxes counted back from the month given, rolled over
// years both ways, kept up to date with the book, and a column that may grow only as far as
// its boxes need.
#include "support/ListWindowDriver.h"
#include "support/Translation.h"
#include "support/WindowProbes.h"

#include "app/KController.h"
#include "ui/balance/BalanceChart.h"
#include "ui/balance/BalanceWinController.h"
#include "ui/input/InputWinController.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace ledgora;
using namespace ledgora::ui;
using namespace ledgora::ui::test;

namespace {

// The balance window as Window > Balance shows it.
BalanceWinController* showBalance(AppFixture& app) {
    // The controller hands out a base pointer. The cast gives null if the window is missing or of
    // another type, so callers check the result before they use it.
    app.controller().showBalanceListWindow();
    return dynamic_cast<BalanceWinController*>(app.controller().balanceWindow());
}

// The title and the three fields of the box of an offset, as "title|expense|income|balance".
QString boxText(BalanceWinController& balance, int offset) {
    QGroupBox* box = balance.boxOfOffset(offset);
    if (!box) {
        // A missing box comes back as text, so a comparison fails with a readable message instead
        // of a null pointer being used.
        return QStringLiteral("no box %1").arg(offset);
    }
    QString fields[3];
    for (const QLineEdit* field : box->findChildren<QLineEdit*>()) {
        // The tag decides the place, not the order in which findChildren returns the fields: tag 1
        // goes to fields[0]. A field without the property reads as 0 and is passed over.
        const int tag = field->property("tag").toInt();
        if (tag >= 1 && tag <= 3) {
            fields[tag - 1] = field->text();
        }
    }
    return QStringList{box->title(), fields[0], fields[1], fields[2]}.join(QLatin1Char('|'));
}

// Gives balances of 850 for March (1000 - 150), 20 for February, -40 for January and -30 for
// December 2004; the tests below expect these figures. A QVERIFY that fails here marks the test as
// failed but returns only from this helper.
void fillBook(KController& controller) {
    QVERIFY(addRecords(controller, 2005, 3, {{2, 0, "Rice", 150}, {25, kIncome, "Pay", 1000}}));
    QVERIFY(addRecords(controller, 2005, 1, {{10, 1, "Train", 40}}));
    QVERIFY(addRecords(controller, 2004, 12, {{24, 0, "Cake", 30}}));
    QVERIFY(addRecords(controller, 2005, 2, {{3, kIncome, "Gift", 20}}));
}

}  // namespace

// The tests fill a book through addRecords or the input window, open the balance window and read
// its boxes by offset, where 0 is the month given and 11 the oldest. A test that depends on a
// certain month calls showDataOfYear or opens a list window first; otherwise the window starts
// from the month after today.
class BalanceWindowTest : public QObject {
    Q_OBJECT
private slots:
    void boxesAreLaidOutByOffset();
    void boxesCountBackFromTheMonthGiven_data();
    void boxesCountBackFromTheMonthGiven();
    void decemberWithoutAListWindowRollsIntoTheNextYear();
    void followsTheListWindowFromMonthToMonth();
    void aRecordFiledChangesItsBoxAtOnce();
    void aNewDataFolderIsShownAtOnce();
    void aMonthThatCannotBeReadIsShownAsSuch();
    void aLongBalanceIsShownWholeWithItsSign();
    void anAmountThatIsNoNumberMarksTheTotalsOfItsMonth();
    void chartReadsTheBalancesAndTakesTheFocus();
    void opensScrolledToTheTopAndGrowsOnlyAsFarAsItsBoxes();
    void opensAtStartWhenChosen();
    void windowMenuOpensItWithControl3();
    void readsInJapanese();
};

void BalanceWindowTest::boxesAreLaidOutByOffset() {
    AppFixture app;
    auto* balance = dynamic_cast<BalanceWinController*>(showBalance(app));
    QVERIFY(balance);
    QCOMPARE(balance->window().objectName(), QStringLiteral("BalanceWindow"));
    const QList<QGroupBox*> boxes = balance->window().findChildren<QGroupBox*>();
    QCOMPARE(boxes.size(), 12);
    // findChildren returns siblings in the order of their parent's child list, so the index of a
    // box tells its place in the column.
    for (int offset = 0; offset < 12; ++offset) {
        QGroupBox* box = balance->boxOfOffset(offset);
        QVERIFY(box);
        // Top to bottom, the newest month first.
        QCOMPARE(boxes.indexOf(box), offset);
        QStringList names;
        for (const QLineEdit* field : box->findChildren<QLineEdit*>()) {
            names.append(field->objectName() + QLatin1Char('=') +
                         field->property("tag").toString());
        }
        // The parentheses around the list keep its commas from being read as further arguments of
        // the macro.
        QCOMPARE(names, (QStringList{"expendTotalTF=1", "incomeTotalTF=2", "balanceTF=3"}));
    }
}

void BalanceWindowTest::boxesCountBackFromTheMonthGiven_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("shown");
    QTest::newRow("2005/3 itself") << 2005 << 3 << 0 << "2005. 3|150|1,000|850";
    QTest::newRow("2005/3 back 1") << 2005 << 3 << 1 << "2005. 2|0|20|20";
    QTest::newRow("2005/3 back 2") << 2005 << 3 << 2 << "2005. 1|40|0|-40";
    // Counting back crosses the year: three months before March 2005 is December 2004.
    QTest::newRow("2005/3 back 3") << 2005 << 3 << 3 << "2004. 12|30|0|-30";
    QTest::newRow("2005/3 back 11") << 2005 << 3 << 11 << "2004. 4|0|0|0";
    // Eleven months before January 2006 is February 2005.
    QTest::newRow("box titled 11") << 2006 << 1 << 11 << "2005. 2|0|20|20";
    // Month 0 means the whole year to the list window. Here it counts as the month before January,
    // so 2005/0 gives December 2004.
    QTest::newRow("whole year") << 2005 << 0 << 0 << "2004. 12|30|0|-30";
    QTest::newRow("whole year back 1") << 2005 << 0 << 1 << "2004. 11|0|0|0";
    // Month 13 rolls the other way, into January of the next year.
    QTest::newRow("month 13") << 2004 << 13 << 0 << "2005. 1|40|0|-40";
    QTest::newRow("month 13 back 1") << 2004 << 13 << 1 << "2004. 12|30|0|-30";
}

void BalanceWindowTest::boxesCountBackFromTheMonthGiven() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, offset);
    QFETCH(QString, shown);
    AppFixture app;
    fillBook(app.controller());
    BalanceWinController* balance = showBalance(app);
    QVERIFY(balance);

    // Replaces the month the window opened on, so the rows do not depend on the date of the
    // fixture.
    balance->showDataOfYear(year, month);

    QCOMPARE(boxText(*balance, offset), shown);
}

void BalanceWindowTest::decemberWithoutAListWindowRollsIntoTheNextYear() {
    AppFixture app(CivilDate{2005, 12, 10});
    // A record in the next year shows that box 0 reads the file of 2006 and does not just carry
    // its title.
    QVERIFY(addRecords(app.controller(), 2006, 1, {{5, 0, "Soba", 12}}));
    BalanceWinController* balance = showBalance(app);
    QVERIFY(balance);
    // An open list window would set the month instead, so the roll from December needs it to be
    // absent.
    QVERIFY(!app.controller().listWindow());

    QStringList titles;
    for (int offset = 0; offset < 12; ++offset) {
        titles.append(balance->boxOfOffset(offset)->title());
    }
    // Today is 10 December 2005, so offset 0 is month 13 of 2005, which becomes January 2006, and
    // offset 11 is February 2005.
    QCOMPARE(titles,
             (QStringList{"2006. 1", "2005. 12", "2005. 11", "2005. 10", "2005. 9", "2005. 8",
                          "2005. 7", "2005. 6", "2005. 5", "2005. 4", "2005. 3", "2005. 2"}));
    QCOMPARE(boxText(*balance, 0), QStringLiteral("2006. 1|12|0|-12"));
}

void BalanceWindowTest::followsTheListWindowFromMonthToMonth() {
    AppFixture app;
    fillBook(app.controller());
    // The list window has to be open first: the balance window takes its first month from it.
    ListWinController* list = showList(app, 2005, 1);
    QVERIFY(list);
    BalanceWinController* balance = showBalance(app);
    QVERIFY(balance);
    QCOMPARE(balance->boxOfOffset(0)->title(), QStringLiteral("2005. 1"));

    // Nothing is called on the balance window here; it has to follow the list window by itself.
    list->showListOfYear(2005, 3);
    QCOMPARE(boxText(*balance, 0), QStringLiteral("2005. 3|150|1,000|850"));
    // The whole year 2005 arrives as month 0 and rolls back to December 2004, as in the table of
    // boxesCountBackFromTheMonthGiven.
    list->showListOfYear(2005, 0);
    QCOMPARE(balance->boxOfOffset(0)->title(), QStringLiteral("2004. 12"));
}

void BalanceWindowTest::aRecordFiledChangesItsBoxAtOnce() {
    AppFixture app;  // today is 1 March 2005
    fillBook(app.controller());
    BalanceWinController* balance = showBalance(app);
    QVERIFY(balance);
    balance->showDataOfYear(2005, 3);

    // Through the input window, into the month of its date.
    app.fillRow(1, 0, QStringLiteral("Lunch"), QStringLiteral("980"));
    app.input().inputData();
    // Expenses are 150 + 980 = 1130, so the balance is 1000 - 1130 = -130.
    QCOMPARE(boxText(*balance, 0), QStringLiteral("2005. 3|1,130|1,000|-130"));

    // Into a month further back, as the input window files it.
    QVERIFY(addRecords(app.controller(), 2004, 12, {{31, kIncome, "Bonus", 500}}));
    // December 2004 is three months before March: 500 of income less 30 gives 470.
    QCOMPARE(boxText(*balance, 3), QStringLiteral("2004. 12|30|500|470"));
    // A change in December leaves the first box as it was, and the month the window counts from
    // does not move.
    QCOMPARE(boxText(*balance, 0), QStringLiteral("2005. 3|1,130|1,000|-130"));
}

void BalanceWindowTest::aNewDataFolderIsShownAtOnce() {
    AppFixture app;
    fillBook(app.controller());
    BalanceWinController* balance = showBalance(app);
    QVERIFY(balance);
    balance->showDataOfYear(2005, 3);
    QTemporaryDir other;
    QVERIFY(other.isValid());

    // openBook reports its outcome by a text or list that is empty on success.
    QVERIFY(app.controller().openBook(other.path().toStdString()).empty());

    // The month shown stays March 2005, while the sums come from the new, empty folder.
    QCOMPARE(boxText(*balance, 0), QStringLiteral("2005. 3|0|0|0"));
}

void BalanceWindowTest::aMonthThatCannotBeReadIsShownAsSuch() {
    AppFixture app;
    fillBook(app.controller());
    {
        // The block closes the file when damaged goes out of scope, so the bytes are on disk
        // before the window reads the month.
        QFile damaged(QString::fromStdString(app.controller().filePathForYear(2004, 11)));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a month");
    }
    BalanceWinController* balance = showBalance(app);
    QVERIFY(balance);
    balance->showDataOfYear(2005, 3);

    const QString dash = QStringLiteral("\u2013");
    // November 2004 is four months before March 2005. Each of its fields shows a dash, since a 0
    // would claim that the month had been read.
    QCOMPARE(boxText(*balance, 4), QStringList({"2004. 11", dash, dash, dash}).join('|'));
    QVERIFY(balance->boxOfOffset(4)->findChild<QLabel*>("problemLabel")->isVisible());
    // An empty month is an empty month, not an unreadable one.
    QCOMPARE(boxText(*balance, 5), QStringLiteral("2004. 10|0|0|0"));
    QVERIFY(!balance->boxOfOffset(5)->findChild<QLabel*>("problemLabel")->isVisible());
}

void BalanceWindowTest::aLongBalanceIsShownWholeWithItsSign() {
    AppFixture app;
    RecordArray records;
    // The days run from 1 to 28 and start again, so each date exists in March.
    for (int i = 0; i < 100; ++i) {
        records.push_back(PaymentData::fromArchive(2005, 3, 1 + i % 28, 0, "big", 9999999.0f, 0));
    }
    // The sum is 100 * 9,999,999 + 0.25 = 999,999,900.25. A float keeps only about seven digits,
    // so the quarter survives only if the total is summed in a wider type.
    records.push_back(PaymentData::fromArchive(2005, 3, 2, 0, "cents", 0.25f, 0));
    QVERIFY(app.controller().addData(records).empty());
    BalanceWinController* balance = showBalance(app);
    QVERIFY(balance);
    balance->showDataOfYear(2005, 3);
    // As narrow as the window lets itself be made.
    balance->window().resize(100, balance->window().height());
    // Lets the pending layout run, so the field has its final width when it is measured.
    QCoreApplication::processEvents();
    QGroupBox* box = balance->boxOfOffset(0);
    for (const QLineEdit* field : box->findChildren<QLineEdit*>()) {
        if (field->property("tag").toInt() != 3) {
            continue;
        }
        // Income is 0, so the balance is the negative of the sum. It has a fraction and is shown
        // with two decimals, while whole amounts elsewhere have none.
        const QString whole = QLocale().toString(-999999900.25, 'f', 2);
        QCOMPARE(field->text(), whole);
        QVERIFY(field->text().startsWith('-'));
        // The text must be narrower than the inside of the field; with equal widths the check
        // fails.
        QVERIFY(field->fontMetrics().horizontalAdvance(whole) < field->contentsRect().width());
        // The balance field has been checked, so the line after the loop is reached only when no
        // field has tag 3.
        return;
    }
    QFAIL("no balance field");
}

void BalanceWindowTest::anAmountThatIsNoNumberMarksTheTotalsOfItsMonth() {
    AppFixture app;
    // Only a file written before amounts were checked holds one.
    QVERIFY(app.controller()
                .addData({PaymentData::fromArchive(2005, 2, 10, 0, "old", std::nanf(""), 0),
                          PaymentData::fromArchive(2005, 2, 11, 0, "fine", 300.0f, 0)})
                .empty());
    // Adds the gift of 20 to the February that already holds the amount that is no number.
    fillBook(app.controller());
    BalanceWinController* balance = showBalance(app);
    QVERIFY(balance);
    balance->showDataOfYear(2005, 3);

    const QString mark = QStringLiteral("\u26A0 ");
    // That amount is left out of the sums: expenses are 300, income is 20 and the balance is 20 -
    // 300 = -280. The mark stands on all three, the income too, because it concerns the month.
    QCOMPARE(boxText(*balance, 1),
             QStringList({"2005. 2", mark + "300", mark + "20", mark + "-280"}).join('|'));
    for (const QLineEdit* field : balance->boxOfOffset(1)->findChildren<QLineEdit*>()) {
        QVERIFY(field->toolTip().contains("no number in the month file"));
    }
    // The mark stays with its own month; March is shown as usual.
    QCOMPARE(boxText(*balance, 0), QStringLiteral("2005. 3|150|1,000|850"));
    saveScreenshot(balance->window(), "balance-nan-en");
}

void BalanceWindowTest::chartReadsTheBalancesAndTakesTheFocus() {
    AppFixture app;
    fillBook(app.controller());
    BalanceWinController* balance = showBalance(app);
    QVERIFY(balance);
    balance->showDataOfYear(2005, 3);
    auto* chart = balance->window().findChild<BalanceChart*>();
    QVERIFY(chart);
    // Above the boxes.
    QVERIFY(chart->mapTo(&balance->window(), QPoint(0, 0)).y() <
            balance->boxOfOffset(0)->mapTo(&balance->window(), QPoint(0, 0)).y());

    const QString description = chart->accessibleDescription();
    // The chart reads from the oldest month to the newest, the reverse of the boxes, so offset 11
    // comes first and offset 0 last.
    QVERIFY(description.startsWith(QStringLiteral("2004. 4: 0; ")));
    QVERIFY(description.endsWith(
        QStringLiteral("2004. 12: -30; 2005. 1: -40; 2005. 2: 20; 2005. 3: 850")));

    QVERIFY(chart->focusPolicy() & Qt::TabFocus);
    chart->setFocus();
    QTest::keyClick(chart, Qt::Key_Left);
    // Left goes back in time and so raises the offset from 0 to 1.
    QCOMPARE(chart->currentOffset(), 1);
    QTest::keyClick(chart, Qt::Key_Home);
    // Home goes to the oldest month, the left end of the chart.
    QCOMPARE(chart->currentOffset(), 11);
    // The month chosen is brought into view.
    auto* scroll = balance->window().findChild<QScrollArea*>("scrollView");
    // The visible part of the column, in the column's own coordinates: the corner of the viewport
    // is mapped into the scrolled widget. The geometry of a box is relative to its parent, so the
    // two can be compared.
    const QRect shown(scroll->widget()->mapFrom(scroll->viewport(), QPoint(0, 0)),
                      scroll->viewport()->size());
    // It is enough that part of the box is in view.
    QVERIFY(shown.intersects(balance->boxOfOffset(11)->geometry()));
}

void BalanceWindowTest::opensScrolledToTheTopAndGrowsOnlyAsFarAsItsBoxes() {
    AppFixture app;
    // Today is 1 March 2005 and no list window is open, so the window counts back from April and
    // this record lands in box 0.
    QVERIFY(addRecords(app.controller(), 2005, 4, {{1, 0, "House", 1234567.5f}}));
    BalanceWinController* balance = showBalance(app);
    QVERIFY(balance);
    QMainWindow& window = balance->window();
    auto* scroll = window.findChild<QScrollArea*>("scrollView");
    QCOMPARE(scroll->verticalScrollBar()->value(), 0);
    QWidget* column = scroll->widget();

    // The first pass keeps the font of the window; the second sets 24 points, so a size worked out
    // once for the first font would fail.
    for (const int points : {0, 24}) {
        if (points > 0) {
            QFont large = window.font();
            large.setPointSize(points);
            window.setFont(large);
        }
        // Asks for more than the content needs; the limits of the window cut the size down.
        window.resize(2000, 4000);
        QCoreApplication::processEvents();
        const QString why = QStringLiteral("at %1 points").arg(points);
        // Every box fits at once, and nothing is cut off to the side.
        QVERIFY2(scroll->viewport()->height() >= column->sizeHint().height(), qPrintable(why));
        QVERIFY2(scroll->viewport()->width() >= column->minimumSizeHint().width(), qPrintable(why));
        // But the window is no taller than its content.
        QVERIFY2(window.height() < 4000, qPrintable(why));
        // The width of a box depends on the font too, so each is held against the minimum its
        // content asks for now.
        for (QGroupBox* box : window.findChildren<QGroupBox*>()) {
            QVERIFY2(box->width() >= box->minimumSizeHint().width(), qPrintable(why));
        }
        // The widest figure fits its field in the font of the moment.
        const auto* field = balance->boxOfOffset(0)->findChild<QLineEdit*>("balanceTF");
        QCOMPARE(field->text(), QStringLiteral("-1,234,567.50"));
        QVERIFY2(
            field->contentsRect().width() > field->fontMetrics().horizontalAdvance(field->text()),
            qPrintable(why));
        // Made as narrow as it goes, the window still shows it whole.
        window.resize(1, window.height());
        // The new width reaches the field only once the layout has run.
        QCoreApplication::processEvents();
        QVERIFY2(
            field->contentsRect().width() > field->fontMetrics().horizontalAdvance(field->text()),
            qPrintable(why));
    }
}

void BalanceWindowTest::opensAtStartWhenChosen() {
    AppFixture app({2005, 3, 1}, [](UserDefaults& defaults) {
        // The input window is turned off, so the balance window alone opens and the app still has
        // a window.
        defaults.set("OpenWindow_0", PlistValue(false));
        defaults.set("OpenWindow_3", PlistValue(true));
    });
    // No command is given; the window must already exist from the start.
    auto* balance = dynamic_cast<BalanceWinController*>(app.controller().balanceWindow());
    QVERIFY(balance);
    QVERIFY(balance->isVisible());
    // Without a list window it counts back from next month.
    QCOMPARE(balance->boxOfOffset(0)->title(), QStringLiteral("2005. 4"));
}

void BalanceWindowTest::windowMenuOpensItWithControl3() {
    AppFixture app;
    QMainWindow& input = app.input().window();
    QAction* balanceItem = nullptr;
    for (const QAction* title : input.menuBar()->actions()) {
        // An entry of the bar without a menu gives an empty list, so the inner loop needs no null
        // check.
        for (QAction* action : title->menu() ? title->menu()->actions() : QList<QAction*>{}) {
            // The entry is found by its shortcut and not by its text, which changes with the
            // language.
            if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_3)) {
                balanceItem = action;
            }
        }
    }
    QVERIFY(balanceItem);
    QVERIFY(balanceItem->isEnabled());

    balanceItem->trigger();

    auto* balance = dynamic_cast<BalanceWinController*>(app.controller().balanceWindow());
    QVERIFY(balance);
    QVERIFY(balance->isVisible());
    QCOMPARE(balance->boxOfOffset(0)->title(), QStringLiteral("2005. 4"));
}

void BalanceWindowTest::readsInJapanese() {
    // The translation has to be in place before the app is built, since its windows take their
    // texts from it.
    const ScopedLanguage japanese(Language::Japanese);
    QVERIFY(japanese.loaded());
    AppFixture app;
    fillBook(app.controller());
    BalanceWinController* balance = showBalance(app);
    QVERIFY(balance);
    balance->showDataOfYear(2005, 3);

    QCOMPARE(balance->window().windowTitle(), QStringLiteral("Ledgora - 収支"));
    QGroupBox* box = balance->boxOfOffset(0);
    QCOMPARE(box->title(), QStringLiteral("2005年3月"));
    QStringList labels;
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        // A label with a buddy names a field. This leaves out others such as problemLabel.
        if (label->buddy()) {
            labels.append(label->text());
        }
    }
    // Expenses, income and balance, in the order of tags 1 to 3.
    QCOMPARE(labels, (QStringList{"支出", "収入", "収支"}));
    const auto* chart = balance->window().findChild<BalanceChart*>();
    QCOMPARE(chart->accessibleName(), QStringLiteral("月ごとの収支"));
    QVERIFY(
        chart->accessibleDescription().endsWith(QStringLiteral("2005年2月: 20; 2005年3月: 850")));
}

QTEST_MAIN(BalanceWindowTest)
#include "BalanceWindowTest.moc"
