// The list window's panels and columns: the totals, the filter, the column menu and the layout
// kept across runs; the window's keyboard order and names, printing, the other windows that
// show a category, an end by a termination signal, and the window in Japanese.
#include "support/ListWindowDriver.h"

#include "app/KController.h"
#include "model/DataList.h"
#include "store/AtomicFile.h"
#include "store/DataFolder.h"
#include "store/MonthFile.h"
#include "support/Translation.h"
#include "ui/app/TerminationSignals.h"
#include "ui/list/CheckPopUpButton.h"
#include "ui/list/ColumnMenu.h"
#include "ui/list/ExtractionPanel.h"
#include "ui/list/ListTableModel.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>

using namespace ledgora;
using namespace ledgora::ui;
using namespace ledgora::ui::test;

namespace {

// The menu belongs to the window it was found in, so after a restart it has to be fetched again
// from the new one.
ColumnMenu& columnMenu(ListWinController& list) {
    return *find<ColumnMenu>(list, "tableColumnMenu");
}

// The window's inputs that Tab reaches, in order, from the year field round.
QStringList tabOrder(ListWinController& list) {
    // Qt's focus chain is a ring, so the walk ends when it comes back to the year field. The loop
    // tests its condition last because start and end are the same widget.
    QStringList order;
    QWidget* start = find<QLineEdit>(list, "yearTF");
    QWidget* widget = start;
    do {
        // The chain also holds labels, containers and widgets of other windows. A disabled widget
        // is skipped too, so a test that wants a button in the list must first bring about the
        // state that enables it.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled() &&
            widget->window() == &list.window()) {
            order.append(widget->objectName());
        }
        widget = widget->nextInFocusChain();
    } while (widget != start);
    return order;
}

}  // namespace

// Each test files its records through the controller, opens the list window and works its panels
// as a user or another window would. A filter runs from the panel's fields and pop-ups into
// ExtractKeys, then to the current data list, which decides the rows and the filtered totals.
// Column and divider layout is checked by ending and restarting the program within one fixture,
// after which window pointers have to be fetched anew. The later tests cover printing, the focus
// order, the signal path and the Japanese texts.
class ListWindowPanelsTest : public QObject {
    Q_OBJECT
private slots:
    void totalsOfAMonthWithoutRecords();
    void toolTipTellsLastMonthsBalance();
    void totalsOfOneCategory();
    void panelBuildsTheExtractKeys();
    void categoryFilterIsDroppedWhenTheListChanges();
    void filterPopUpsShowNamesAsTyped_data();
    void filterPopUpsShowNamesAsTyped();
    void nameColumnsFitTheLongestNames_data();
    void nameColumnsFitTheLongestNames();
    void otherWindowsShowOneCategoryOrPayway();
    void openingAMonthFileShowsItsMonth();
    void columnMenuHidesAndShowsColumns();
    void columnMenuStatesSurviveARestart();
    void aColumnShownAgainComesInOnTheRight();
    void aStrangeStoredColumnStateDisturbsNothing();
    void columnsAndDividerSurviveARestart();
    void theTablePaneKeepsRoomForTheRows();
    void printsTheTableToPdf();
    void modelPassesTheItemModelTester();
    void everyInputIsReachedWithTab();
    void everyInputIsNamed();
    void aTerminationSignalWritesTheCorrectionsFirst();
    void readsInJapanese();
};

void ListWindowPanelsTest::totalsOfAMonthWithoutRecords() {
    AppFixture app;
    ListWinController* list = showList(app, 2005, 4);
    QVERIFY(list);
    QCOMPARE(fieldText(*list, "expendTotalTF"), QStringLiteral("0"));
    // The rate is the filtered share of the month's expenditure. With nothing spent there is
    // nothing to divide by, and the field must still read 0.
    QCOMPARE(fieldText(*list, "extractedRateTF"), QStringLiteral("0"));
}

void ListWindowPanelsTest::toolTipTellsLastMonthsBalance() {
    AppFixture app;
    QVERIFY(addRecords(app.controller(), 2005, 2,
                       {{1, kIncome, "pay", 5000}, {2, 0, "rent", 1500.5f}}));
    QVERIFY(addRecords(app.controller(), 2005, 3, {{1, 0, "food", 10000}}));
    ListWinController* list = showList(app, 2005, 3);
    QVERIFY(list);
    // February leaves 5,000 - 1,500.50 = 3,499.50. The decimals appear because the balance has a
    // fraction; a whole balance is shown without them.
    QCOMPARE(find<QGroupBox>(*list, "totalsBox")->toolTip(),
             QStringLiteral("Balance of last month: 3,499.50"));
    // With no filter set, the filtered expenditure is the whole expenditure, hence 100 percent.
    QCOMPARE(fieldText(*list, "extractedRateTF"), QStringLiteral("100"));
}

void ListWindowPanelsTest::totalsOfOneCategory() {
    AppFixture app;
    QVERIFY(
        addRecords(app.controller(), 2005, 3,
                   {{1, 0, "food", 10000}, {2, 1, "goods", 30000}, {3, kIncome, "pay", 50000}}));
    ListWinController* list = showList(app, 2005, 3);
    QVERIFY(list);
    list->showDataOfCategory(0);
    // In the order of the field names below. Spent are 10,000 + 30,000 = 40,000, and 50,000 of
    // income leaves 10,000. Category 0 holds 10,000 of that spending, a rate of 25. Its balance is
    // -10,000 because the income record does not pass the filter.
    const QStringList shown{"40,000", "50,000", "10,000", "10,000", "25", "-10,000"};
    QStringList texts;
    for (const char* name : {"expendTotalTF", "incomeTotalTF", "balanceTF", "extractedTotalTF",
                             "extractedRateTF", "extractedBalanceTF"}) {
        texts.append(fieldText(*list, name));
    }
    QCOMPARE(texts, shown);
}

// Runs a table of cases against one window and the same four records. Each case starts from a
// cleared panel, acts on it, and is then checked at three points: the keys the panel builds, the
// keys the data list received, and the number of rows left.
void ListWindowPanelsTest::panelBuildsTheExtractKeys() {
    AppFixture app;
    QVERIFY(addRecords(app.controller(), 2005, 3,
                       {{1, 0, "coffee", 12},
                        {2, 2, "bread", 300},
                        {3, 5, "coffee beans", 1200},
                        {4, kIncome, "pay", 5000}}));
    ListWinController* found = showList(app);
    QVERIFY(found);
    ListWinController& list = *found;
    auto& categories = *find<CheckPopUpButton>(list, "categorySearchPp");
    auto& payways = *find<CheckPopUpButton>(list, "paywaySearchPp");
    auto& panel = *find<ExtractionPanel>(list, "extractionPanel");
    // Clicks the real button, so each case also depends on the button emptying what the case
    // before it left behind.
    auto clear = [&] {
        QTest::mouseClick(find<QPushButton>(list, "clearSearchButton"), Qt::LeftButton);
    };
    auto typeInto = [&](const char* name, const QString& text) {
        QLineEdit& field = *find<QLineEdit>(list, name);
        field.setFocus();
        QTest::keyClicks(&field, text);
    };
    // The pop-ups begin with their command items; category or payway n is therefore found at n +
    // commands.
    constexpr int commands = ExtractionPanel::kCommandItemCount;

    // The expect function gets keys that hold nothing but the income number and adds what the case
    // should produce. A case that adds nothing expects an unfiltered list, so all four records
    // show.
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<void(ExtractKeys&)> expect;
        int rows;
    };
    // Amounts typed as text are cut to whole numbers, and the bound is inclusive: 12.9 becomes 12,
    // which still lets the coffee for 12 through. A maximum of 0 sets no bound, whereas a minimum
    // of -5 is kept as a key even though all four records pass it.
    const std::vector<Case> cases = {
        {"empty panel", [] {}, [](ExtractKeys&) {}, 4},
        {"days", [&] { typeInto("dateSearchTF", QStringLiteral("1-2 4")); },
         [](ExtractKeys& k) {
             // "1-2" is opened into its single days and 4 is added, so the record of the 3rd drops
             // out.
             k.date = std::vector<int>{1, 2, 4};
         },
         3},
        {"words", [&] { typeInto("detailsSearchTF", QStringLiteral("coffee beans")); },
         [](ExtractKeys& k) {
             // The words are alternatives: "coffee" alone is enough to match, which gives two
             // rows. If both were required, one row would remain.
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
             // Checked in the order 5, 2 but expected as 2, 5: the keys follow the menu, not the
             // order of the clicks.
             panel.switchCheck(*categories.itemAt(5 + commands));
             panel.switchCheck(*categories.itemAt(2 + commands));
         },
         [](ExtractKeys& k) {
             k.category = std::vector<int>{2, 5};
         },
         2},
        {"check all, then clear",
         [&] {
             // The first command checks every category and the second clears them again.
             // Afterwards the category key must be absent, as an empty panel leaves it.
             categories.itemAt(0)->trigger();
             categories.itemAt(1)->trigger();
         },
         [](ExtractKeys&) {}, 4},
        {"payway checked twice is unchecked",
         [&] {
             // A second switch undoes the first, so no payway key may be left.
             panel.switchCheck(*payways.itemAt(commands + 1));
             panel.switchCheck(*payways.itemAt(commands + 1));
         },
         [](ExtractKeys&) {}, 4},
        {"a command is never checked but extracts",
         [&] {
             // Clearing the panel has already given the list its keys. They are removed here, so
             // that the comparison in the loop succeeds only if the command makes the panel
             // extract again.
             list.currentDataList()->setExtractKeyDict(std::nullopt);
             panel.switchCheck(*payways.itemAt(0));
         },
         [](ExtractKeys&) {}, 4},
        {"one category from another window",
         [&] {
             // "zzz" matches no record. If showDataOfCategory left the words standing, no row
             // would show; one row proves that it empties the other fields first.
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
        // The keys carry the position of the income category even when no filter is set, so an
        // empty panel does not give empty keys.
        expected.incomeNumber = kIncome;
        c.expect(expected);
        QVERIFY2(panel.extractKeys() == expected, c.name);
        QVERIFY2(list.currentDataList()->extractKeyDict() == expected, c.name);
        QVERIFY2(rows(list) == c.rows, c.name);
        // Command items act when chosen but never carry a check mark. This is looked at after each
        // case, since "check all" could easily mark them too.
        for (int command = 0; command < commands; ++command) {
            QVERIFY2(!categories.itemAt(command)->isChecked(), c.name);
            QVERIFY2(!payways.itemAt(command)->isChecked(), c.name);
        }
    }
    // With no filter the filtered totals are the month's.
    clear();
    QCOMPARE(fieldText(list, "extractedTotalTF"), fieldText(list, "expendTotalTF"));
    QCOMPARE(fieldText(list, "extractedBalanceTF"), fieldText(list, "balanceTF"));
}

void ListWindowPanelsTest::categoryFilterIsDroppedWhenTheListChanges() {
    AppFixture app;
    QVERIFY(addRecords(app.controller(), 2005, 3, {{1, 0, "a", 1}, {2, 2, "b", 2}}));
    ListWinController* list = showList(app);
    QVERIFY(list);
    auto& categories = *find<CheckPopUpButton>(*list, "categorySearchPp");
    auto& panel = *find<ExtractionPanel>(*list, "extractionPanel");
    // A checked category is a position in the list of names. Once the names change, position 2 may
    // stand for something else, so the check must go while the typed words can stay.
    panel.switchCheck(*categories.itemAt(2 + ExtractionPanel::kCommandItemCount));
    find<QLineEdit>(*list, "detailsSearchTF")->setText(QStringLiteral("b"));
    QCOMPARE(rows(*list), 1);

    const SettingsDictionary settings = app.controller().settingsDictionary();
    PlistArray names{"Meals", "Things", "Bills", "Income"};
    QVERIFY(settings.setPreferenceDataListForKey(PlistValue(std::move(names)), "CategoryList"));
    // Storing the names does not by itself reach the open window; the notification makes it
    // rebuild the pop-ups and the panel's keys.
    app.controller().notificationCenter().post(NotificationName::ListPreferenceHasUpdated, nullptr);

    QVERIFY(categories.checkedItemTagArray().isEmpty());
    // Four command items and four names. "Bills" is name 2 and so item 6, and "Income", now last,
    // moves the income number to 3.
    QCOMPARE(categories.checkMenu().actions().size(), 4 + 4);
    QCOMPARE(categories.itemAt(4 + 2)->text(), QStringLiteral("Bills"));
    QVERIFY(!panel.extractKeys().category);
    QCOMPARE(*panel.extractKeys().incomeNumber, 3);
    // The text fields keep their contents.
    QCOMPARE(rows(*list), 1);
    // The record still holds category number 2 and is shown under the new name at that position.
    QCOMPARE(table(*list).model()->index(0, ListTableModel::Category).data().toString(),
             QStringLiteral("Bills"));
}

void ListWindowPanelsTest::filterPopUpsShowNamesAsTyped_data() {
    QTest::addColumn<QString>("popUp");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::newRow("category filter") << "categorySearchPp"
                                     << "CategoryList"
                                     << "Phone & Internet";
    QTest::newRow("payway filter") << "paywaySearchPp"
                                   << "PaywayList"
                                   << "Cash & Card";
    // The hardest case: both ampersands belong to the name, so the menu's text has to hold four of
    // them for two to be seen.
    QTest::newRow("a doubled ampersand") << "categorySearchPp"
                                         << "CategoryList"
                                         << "R&&D";
}

void ListWindowPanelsTest::filterPopUpsShowNamesAsTyped() {
    QFETCH(QString, popUp);
    QFETCH(QString, key);
    QFETCH(QString, name);
    AppFixture app;
    ListWinController* list = showList(app);
    QVERIFY(list);
    PlistArray names{"Food", name.toStdString(), "Income"};
    QVERIFY(app.controller().settingsDictionary().setPreferenceDataListForKey(
        PlistValue(std::move(names)), key.toStdString()));
    app.controller().notificationCenter().post(NotificationName::ListPreferenceHasUpdated, nullptr);

    // A menu or button reads "&" as the mark of its shortcut letter and shows "&&" as "&".
    const auto shown = [](QString text) {
        // Pairs are set aside first, then the single marks are removed, then each pair comes back
        // as one "&". Removing single marks first would destroy the pairs. "R&&&&D" becomes two
        // placeholders between R and D, and then "R&&D".
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        return text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    };
    // The Latin-1 copy of the name lives until the end of this statement, long enough for find to
    // use the pointer.
    auto& button = *find<CheckPopUpButton>(*list, popUp.toLatin1().constData());
    auto& panel = *find<ExtractionPanel>(*list, "extractionPanel");
    // The name under test is stored between "Food" and "Income", so it is entry 1 after the
    // commands.
    QAction* item = button.itemAt(ExtractionPanel::kCommandItemCount + 1);
    QCOMPARE(shown(item->text()), name);
    panel.switchCheck(*item);
    QCOMPARE(shown(button.text()), name);
    // A tool tip has no shortcut letters, so it must hold the name unescaped; it is compared
    // without the conversion used for the button's text.
    QCOMPARE(button.toolTip(), name);
}

void ListWindowPanelsTest::nameColumnsFitTheLongestNames_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("longest");  // empty: the default lists
    QTest::addColumn<int>("column");
    QTest::newRow("the default categories") << "CategoryList"
                                            << "" << int(ListTableModel::Category);
    QTest::newRow("a long category")
        << "CategoryList"
        << "Children's Education and Lessons" << int(ListTableModel::Category);
    QTest::newRow("a long payway")
        << "PaywayList"
        << "Credit Card of the Whole Family" << int(ListTableModel::Payway);
}

void ListWindowPanelsTest::nameColumnsFitTheLongestNames() {
    QFETCH(QString, key);
    QFETCH(QString, longest);
    QFETCH(int, column);
    AppFixture app;
    if (!longest.isEmpty()) {
        // Stored before the window opens and announced once it is open, so the width is checked
        // after an update. The row with an empty name skips both steps and checks the default
        // lists as the window first shows them.
        PlistArray names{"Food", longest.toStdString(), "Income"};
        QVERIFY(app.controller().settingsDictionary().setPreferenceDataListForKey(
            PlistValue(std::move(names)), key.toStdString()));
    }
    ListWinController* list = showList(app);
    QVERIFY(list);
    if (!longest.isEmpty()) {
        app.controller().notificationCenter().post(NotificationName::ListPreferenceHasUpdated,
                                                   nullptr);
    }
    const QTableView& view = table(*list);
    const QStringList names = column == ListTableModel::Category
                                  ? static_cast<ListTableModel*>(view.model())->categoryNames()
                                  : static_cast<ListTableModel*>(view.model())->paywayNames();
    // Makes sure the long name really reached the model; otherwise the widths would be checked
    // against the short names alone.
    QVERIFY(longest.isEmpty() || names.contains(longest));
    for (const QString& name : names) {
        // Each name needs its own text width in the table's font plus 12 pixels, so the widest
        // name decides the column.
        QVERIFY2(view.columnWidth(column) >= view.fontMetrics().horizontalAdvance(name) + 12,
                 qPrintable(name));
    }
}

void ListWindowPanelsTest::otherWindowsShowOneCategoryOrPayway() {
    AppFixture app;
    QVERIFY(
        addRecords(app.controller(), 2005, 4, {{1, 0, "a", 1}, {2, 1, "b", 2}, {3, 1, "c", 3}}));
    ListWinController* list = showList(app);
    QVERIFY(list);
    // A leftover day filter. Had it stayed, neither record of category 1 would show, as they lie
    // on the 2nd and the 3rd.
    find<QLineEdit>(*list, "dateSearchTF")->setText(QStringLiteral("1"));

    app.controller().showCategoryList(1, 2005, 4);
    QCOMPARE(list->month(), 4);
    QCOMPARE(shownDetails(*list), (QStringList{"b", "c"}));
    QCOMPARE(fieldText(*list, "dateSearchTF"), QString());

    app.controller().showPaywayList(0, 2005, 4);
    // The records are all of payway 0. Three rows also show that the category filter of the call
    // before is gone, since it would leave two.
    QCOMPARE(rows(*list), 3);
}

void ListWindowPanelsTest::openingAMonthFileShowsItsMonth() {
    AppFixture app;
    QVERIFY(addRecords(app.controller(), 2005, 4, {{1, 0, "a", 1}}));
    ListWinController* list = showList(app);
    QVERIFY(list);
    // The window stands on March until then; opening April's file has to move it.
    QVERIFY(app.controller().applicationOpenFile(app.controller().filePathForYear(2005, 4)));
    QCOMPARE(list->month(), 4);
}

void ListWindowPanelsTest::columnMenuHidesAndShowsColumns() {
    AppFixture app;
    ListWinController* list = showList(app);
    QVERIFY(list);
    QCOMPARE(columnTitles(*list),
             (QStringList{"Month", "Date", "Category", "Details", "Amount", "Payway"}));

    columnMenu(*list).toggleColumn(ListTableModel::Details);
    QCOMPARE(columnTitles(*list), (QStringList{"Month", "Date", "Category", "Amount", "Payway"}));
    // Year is hidden at first, so the same call that hid Details shows this column, and it comes
    // in at the right end.
    columnMenu(*list).toggleColumn(ListTableModel::Year);
    QCOMPARE(columnTitles(*list),
             (QStringList{"Month", "Date", "Category", "Amount", "Payway", "Year"}));
}

void ListWindowPanelsTest::columnMenuStatesSurviveARestart() {
    AppFixture app;
    ListWinController* list = showList(app);
    QVERIFY(list);
    columnMenu(*list).toggleColumn(ListTableModel::Details);
    columnMenu(*list).toggleColumn(ListTableModel::Year);

    // The restart replaces the window, so list must be fetched again before it is used.
    app.restart();
    list = showList(app);
    QVERIFY(list);

    QCOMPARE(columnTitles(*list),
             (QStringList{"Month", "Date", "Category", "Amount", "Payway", "Year"}));
    QVERIFY(!columnMenu(*list).isColumnShown(ListTableModel::Details));
}

void ListWindowPanelsTest::aColumnShownAgainComesInOnTheRight() {
    AppFixture app;
    ListWinController* list = showList(app);
    QVERIFY(list);
    columnMenu(*list).toggleColumn(ListTableModel::Details);
    // The second call brings the column back, but at the right end and not in its old place
    // between Category and Amount.
    columnMenu(*list).toggleColumn(ListTableModel::Details);
    QCOMPARE(columnTitles(*list).back(), QStringLiteral("Details"));
}

void ListWindowPanelsTest::aStrangeStoredColumnStateDisturbsNothing() {
    // A stored array longer than the menu, or holding other things.
    AppFixture app({2005, 3, 1}, [](UserDefaults& defaults) {
        // The first seven entries stand for Year, Month, Date, Category, Details, Amount and
        // Payway, so the 0 in third place hides Date. The entries after them, the text among them,
        // have no column and must be passed over.
        PlistArray states{1, 1, 0, 1, 1, 1, 1, 1, 0, 0, PlistValue("x")};
        defaults.set("ColumnMenuStates", PlistValue(std::move(states)));
    });
    ListWinController* list = showList(app);
    QVERIFY(list);
    QCOMPARE(columnTitles(*list),
             (QStringList{"Year", "Month", "Category", "Details", "Amount", "Payway"}));
}

void ListWindowPanelsTest::columnsAndDividerSurviveARestart() {
    AppFixture app;
    ListWinController* list = showList(app);
    QVERIFY(list);
    auto* split = find<QSplitter>(*list, "splitView");
    QVERIFY(split);
    const int total = split->sizes()[0] + split->sizes()[1];
    split->setSizes({total - 400, 400});
    // Read back rather than assumed: a splitter may adjust the sizes it is given to the minimum
    // sizes of its panes, and the restart has to reproduce what was really shown.
    const QList<int> sizes = split->sizes();
    QHeaderView* header = table(*list).horizontalHeader();
    header->resizeSection(ListTableModel::Details, 300);
    // moveSection counts visual positions, whereas resizeSection takes the column number, hence
    // the visualIndex call. Position 1 becomes the first one seen because the hidden Year column
    // still occupies position 0.
    header->moveSection(header->visualIndex(ListTableModel::Amount), 1);
    const QStringList order = columnTitles(*list);
    QCOMPARE(order, (QStringList{"Amount", "Month", "Date", "Category", "Details", "Payway"}));

    app.restart();
    list = showList(app);
    QVERIFY(list);

    QCOMPARE(find<QSplitter>(*list, "splitView")->sizes(), sizes);
    QCOMPARE(columnTitles(*list), order);
    QCOMPARE(table(*list).horizontalHeader()->sectionSize(ListTableModel::Details), 300);
}

void ListWindowPanelsTest::theTablePaneKeepsRoomForTheRows() {
    AppFixture app;
    ListWinController* list = showList(app);
    QVERIFY(list);
    QCOMPARE(ListWinController::splitViewConstrainMinCoordinate(0), 130.0);
    QCOMPARE(ListWinController::splitViewConstrainMinCoordinate(1), 0.0);
    // The table's minimum width repeats the limit of 130, so the splitter itself cannot push the
    // table below it.
    QVERIFY(table(*list).minimumWidth() >= 130);
}

void ListWindowPanelsTest::printsTheTableToPdf() {
    AppFixture app;
    QVERIFY(addRecords(app.controller(), 2005, 3,
                       {{1, 0, "Groceries", 3480}, {2, kIncome, "Pay", 285000}}));
    ListWinController* list = showList(app);
    QVERIFY(list);
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("march.pdf")));
    QVERIFY(list->printTable(printer));
    QFile pdf(printer.outputFileName());
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with these four characters, which shows that real output was written and
    // not just an empty file created.
    QVERIFY(pdf.read(4) == "%PDF");

    // The subfolder does not exist, so the printer cannot create its file. The failure must come
    // back as a Status whose text names the file.
    printer.setOutputFileName(folder.filePath(QStringLiteral("missing/march.pdf")));
    const Status failed = list->printTable(printer);
    QVERIFY(!failed);
    QVERIFY(
        QString::fromStdString(failed.error().describe()).contains(QStringLiteral("march.pdf")));
}

void ListWindowPanelsTest::modelPassesTheItemModelTester() {
    AppFixture app;
    QVERIFY(addRecords(app.controller(), 2005, 3, {{1, 0, "a", 1}, {2, 1, "b", 2}}));
    ListWinController* list = showList(app);
    QVERIFY(list);
    // The tester listens to the model's signals as long as it lives and turns any inconsistency
    // into a test failure. The calls that follow make the model change its month, editing state,
    // filter and records under its eyes.
    QAbstractItemModelTester tester(table(*list).model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    list->showListOfYear(2005, 0);
    list->setListEditable(true);
    list->showDataOfCategory(1);
    QVERIFY(addRecords(app.controller(), 2005, 3, {{3, 1, "c", 3}}));
    QCOMPARE(shownDetails(*list), (QStringList{"b", "c"}));
    // The identifier is asked for by its own role, apart from the title a user reads.
    QCOMPARE(table(*list).model()->headerData(ListTableModel::Payway, Qt::Horizontal,
                                              ListTableModel::IdentifierRole),
             QVariant(QStringLiteral("Payway")));
}

void ListWindowPanelsTest::everyInputIsReachedWithTab() {
    AppFixture app;
    ListWinController* list = editableList(app, 2005, 3, {{1, 0, "a", 1}});
    QVERIFY(list);
    // tabOrder leaves out disabled widgets, so the window is editable and a row is selected, which
    // gives the delete button something to act on.
    table(*list).selectRow(0);
    QCOMPARE(
        tabOrder(*list),
        (QStringList{"yearTF", "monthTF", "editCB", "addButton", "deleteButton", "listTable",
                     "dateSearchTF", "categorySearchPp", "detailsSearchTF", "amountMinSearchTF",
                     "amountMaxSearchTF", "paywaySearchPp", "clearSearchButton", "summaryText"}));
}

void ListWindowPanelsTest::everyInputIsNamed() {
    AppFixture app;
    ListWinController* list = editableList(app, 2005, 3, {{1, 0, "a", 1}});
    QVERIFY(list);
    table(*list).selectRow(0);
    // Starts with all the inputs Tab reaches and strikes out each one that is some label's buddy.
    // What remains has to name itself.
    QStringList unnamed = tabOrder(*list);
    // Every input is named by a label of its own.
    QSet<QString> names;
    for (const QLabel* label : list->window().findChildren<QLabel*>()) {
        if (label->buddy()) {
            // The "&" marks the shortcut letter and is not part of the name. Without it two labels
            // with the same words count as duplicates even if their shortcuts differ.
            const QString name = label->text().remove(QLatin1Char('&'));
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            unnamed.removeAll(label->buddy()->objectName());
        }
    }
    // Buttons and the check box carry their names as their texts.
    QCOMPARE(unnamed, (QStringList{"editCB", "addButton", "deleteButton", "clearSearchButton"}));
}

void ListWindowPanelsTest::aTerminationSignalWritesTheCorrectionsFirst() {
    AppFixture app;
    ListWinController* list =
        editableList(app, 2005, 3, {{1, 0, "kept", 100}, {2, 0, "deleted", 200}});
    QVERIFY(list);
    table(*list).selectRow(1);
    // The deletion and the note typed below are not saved by any step of the test itself, so the
    // file can contain them only if the signal's path writes them.
    list->deleteData();
    auto& note = *find<QPlainTextEdit>(*list, "summaryText");
    note.setFocus();
    QTest::keyClicks(&note, QStringLiteral("typed, not saved"));

    TerminationSignals termination;
    // Must hold before the signal is raised: with no handler in place, SIGTERM would end the test
    // program itself.
    QVERIFY(termination.installed());
    connect(&termination, &TerminationSignals::terminationRequested, &app.app(),
            &LedgoraApp::endNow);
    std::raise(SIGTERM);
    // Waits with the event loop running, so the request may be delivered after raise has returned.
    QTRY_COMPARE(app.quitCount(), 1);

    QCOMPARE(app.storedRecords(2005, 3).size(), std::size_t{1});
    const FileContents file = readWholeFile(app.controller().filePathForYear(2005, 3));
    // The decoded note shows that the text still in the widget was collected before the months
    // were written.
    QVERIFY(decodeMonthFile(file.bytes)->summary == "typed, not saved");
}

void ListWindowPanelsTest::readsInJapanese() {
    // Declared before the fixture, so the language is set while the windows are built and stays
    // until the fixture is gone.
    const ScopedLanguage japanese(Language::Japanese);
    QVERIFY(japanese.loaded());
    AppFixture app;
    QVERIFY(addRecords(app.controller(), 2005, 2, {{1, 0, "a", 1000}}));
    ListWinController* list = showList(app);
    QVERIFY(list);

    QCOMPARE(list->window().windowTitle(), QStringLiteral("Ledgora - 一覧"));
    auto* totals = find<QGroupBox>(*list, "totalsBox");
    QCOMPARE(totals->title(), QStringLiteral("合計"));
    // February has 1,000 spent and no income, so the balance is negative.
    QCOMPARE(totals->toolTip(), QStringLiteral("前月の収支: -1,000"));
    QCOMPARE(find<QPushButton>(*list, "clearSearchButton")->text(),
             QStringLiteral("すべての記録を表示(&A)"));
    QCOMPARE(table(*list).model()->headerData(ListTableModel::Date, Qt::Horizontal).toString(),
             QStringLiteral("日"));
    ColumnMenu& columns = columnMenu(*list);
    QCOMPARE(columns.title(), QStringLiteral("列"));
    // The menu's actions stand in the order of the columns, so a column number picks its action in
    // any language.
    QCOMPARE(columns.actions()[ListTableModel::Date]->text(), QStringLiteral("日"));
    // The menu's items stand for their columns whatever they read.
    columns.toggleColumn(ListTableModel::Details);
    // The expected names are English although the headers read Japanese: columnTitles reports the
    // columns' identifiers, not their displayed texts.
    QCOMPARE(columnTitles(*list), (QStringList{"Month", "Date", "Category", "Amount", "Payway"}));
}

QTEST_MAIN(ListWindowPanelsTest)
#include "ListWindowPanelsTest.moc"
