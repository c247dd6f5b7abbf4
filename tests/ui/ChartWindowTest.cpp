// The chart window on the real app: the month it opens on and how the stepper folds, the
// category table's check boxes, colours, sums and shares, the three charts and their clicks,
// the bar count, the colour kept in the settings dictionary, printing, export and Japanese.
#include "support/ListWindowDriver.h"
#include "support/Translation.h"
#include "support/WindowProbes.h"

#include "app/KController.h"
#include "store/Config.h"
#include "store/DataFolder.h"
#include "ui/chart/CategoryTableModel.h"
#include "ui/chart/ChartColors.h"
#include "ui/chart/GraphWinController.h"
#include "ui/input/DateStepper.h"
#include "ui/input/InputWinController.h"
#include "ui/list/ExtractionPanel.h"
#include "ui/support/ColorSwatch.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QScrollArea>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using namespace ledgora;
using namespace ledgora::ui;
using namespace ledgora::ui::test;

namespace {

// The chart window as Window > Chart shows it, laid out at its size.
GraphWinController* showChart(AppFixture& app) {
    app.controller().showGraphWindow();
    auto* chart = dynamic_cast<GraphWinController*>(app.controller().graphWindow());
    if (chart) {
        QMainWindow& window = chart->window();
        // Key events and focus changes need an active window, and the tests press Tab, Space and
        // the arrow keys.
        QApplication::setActiveWindow(&window);
        // A window that is not exposed in time only gives a warning, so the test goes on and fails
        // at its own check if that matters.
        if (!QTest::qWaitForWindowExposed(&window)) {
            qWarning("the chart window was not shown");
        }
        // Runs the pending layout, so that the cell and chart positions used for clicks are final.
        QCoreApplication::processEvents();
    }
    return chart;
}

QString field(GraphWinController& chart, const char* name) {
    auto* edit = chart.window().findChild<QLineEdit*>(QString::fromLatin1(name));
    // A missing field gives this text, which then shows up in the failed comparison.
    return edit ? edit->text() : QStringLiteral("no field");
}

QString shownMonth(GraphWinController& chart) {
    return field(chart, "yearTF") + QLatin1Char('/') + field(chart, "monthTF");
}

// The expenses of March add up to 300 + 100 + 600 = 1000, so the shares are 30, 10 and 60 percent
// and the income of 2000 is 200 percent. A QVERIFY that fails here returns only from this helper.
void fillBook(KController& controller) {
    QVERIFY(addRecords(controller, 2005, 3,
                       {{2, 0, "Rice", 300},
                        {3, 1, "Soap", 100},
                        {5, 3, "Rent", 600},
                        {25, kIncome, "Pay", 2000}}));
    QVERIFY(addRecords(controller, 2005, 2, {{3, 0, "Bread", 50}}));
    QVERIFY(addRecords(controller, 2005, 1, {{10, 3, "Rent", 600}}));
}

// visualRect is in viewport coordinates, so the clicks have to be sent to table.viewport() and not
// to the table.
QPoint cellCentre(QTableView& table, int row, int column) {
    return table.visualRect(table.model()->index(row, column)).center();
}

// Reads the text from the model, so a row scrolled out of view can be checked as well. A cell
// without data gives an empty string.
QString cellText(GraphWinController& chart, int row, int column) {
    return chart.tableModel().index(row, column).data().toString();
}

}  // namespace

// Most tests fill the same book, open the chart window with showChart and then work it through
// mouse, keys or the methods of its controller. They check the result on the layout of the charts,
// the table model and the stored settings instead of on pixels. A category is known by its number,
// which is also its table row; the income is the last of nine.
class ChartWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheHouseholdMonth_data();
    void opensOnTheHouseholdMonth();
    void stepperFoldsOverTheYear();
    void typingTheMonthShownReloadsNothing();
    void tableShowsSumsSharesAndNoShareWithoutExpenses();
    void checkBoxesToggleOneOrEveryRow();
    void doubleClickOnRow3OpensTheListOnCategory3();
    void chartChoiceIsStoredAndOpensNextTime();
    void pieClicksAndKeysSelectCategories();
    void clickOnAMonthLabelOfTheLinesMovesTheWindow();
    void barCountIsKeptBetween1And120();
    void colourChangeReachesTheFileAndEveryChart();
    void colourListsOfAnotherLengthFallBackToTheCycle();
    void negativeTotalsAreLeftOutWithANote();
    void followsTheBookAndTheListsOfNames();
    void printsAndExports();
    void windowMenuAndStartOpenIt();
    void monthLabelsKeepTheirNumbers();
    void readsInJapanese();
};

void ChartWindowTest::opensOnTheHouseholdMonth_data() {
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("closingDay");
    QTest::addColumn<QString>("shown");
    // The closing day of 20 is stored in this row too, but its switch is off, so the 25th stays in
    // March.
    QTest::newRow("no closing day") << 25 << false << "2005/3";
    // The 25th lies after the closing day 20 and already belongs to the household month of April.
    QTest::newRow("after the closing day") << 25 << true << "2005/4";
    // The closing day itself still belongs to its own month.
    QTest::newRow("on the closing day") << 20 << true << "2005/3";
}

void ChartWindowTest::opensOnTheHouseholdMonth() {
    QFETCH(int, day);
    QFETCH(bool, closingDay);
    QFETCH(QString, shown);
    AppFixture app({2005, 3, day}, [closingDay](UserDefaults& defaults) {
        defaults.set("changeMonthLastDate", PlistValue(closingDay));
        defaults.set("monthLastDate", PlistValue(20));
    });
    GraphWinController* chart = showChart(app);
    QVERIFY(chart);
    QCOMPARE(chart->window().objectName(), QStringLiteral("GraphWindow"));
    QCOMPARE(shownMonth(*chart), shown);
    // Pie by default, all categories checked but the income.
    QCOMPARE(chart->chartKind(), GraphWinController::PieChart);
    // One flag for each of the nine categories; the last one is the income.
    std::vector<bool> expected(9, true);
    expected.back() = false;
    QCOMPARE(chart->categoryChecks(), expected);
}

void ChartWindowTest::stepperFoldsOverTheYear() {
    AppFixture app;
    GraphWinController* chart = showChart(app);
    QVERIFY(chart);
    auto* stepper = chart->window().findChild<DateStepper*>("monthStepper");
    QVERIFY(stepper);
    chart->setTargetYear(2006, 12);
    // The stepper holds year and month in one number, year * 100 + month.
    QCOMPARE(stepper->value(), 200612);

    // The lower arrow goes forward: 200613 folds into January 2007.
    stepper->stepBy(-1);
    // One step past 200612 would be 200613, which is no month, so the fields, the value of the
    // stepper and the year of the chart must all carry over.
    QCOMPARE(shownMonth(*chart), QStringLiteral("2007/1"));
    QCOMPARE(stepper->value(), 200701);
    QCOMPARE(chart->currentGraphView()->targetYear(), 2007);
    // The upper arrow goes back: 200700 folds into December 2006.
    stepper->stepBy(1);
    QCOMPARE(shownMonth(*chart), QStringLiteral("2006/12"));
    QCOMPARE(stepper->value(), 200612);
}

void ChartWindowTest::typingTheMonthShownReloadsNothing() {
    AppFixture app;
    GraphWinController* chart = showChart(app);
    QVERIFY(chart);
    auto* monthTF = chart->window().findChild<QLineEdit*>("monthTF");
    // The test compares with the count so far, since opening the window may already have loaded
    // the data.
    const int before = chart->reloadCount();

    monthTF->setText(QStringLiteral("3"));
    // setText does not emit editingFinished, so the test makes the call itself. Month 3 is the one
    // already shown, and the count stays.
    chart->changeDataList();
    QCOMPARE(chart->reloadCount(), before);

    monthTF->setText(QStringLiteral("2"));
    chart->changeDataList();
    QCOMPARE(chart->reloadCount(), before + 1);
    // Months outside 1..12 are held to them.
    monthTF->setText(QStringLiteral("14"));
    chart->changeDataList();
    // 14 becomes 12 of the same year. A typed month is clamped, while the stepper rolls over into
    // the next year.
    QCOMPARE(shownMonth(*chart), QStringLiteral("2005/12"));
}

void ChartWindowTest::tableShowsSumsSharesAndNoShareWithoutExpenses() {
    AppFixture app;
    fillBook(app.controller());
    // Gives April an income and no expense, for the last part of the test.
    QVERIFY(addRecords(app.controller(), 2005, 4, {{1, kIncome, "Gift", 70}}));
    GraphWinController* chart = showChart(app);
    QVERIFY(chart);
    QCOMPARE(chart->tableModel().rowCount(), 9);
    QCOMPARE(CategoryTableModel::identifier(CategoryTableModel::Ratio), QStringLiteral("Ratio"));
    QCOMPARE(cellText(*chart, 0, CategoryTableModel::Amount), QStringLiteral("300"));
    // 300 of 1000 in expenses.
    QCOMPARE(cellText(*chart, 0, CategoryTableModel::Ratio), QStringLiteral("30.0 %"));
    QCOMPARE(cellText(*chart, 2, CategoryTableModel::Amount), QStringLiteral("0"));
    // The income is measured against the expenses as well, 2000 to 1000, so a share can exceed 100
    // percent.
    QCOMPARE(cellText(*chart, kIncome, CategoryTableModel::Ratio), QStringLiteral("200.0 %"));

    // April has income only: no share is a number.
    chart->setTargetYear(2005, 4);
    QCOMPARE(cellText(*chart, kIncome, CategoryTableModel::Amount), QStringLiteral("70"));
    // The expenses of April are 0, and a share would divide by them, so the cell stays empty, even
    // for the category that has an amount.
    QCOMPARE(cellText(*chart, kIncome, CategoryTableModel::Ratio), QString());
    QCOMPARE(cellText(*chart, 0, CategoryTableModel::Ratio), QString());
}

void ChartWindowTest::checkBoxesToggleOneOrEveryRow() {
    AppFixture app;
    fillBook(app.controller());
    GraphWinController* chart = showChart(app);
    QVERIFY(chart);
    QTableView& table = chart->table();
    // Counts afresh from the controller at each call, so it can be used after every click.
    const auto checked = [&] {
        int count = 0;
        for (bool flag : chart->categoryChecks()) {
            count += flag ? 1 : 0;
        }
        return count;
    };
    // Eight of nine: the income starts unchecked.
    QCOMPARE(checked(), 8);

    // A plain click turns row 1 alone.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                      cellCentre(table, 1, CategoryTableModel::CheckBox));
    QVERIFY(!chart->categoryChecks()[1]);
    QCOMPARE(checked(), 7);
    QCOMPARE(chart->tableModel().index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // The chart draws from its own input, which must have received the new flag.
    QVERIFY(!chart->currentGraphView()->input().checks[1]);

    // Ctrl+click on row 0 (checked): every row takes its new flag, unchecked.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      cellCentre(table, 0, CategoryTableModel::CheckBox));
    // The clicked row sets the flag for all: row 0 was checked, turns unchecked, and the others
    // follow whatever they were.
    QCOMPARE(checked(), 0);
    // Ctrl+click on the income (now unchecked): every row checked.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      cellCentre(table, kIncome, CategoryTableModel::CheckBox));
    QCOMPARE(checked(), 9);
    QVERIFY(chart->currentGraphView()->input().checks[kIncome]);

    // From the keyboard: Space on a row, and the window's commands.
    table.setFocus();
    // The current cell is in the name column, so Space must act on the check box of the row and
    // not just on the cell that has the focus.
    table.setCurrentIndex(chart->tableModel().index(2, CategoryTableModel::Category));
    QTest::keyClick(&table, Qt::Key_Space);
    QVERIFY(!chart->categoryChecks()[2]);
    QTest::keyClick(&table, Qt::Key_Space, Qt::ControlModifier);
    // Row 2 was the only one unchecked. Ctrl+Space turns it on and gives that flag to all nine.
    QCOMPARE(checked(), 9);
    chart->setAllChecks(false);
    QCOMPARE(checked(), 0);
    chart->setAllChecks(true);
    QCOMPARE(checked(), 9);
}

void ChartWindowTest::doubleClickOnRow3OpensTheListOnCategory3() {
    AppFixture app;
    fillBook(app.controller());
    GraphWinController* chart = showChart(app);
    QVERIFY(chart);
    QTableView& table = chart->table();
    const QPoint row3 = cellCentre(table, 3, CategoryTableModel::Category);
    // A user's double click begins with a single one, so the test sends that first.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, row3);
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, row3);

    auto* list = dynamic_cast<ListWinController*>(app.controller().listWindow());
    QVERIFY(list);
    QVERIFY(list->isVisible());
    QCOMPARE(list->year(), 2005);
    QCOMPARE(list->month(), 3);
    // March has four records, and the filter on category 3 leaves one. The rent of January has the
    // same category but another month.
    QCOMPARE(shownDetails(*list), QStringList{"Rent"});
}

void ChartWindowTest::chartChoiceIsStoredAndOpensNextTime() {
    AppFixture app;
    GraphWinController* chart = showChart(app);
    QVERIFY(chart);
    auto* popUp = chart->window().findChild<QComboBox*>("graphPpButton");
    QVERIFY(popUp);
    QCOMPARE(popUp->count(), 3);

    popUp->setFocus();
    // End chooses the last of the three entries, index 2, through the keyboard path of the box.
    QTest::keyClick(popUp, Qt::Key_End);
    QCOMPARE(chart->chartKind(), GraphWinController::LineChart);
    // The setting is the index plus 1: index 2 is stored as 3, and index 7 below as 8.
    QCOMPARE(integerSetting(app.defaults(), Setting::ChartSelection), 3);
    auto* scroll = chart->window().findChild<QScrollArea*>("graphScrollView");
    QCOMPARE(scroll->widget(), static_cast<QWidget*>(chart->lineGraphView()));
    // A choice outside the three keeps the chart and is stored all the same.
    chart->changeGraph(7);
    QCOMPARE(chart->chartKind(), GraphWinController::LineChart);
    QCOMPARE(integerSetting(app.defaults(), Setting::ChartSelection), 8);
    // Stores a valid choice again, so the restart does not read the 8.
    chart->changeGraph(2);

    app.restart();
    // The window was created by the app before the restart, so it has to be fetched anew; the old
    // pointers must not be used.
    chart = showChart(app);
    QVERIFY(chart);
    QCOMPARE(chart->chartKind(), GraphWinController::LineChart);
    QCOMPARE(chart->window().findChild<QComboBox*>("graphPpButton")->currentIndex(), 2);
}

void ChartWindowTest::pieClicksAndKeysSelectCategories() {
    AppFixture app;
    fillBook(app.controller());
    GraphWinController* chart = showChart(app);
    QVERIFY(chart);
    CircleGraphView* pie = chart->circleGraphView();
    QCOMPARE(chart->currentGraphView(), static_cast<LGRGraphView*>(pie));
    // Rice 300, Soap 100, Rent 600: Rice from twelve o'clock clockwise over 108 degrees.
    const chart::PieLayout& layout = pie->layout();
    // Category 2 has no expenses and the income is unchecked, which leaves three slices.
    QCOMPARE(layout.slices.size(), std::size_t{3});
    // The layout measures y from the bottom and the widget from the top, so y is turned over by
    // the height.
    const QPointF centre(layout.centre.x, pie->height() - layout.centre.y);
    // Rice covers 0 to 108 degrees, Soap 36 more up to 144, and Rent the rest up to 360. A point
    // left of the centre is at 270 degrees and so in Rent.
    const QPointF inRent = centre + QPointF(-layout.radius / 2, 0);
    QTest::mouseClick(pie, Qt::LeftButton, {}, inRent.toPoint());
    // value(0) gives an invalid index with row -1 when nothing is selected, so the comparison
    // fails without a crash.
    QCOMPARE(chart->table().selectionModel()->selectedRows().value(0).row(), 3);
    // The selection is kept as the category number: Rent is the third slice but category 3.
    QCOMPARE(pie->selectedNumber(), 3);
    QCOMPARE(pie->tooltipForItem(pie->hitIndexAt(inRent)), QStringLiteral("Housing"));
    QHelpEvent help(QEvent::ToolTip, inRent.toPoint(), pie->mapToGlobal(inRent.toPoint()));
    // Sends the event a resting mouse would cause, so the tip is tested without waiting for its
    // delay.
    QCoreApplication::sendEvent(pie, &help);
    QCOMPARE(QToolTip::text(), QStringLiteral("Housing"));
    // Outside every slice: nothing happens, no tip.
    QTest::mouseClick(pie, Qt::LeftButton, {}, QPoint(2, 2));
    // A click beside the pie keeps the selection and does not clear it.
    QCOMPARE(pie->selectedNumber(), 3);
    QCOMPARE(pie->tooltipForItem(pie->hitIndexAt(QPointF(2, 2))), QString());

    // Tab goes from the table to the chart; the arrow keys move over the slices, Return
    // opens the list on the one selected.
    chart->table().setFocus();
    QTest::keyClick(&chart->table(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pie));
    QTest::keyClick(pie, Qt::Key_Left);
    // From category 3 the key goes to 1, because category 2 has no slice; the keys follow the
    // slices and not the table rows.
    QCOMPARE(pie->selectedNumber(), 1);
    QTest::keyClick(pie, Qt::Key_Left);
    QCOMPARE(pie->selectedNumber(), 0);
    QTest::keyClick(pie, Qt::Key_Return);
    auto* list = dynamic_cast<ListWinController*>(app.controller().listWindow());
    QVERIFY(list);
    QCOMPARE(shownDetails(*list), QStringList{"Rice"});
}

void ChartWindowTest::clickOnAMonthLabelOfTheLinesMovesTheWindow() {
    AppFixture app;
    fillBook(app.controller());
    GraphWinController* chart = showChart(app);
    QVERIFY(chart);
    chart->setTargetYear(2005, 6);
    chart->changeGraph(2);
    LineGraphView* lines = chart->lineGraphView();
    QCOMPARE(lines->layout().redMonth, 6);
    QVERIFY(lines->width() >= 450);
    // The boxes count from 0, so index 8 is September. toWidget turns layout coordinates into
    // those of the widget.
    const chart::RectF box = lines->layout().monthLabelBoxes[8];
    const QPointF september = lines->toWidget({box.x + box.width / 2, box.y + box.height / 2});

    QTest::mouseClick(lines, Qt::LeftButton, {}, september.toPoint());

    // The click moves the whole window, both its month fields and the highlighted label.
    QCOMPARE(shownMonth(*chart), QStringLiteral("2005/9"));
    QCOMPARE(lines->layout().redMonth, 9);
    // A flat line is hit along its stroke: Utilities (2) has no sums all year.
    const QPointF onAxis = lines->toWidget({lines->layout().lines[2].points[5].x, 61});
    // The book has no sums after March, so several lines lie on each other at this point, and the
    // hit goes to category 0.
    QCOMPARE(lines->hitIndexAt(onAxis), 0);
    QTest::mouseClick(lines, Qt::LeftButton, {}, onAxis.toPoint());
    QCOMPARE(lines->selectedNumber(), 0);
    // The selected line is drawn with a width of 5.
    QCOMPARE(lines->layout().lines[0].width, 5.0);
}

void ChartWindowTest::barCountIsKeptBetween1And120() {
    AppFixture app({2005, 3, 1}, [](UserDefaults& defaults) {
        // 0 is outside the range from 1 to 120. It is replaced by 3 bars, not raised to the lower
        // limit.
        defaults.set("LGR_BarChart_NumberOfChart", PlistValue(0));
    });
    fillBook(app.controller());
    GraphWinController* chart = showChart(app);
    QVERIFY(chart);
    chart->changeGraph(1);
    BarGraphView* bars = chart->barGraphView();
    QCOMPARE(bars->numberOfGraph(), 3);
    QCOMPARE(bars->height(), 265);
    // The bars end with the month shown: three of them up to March begin in January.
    QCOMPARE(bars->input().months.front().month, 1);

    chart->addBar();
    QCOMPARE(bars->numberOfGraph(), 4);
    QCOMPARE(integerSetting(app.defaults(), Setting::BarChartNumberOfChart), 4);
    // One more bar adds 75 to the height, 265 to 340, so the scrolled widget has to grow with the
    // count.
    QCOMPARE(bars->height(), 340);
    // The fourth bar is added at the front and reaches back into December 2004.
    QCOMPARE(bars->input().months.front().month, 12);
    // A double click on the label of the second month opens its list, all categories.
    const chart::RectF label = bars->layout().monthLabelBoxes[1];
    QTest::mouseDClick(bars, Qt::LeftButton, {},
                       QPoint(int(label.x + 5), int(label.y + label.height / 2)));
    auto* list = dynamic_cast<ListWinController*>(app.controller().listWindow());
    QVERIFY(list);
    QCOMPARE(list->month(), 1);
    QCOMPARE(list->year(), 2005);

    for (int i = 0; i < 5; ++i) {
        // Five steps down from 4 would end at -1; the count stops at 1.
        chart->deleteBar();
    }
    QCOMPARE(bars->numberOfGraph(), 1);
    QCOMPARE(integerSetting(app.defaults(), Setting::BarChartNumberOfChart), 1);
    for (int i = 0; i < 130; ++i) {
        chart->addBar();
    }
    // 130 steps up from 1 would give 131; the count stops at 120.
    QCOMPARE(bars->numberOfGraph(), 120);
    chart->deleteBar();
    chart->deleteBar();

    app.restart();
    chart = showChart(app);
    QVERIFY(chart);
    // 118 is neither the default nor a limit, so it can only come from the stored setting.
    QCOMPARE(chart->barGraphView()->numberOfGraph(), 118);
}

void ChartWindowTest::colourChangeReachesTheFileAndEveryChart() {
    AppFixture app;
    fillBook(app.controller());
    GraphWinController* chart = showChart(app);
    QVERIFY(chart);
    const QColor teal(0, 128, 128);
    QStringList asked;
    // Stands in for the colour dialog, which would wait for a user. It notes each title and
    // answers with teal.
    chart->setColorChooser([&](const QColor&, const QString& title, QWidget*) {
        asked.append(title);
        return std::optional<QColor>(teal);
    });
    QTableView& table = chart->table();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                      cellCentre(table, 2, CategoryTableModel::CategoryColor));
    QCOMPARE(asked, QStringList{"Colour of Utilities"});

    const PlistValue stored =
        app.controller().settingsDictionary().preferenceDataListForKey(kColorListKey);
    QVERIFY(stored.asArray());
    // One changed colour stores the list for all nine categories, so no later start has to fill
    // gaps.
    QCOMPARE(stored.asArray()->size(), std::size_t{9});
    QCOMPARE(colorFromArchive((*stored.asArray())[2]), std::optional<QColor>(teal));
    QCOMPARE(chart->tableModel()
                 .index(2, CategoryTableModel::CategoryColor)
                 .data(Qt::DecorationRole)
                 .value<QColor>(),
             teal);
    // The casts give the list one element type; the three views are of different classes.
    for (LGRGraphView* view : {static_cast<LGRGraphView*>(chart->circleGraphView()),
                               static_cast<LGRGraphView*>(chart->barGraphView()),
                               static_cast<LGRGraphView*>(chart->lineGraphView())}) {
        // Each view keeps its own copy or view of the colours, so all three are checked, the two
        // not shown included.
        QCOMPARE(view->colorList().at(2), teal);
    }
    // Cancel keeps the colour; without a selected row the command asks nothing.
    chart->setColorChooser([&](const QColor&, const QString&, QWidget*) {
        asked.append(QStringLiteral("again"));
        return std::optional<QColor>();
    });
    // This call does reach the chooser, whose empty answer stands for Cancel, so asked grows to
    // two entries.
    chart->changeColorOfCategory(2);
    QCOMPARE(chart->categoryColors().at(2), teal);
    table.clearSelection();
    static_cast<ColorTableView&>(table).changeColor();
    // Still two: the command without a selected row did not ask.
    QCOMPARE(asked.size(), 2);
}

void ChartWindowTest::colourListsOfAnotherLengthFallBackToTheCycle() {
    AppFixture app;
    const SettingsDictionary settings = app.controller().settingsDictionary();
    // Three colours for nine categories, the second of them no colour at all.
    PlistArray shortList{archiveOfColor(QColor(10, 20, 30)), PlistValue(std::string("red")),
                         archiveOfColor(QColor(40, 50, 60))};
    // Stored before the window opens, since the window reads its colours from here.
    QVERIFY(settings.setPreferenceDataListForKey(PlistValue(shortList), "ColorList").ok());
    GraphWinController* chart = showChart(app);
    QVERIFY(chart);
    // A reference to the list of the controller, so the checks after the next change see its
    // current state.
    const std::vector<QColor>& colours = chart->categoryColors();
    QCOMPARE(colours.size(), std::size_t{9});
    QCOMPARE(colours[0], QColor(10, 20, 30));
    // The entry is there but is no colour, so this one place falls back while its neighbours keep
    // theirs.
    QCOMPARE(colours[1], QColor::fromRgbF(0.5f, 0.0f, 0.5f));  // the cycle's second, purple
    QCOMPARE(colours[5], QColor::fromRgbF(0.0f, 1.0f, 0.0f));  // its sixth, green
    QCOMPARE(colours[kIncome], QColor::fromRgbF(0.5f, 0.5f, 0.5f));

    // A colour kept completes the list with the colours shown.
    QVERIFY(chart->setColorOfCategory(6, QColor(Qt::cyan)).ok());
    const PlistValue stored = settings.preferenceDataListForKey(kColorListKey);
    // The short list of three is stored again as nine.
    QCOMPARE(stored.asArray()->size(), std::size_t{9});
    QCOMPARE(colorFromArchive((*stored.asArray())[6]), std::optional<QColor>(QColor(Qt::cyan)));
    // Category 5 had no stored colour; it now has the one that was shown in its place.
    QCOMPARE(colorFromArchive((*stored.asArray())[5]), std::optional<QColor>(colours[5]));
    // Valid numbers run from 0 to 8, so 9 is the first that must be refused with an error.
    QVERIFY(!chart->setColorOfCategory(9, QColor(Qt::cyan)).ok());
}

void ChartWindowTest::negativeTotalsAreLeftOutWithANote() {
    AppFixture app;
    QVERIFY(addRecords(app.controller(), 2005, 3,
                       {{2, 0, "Rice", 300}, {3, 1, "Refund", -100}, {4, 2, "Refund", -5}}));
    GraphWinController* chart = showChart(app);
    QVERIFY(chart);
    // Rice alone has a total above 0 and gets a slice.
    QCOMPARE(chart->circleGraphView()->layout().slices.size(), std::size_t{1});
    // The note counts categories, not records or amounts: numbers 1 and 2 are below 0.
    QCOMPARE(chart->noteText(), QStringLiteral("2 categories with a negative total are not shown"));
    auto* note = chart->window().findChild<QLabel*>("noteLabel");
    QVERIFY(note->isVisible());
    chart->changeGraph(2);
    saveScreenshot(chart->window(), "chart-negative-lines-en");
    chart->changeGraph(0);
    // Only expenses above 0 are left: with Rice unchecked nothing is drawn, still no NaN.
    chart->toggleCheck(0, false);
    QVERIFY(chart->circleGraphView()->layout().slices.empty());
    chart->changeGraph(1);
    QVERIFY(chart->barGraphView()->layout().segments.empty());
    // With nothing to draw the largest total is 0. The scale is then set to 0 instead of being
    // divided out, which would give infinity or NaN.
    QCOMPARE(chart->barGraphView()->layout().scale, 0.0);
}

void ChartWindowTest::followsTheBookAndTheListsOfNames() {
    AppFixture app;
    fillBook(app.controller());
    GraphWinController* chart = showChart(app);
    QVERIFY(chart);
    // Changes one flag from its default, so the test can see which updates keep the flags and
    // which reset them.
    chart->toggleCheck(0, false);
    QVERIFY(addRecords(app.controller(), 2005, 3, {{9, 2, "Water", 400}}));
    QCOMPARE(cellText(*chart, 2, CategoryTableModel::Amount), QStringLiteral("400"));
    // Soap, Water and Rent. Rice stays unchecked, so a change in the book brings new sums but
    // keeps the choice of categories.
    QCOMPARE(chart->circleGraphView()->layout().slices.size(), std::size_t{3});

    // New lists of names check every category again but the income.
    app.controller().notificationCenter().post(NotificationName::ListPreferenceHasUpdated, nullptr);
    QVERIFY(chart->categoryChecks()[0]);
    QVERIFY(!chart->categoryChecks()[kIncome]);
}

void ChartWindowTest::printsAndExports() {
    AppFixture app;
    fillBook(app.controller());
    GraphWinController* chart = showChart(app);
    QVERIFY(chart);
    QTemporaryDir out;
    QVERIFY(out.isValid());

    // Writing to a PDF file needs no printer on the machine that runs the test.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out.filePath("chart.pdf"));
    QVERIFY(chart->printWindow(printer).ok());
    QFile pdf(out.filePath("chart.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with these characters, which shows that printing produced a document and
    // not an empty file.
    QVERIFY(pdf.readAll().startsWith("%PDF"));

    for (int kind = 0; kind < 3; ++kind) {
        chart->changeGraph(kind);
        const QString png = out.filePath(QStringLiteral("chart%1.png").arg(kind));
        QVERIFY(chart->exportChart(png).ok());
        const QImage image(png);
        // The image has twice the width and height of the view, for sharper output.
        QCOMPARE(image.size(), chart->currentGraphView()->size() * 2);
        // On white, for documents.
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::white));
        const QString svg = out.filePath(QStringLiteral("chart%1.svg").arg(kind));
        // The same call writes both kinds of file; the suffix of the name decides.
        QVERIFY(chart->exportChart(svg).ok());
        QFile drawing(svg);
        QVERIFY(drawing.open(QIODevice::ReadOnly));
        QVERIFY(drawing.readAll().contains("<svg"));
    }
    // The folder does not exist, so the export must fail with a Status whose text names the file.
    const Status refused = chart->exportChart(out.filePath("no/such/folder/chart.png"));
    QVERIFY(!refused.ok());
    QVERIFY(QString::fromStdString(refused.error().describe()).contains("chart.png"));
}

void ChartWindowTest::windowMenuAndStartOpenIt() {
    {
        // The block ends this app before the second one starts below with other defaults.
        AppFixture app;
        QMainWindow& input = app.input().window();
        QAction* chartItem = nullptr;
        for (const QAction* title : input.menuBar()->actions()) {
            for (QAction* action : title->menu() ? title->menu()->actions() : QList<QAction*>{}) {
                if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_2)) {
                    chartItem = action;
                }
            }
        }
        QVERIFY(chartItem);
        QVERIFY(chartItem->isEnabled());
        chartItem->trigger();
        auto* chart = dynamic_cast<GraphWinController*>(app.controller().graphWindow());
        QVERIFY(chart);
        QVERIFY(chart->isVisible());
        // It moves to the list window's month.
        ListWinController* list = showList(app, 2004, 11);
        QVERIFY(list);
        // Shows the same window again, so chart stays valid and takes over the month of the list.
        app.controller().showGraphWindow();
        QCOMPARE(shownMonth(*chart), QStringLiteral("2004/11"));
        // Its File menu exports; its own menu has the commands of the keyboard.
        QStringList file;
        QStringList own;
        for (const QAction* title : chart->window().menuBar()->actions()) {
            // An entry of the bar without a menu has nothing to collect.
            if (!title->menu()) {
                continue;
            }
            for (QAction* action : title->menu()->actions()) {
                (title->text() == QStringLiteral("&File") ? file : own).append(action->text());
            }
        }
        QVERIFY(file.contains(QStringLiteral("Export C&hart...")));
        QVERIFY(own.contains(QStringLiteral("&More Bars")));
        QVERIFY(own.contains(QStringLiteral("Check &All Categories")));
    }
    AppFixture app({2005, 3, 1}, [](UserDefaults& defaults) {
        // With the input window off and the chart on, the chart must open by itself at the start.
        defaults.set("OpenWindow_0", PlistValue(false));
        defaults.set("OpenWindow_2", PlistValue(true));
    });
    auto* chart = dynamic_cast<GraphWinController*>(app.controller().graphWindow());
    QVERIFY(chart);
    QVERIFY(chart->isVisible());
}

void ChartWindowTest::monthLabelsKeepTheirNumbers() {
    // Used whole when a translated format lacks one of its places. "%1年" has no %2 although two
    // arguments are needed, so it is replaced, while "%1月" is complete for one.
    const QString fallback = QStringLiteral("%1/%2");
    struct Case {
        const char* format;
        int arguments;
        const char* shown;
    };
    const Case cases[] = {
        {"%1年%2月", 2, "%1年%2月"}, {"", 2, "%1/%2"},    {"%1年", 2, "%1/%2"},
        {"月", 1, "%1/%2"},          {"%1月", 1, "%1月"},
    };
    for (const Case& c : cases) {
        QCOMPARE(
            LGRGraphView::labelFormatOrDefault(QString::fromUtf8(c.format), c.arguments, fallback),
            QString::fromUtf8(c.shown));
    }
    // No translation is loaded here, so these are the plain forms of the labels.
    QCOMPARE(LGRGraphView::barMonthLabel(2006, 11), QStringLiteral("2006/11"));
    QCOMPARE(LGRGraphView::lineMonthLabel(11), QStringLiteral("11"));
}

void ChartWindowTest::readsInJapanese() {
    // Installed before the app is built, since the texts of its windows are read from the
    // translation.
    const ScopedLanguage japanese(Language::Japanese);
    QVERIFY(japanese.loaded());
    AppFixture app({2005, 3, 1}, {}, Language::Japanese);
    fillBook(app.controller());
    GraphWinController* chart = showChart(app);
    QVERIFY(chart);
    QCOMPARE(chart->window().windowTitle(), QStringLiteral("Ledgora - グラフ"));
    // The labels are static functions that read the current translation at each call; without one
    // this would be 2005/3.
    QCOMPARE(LGRGraphView::barMonthLabel(2005, 3), QStringLiteral("2005年3月"));
    QCOMPARE(LGRGraphView::lineMonthLabel(9), QStringLiteral("9月"));
    QCOMPARE(cellText(*chart, 0, CategoryTableModel::Category), QStringLiteral("食費"));
    // Category names in Japanese have their glyphs.
    QVERIFY(!chart->circleGraphView()->labelPath(0).isEmpty());
}

QTEST_MAIN(ChartWindowTest)
#include "ChartWindowTest.moc"
