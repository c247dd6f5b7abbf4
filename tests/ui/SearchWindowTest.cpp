// Edit ▸ Find in All Months…: the conditions, the table of what was found with its totals,
// sorting, opening the list window on a record, and the texts in Japanese.
#include "support/AppFixture.h"
#include "support/ListWindowDriver.h"
#include "support/WindowProbes.h"

#include "app/KController.h"
#include "ui/app/AppMenus.h"
#include "ui/list/ListWinController.h"
#include "ui/search/SearchWinController.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>

using namespace ledgora;
using namespace ledgora::ui;
using ledgora::ui::test::AppFixture;

namespace {

// Three records contain the word in different cases, in three different years. Rice shares March
// 2005 with one of them and must stay out of the results. The three matches add up to 8,000 +
// 12,000 + 9,500 = 29,500.
void fileThePlumbers(AppFixture& app) {
    QVERIFY(test::addRecords(app.controller(), 2004, 12, {{30, 3, "Plumber Smith", 8000}}));
    QVERIFY(test::addRecords(app.controller(), 2005, 3,
                             {{1, 0, "rice", 300}, {2, 3, "plumber, kitchen sink", 12000, 3}}));
    QVERIFY(test::addRecords(app.controller(), 2006, 7, {{4, 3, "PLUMBER again", 9500}}));
}

// Reads the rows from top to bottom as shown, so comparing the result checks the order as well as
// the content. Every row needs an item in the column asked for.
QStringList column(const QTableWidget& table, int col) {
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row) {
        texts.append(table.item(row, col)->text());
    }
    return texts;
}

}  // namespace

// Each test files the same records in a fixture of its own, so the expected rows and totals can be
// read off fileThePlumbers.
class SearchWindowTest : public QObject {
    Q_OBJECT
private slots:
    void findsTheWordsInEveryMonthRegardlessOfCaseWithTotals();
    void narrowsByAmountCategoryAndDaysAndSorts();
    void aDoubleClickOpensTheListOnTheRecord();
    void readsInJapanese();
};

void SearchWindowTest::findsTheWordsInEveryMonthRegardlessOfCaseWithTotals() {
    AppFixture app;
    fileThePlumbers(app);
    QAction* menu = app.app().menus().findInAllMonthsAction();
    QCOMPARE(menu->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    menu->trigger();
    // Fetched only after the menu action was triggered, since that is what brings up the window.
    SearchWinController* search = app.app().searchWindow();
    QVERIFY(search && search->isVisible());
    QTest::keyClicks(search->wordsField(), "plumber");
    QTest::keyClick(search->wordsField(), Qt::Key_Return);
    QTableWidget* table = search->table();
    // Without any sorting by the user, the months come oldest first, with the month number padded
    // to two digits.
    QCOMPARE(column(*table, 0), (QStringList{"2004/12", "2005/03", "2006/07"}));
    QCOMPARE(column(*table, 3),
             (QStringList{"Plumber Smith", "plumber, kitchen sink", "PLUMBER again"}));
    QCOMPARE(search->totalsLabel()->text(), QString("3 records found: expense 29,500, income 0"));
    ui::test::saveScreenshot(search->window(), "search-en");

    // The table pointer from the first search is used again below, so a new search has to refill
    // the same table and clear the old rows.
    search->wordsField()->setText("nobody");
    search->find();
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(search->totalsLabel()->text().startsWith("0 records found"));
}

void SearchWindowTest::narrowsByAmountCategoryAndDaysAndSorts() {
    AppFixture app;
    fileThePlumbers(app);
    SearchWinController& search = app.app().showSearchWindow();
    // The limit is typed with a grouping comma. It drops 300 and 8,000 and keeps 12,000 and 9,500.
    search.amountMinField()->setText("9,000");
    search.find();
    QCOMPARE(column(*search.table(), 4), (QStringList{"12,000", "9,500"}));
    // Text that is not wholly a number is reported in the totals label instead of being read as
    // 9000.
    search.amountMinField()->setText("9000x");
    search.find();
    QVERIFY(search.totalsLabel()->text().contains("no number"));
    // The bad amount has to go before the next search, which is to be narrowed by category and
    // days alone.
    search.amountMinField()->clear();
    // Looks the category up by its number, kept as item data, so its position in the box does not
    // matter.
    search.categoryBox()->setCurrentIndex(search.categoryBox()->findData(3));
    search.dateRangeBox()->setChecked(true);
    // The range leaves out the record of 30 December 2004, and category 3 leaves out rice, so two
    // records remain.
    search.fromField()->setDate(QDate(2005, 1, 1));
    search.toField()->setDate(QDate(2006, 12, 31));
    search.find();
    QCOMPARE(column(*search.table(), 3), (QStringList{"plumber, kitchen sink", "PLUMBER again"}));
    // The amount column sorts by the amount, not by its text.
    search.table()->sortItems(4, Qt::AscendingOrder);
    // Sorted as text, 12,000 would come first, because 1 sorts before 9.
    QCOMPARE(column(*search.table(), 4), (QStringList{"9,500", "12,000"}));
}

void SearchWindowTest::aDoubleClickOpensTheListOnTheRecord() {
    AppFixture app;
    fileThePlumbers(app);
    SearchWinController& search = app.app().showSearchWindow();
    search.wordsField()->setText("KITCHEN");
    search.find();
    QCOMPARE(search.table()->rowCount(), 1);
    // Calls the row's opening directly, with no mouse event sent to the table.
    search.openRow(0);
    auto* list = dynamic_cast<ListWinController*>(app.controller().listWindow());
    QVERIFY(list && list->window().isVisible());
    QCOMPARE(list->year(), 2005);
    QCOMPARE(list->month(), 3);
    // March 2005 also holds rice, so showing the right month is not enough: the row found must be
    // the one selected.
    const RecordPtr selected = list->dataForSelectedRow();
    QVERIFY(selected);
    QCOMPARE(selected->details(), std::string("plumber, kitchen sink"));
}

void SearchWindowTest::readsInJapanese() {
    AppFixture app({2005, 3, 1}, {}, Language::Japanese);
    // Checked first so that a translation that did not load fails here, not as a missing text
    // further down.
    QVERIFY(app.languageLoaded());
    fileThePlumbers(app);
    SearchWinController& search = app.app().showSearchWindow();
    // The search runs before the texts are collected, because the totals line to be checked
    // depends on its result.
    search.wordsField()->setText("plumber");
    search.find();
    QStringList shown = test::textsOf(search.window());
    // Column headings are table items, not widgets, so they are added to the window's texts
    // separately.
    for (int col = 0; col < search.table()->columnCount(); ++col) {
        shown.append(search.table()->horizontalHeaderItem(col)->text());
    }
    for (const QString& text :
         {QString("Ledgora - すべての月を検索"), QString("内容(&D):"), QString("年/月"),
          QString("3 件見つかりました: 支出 29,500、収入 0")}) {
        QVERIFY2(shown.contains(text), qPrintable(shown.join(" | ")));
    }
    ui::test::saveScreenshot(search.window(), "search-ja");
}

QTEST_MAIN(SearchWindowTest)
#include "SearchWindowTest.moc"
