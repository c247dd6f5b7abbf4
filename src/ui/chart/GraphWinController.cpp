/*
 * Keeps the chart window's month, category table and three charts in step. The month lives in the
 * two text fields and, as year * 100 + month, in the stepper; a change to either updates the other
 * and then fetches the month's list. Fetching hands the list to the table and the month to the
 * current chart before both are redrawn. Names, colours and check flags are held here and pushed
 * to the table and to all three charts, so a chart that is not shown is up to date when it is
 * chosen. The fields and views exist only once the window has been built.
 */
#include "ui/chart/GraphWinController.h"

#include "app/KController.h"
#include "calc/StringUtility.h"
#include "chart/ChartData.h"
#include "model/DataList.h"
#include "store/Config.h"
#include "store/DataFolder.h"
#include "store/UserDefaults.h"
#include "ui/chart/CategoryTableModel.h"
#include "ui/chart/ChartColors.h"
#include "ui/input/DateStepper.h"
#include "ui/support/AlertPresenter.h"
#include "ui/support/ColorSwatch.h"
#include "ui/support/ListNames.h"
#include "ui/support/ManagedWindow.h"
#include "ui/support/SavableSplitView.h"
#include "ui/support/Texts.h"

#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QTableView>

#include <algorithm>

namespace ledgora::ui {

namespace {

// The standard chooser held in chooseColor_. Qt answers a cancelled dialog with an invalid colour,
// which becomes no value here.
std::optional<QColor> askForColor(const QColor& current, const QString& title, QWidget* parent) {
    const QColor chosen = QColorDialog::getColor(current, parent, title);
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return chosen;
}

}  // namespace

// Members are initialised in the order of their declaration, so services_ must be declared before
// skeleton_, which takes over the argument by move, and exportAction_ before skeleton_, which
// receives it in its command list.
GraphWinController::GraphWinController(WindowServices services)
    : services_(services),
      chooseColor_(askForColor),
      exportAction_(new QAction(texts::ChartWindow::tr("Export C&hart..."), this)),
      skeleton_(std::move(services),
                WindowParts{.frameName = QStringLiteral("GraphWindow"),
                            .size = QSize(980, 600),
                            .build = [this](ManagedWindow& window) { return buildWindow(window); },
                            .didLoad = [this] { windowDidLoad(); },
                            .shouldClose = {},
                            .willClose = {},
                            .commands = {nullptr, [this] { printLedgora(); }, {exportAction_}}}) {
    exportAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    exportAction_->setObjectName(QStringLiteral("exportChartAction"));
    connect(exportAction_, &QAction::triggered, this, [this] { exportChart(); });
    registerMyNotifications();
}

GraphWinController::~GraphWinController() {
    // The window goes with the skeleton, after this: nothing of it is watched meanwhile.
    if (graphScrollView_) {
        graphScrollView_->viewport()->removeEventFilter(this);
    }
    if (listTable_) {
        listTable_->removeEventFilter(this);
    }
}

// The three notices reach to different depths: changed lists are only redrawn, a changed closing
// day fetches the month's list again, and changed preferences also reread names, colours and check
// flags.
void GraphWinController::registerMyNotifications() {
    // The sums the table and the charts read are the lists' own: a reload shows them.
    skeleton_.observe(NotificationName::DataListHasChanged,
                      [this](const Notification&) { reloadData(); });
    skeleton_.observe(NotificationName::ListPreferenceHasUpdated,
                      [this](const Notification&) { readListPreference(); });
    skeleton_.observe(NotificationName::LastDateHasChanged,
                      [this](const Notification&) { reloadDataList(); });
}

QMainWindow& GraphWinController::window() {
    return skeleton_.window();
}

bool GraphWinController::isVisible() const {
    return skeleton_.isVisible();
}

// Needs a built window, since the table pointer is followed without a check.
QTableView& GraphWinController::table() const {
    return *listTable_;
}

// --- Opening -------------------------------------------------------------------------------

CivilDate GraphWinController::firstMonthShown() const {
    // With closing day 25, 27 March opens on April. On 27 December the month passed on is 13, and
    // normalizedDate has to carry it into January of the next year.
    const CivilDate today = services_.controller.today();
    // After the closing day the household month shown first is the next one.
    if (boolSetting(services_.defaults, Setting::ChangeMonthLastDate) &&
        integerSetting(services_.defaults, Setting::MonthLastDate) < today.day) {
        return normalizedDate(today.year, today.month + 1, 1);
    }
    return today;
}

// The order matters: the fields and the stepper get their month first, because reading the
// preferences already fetches a list for the month in the fields.
void GraphWinController::windowDidLoad() {
    const CivilDate shown = firstMonthShown();
    setFields(shown.year, shown.month);
    // March 2024 is held as 202403.
    stepperValue_ = static_cast<qint64>(shown.year) * 100 + shown.month;
    monthStepper_->setValue(stepperValue_);
    splitView_->setAutosaveName(QStringLiteral("GraphWindowSplitView"));
    readListPreference();
    const std::int64_t stored = integerSetting(services_.defaults, Setting::ChartSelection);
    // A stored value that is neither the bar nor the line chart shows the pie.
    LGRGraphView* view = stored == BarChart    ? static_cast<LGRGraphView*>(myBarGraphView_)
                         : stored == LineChart ? static_cast<LGRGraphView*>(myLineGraphView_)
                                               : static_cast<LGRGraphView*>(myCircleGraphView_);
    // Set directly and not through changeGraph, so opening the window does not write the chart
    // setting.
    setCurrentGraphView(view);
    listTable_->setFocus(Qt::OtherFocusReason);
}

void GraphWinController::showWindow() {
    skeleton_.show();
}

void GraphWinController::setTargetYear(int year, int month) {
    window();
    // Month 14 is held to 12 here. A year below 1 passes and is replaced in changeDataList.
    setFields(year, std::clamp(month, 1, 12));
    changeDataList();
}

void GraphWinController::setTargetMonth(int month) {
    setTargetYear(year(), month);
}

// --- Month ---------------------------------------------------------------------------------

int GraphWinController::year() const {
    // Before the window is built there is no field to read, so the month it would open with
    // answers instead.
    return yearTF_ ? intValue(yearTF_->text().toStdString()) : firstMonthShown().year;
}

int GraphWinController::month() const {
    return monthTF_ ? intValue(monthTF_->text().toStdString()) : firstMonthShown().month;
}

void GraphWinController::setFields(int year, int month) {
    yearTF_->setText(QString::number(year));
    monthTF_->setText(QString::number(month));
}

void GraphWinController::stepMonth(int steps) {
    // The stepper's increment is -1: its upper arrow goes back in time.
    stepperValue_ -= steps;
    // The new value may end in 00 or 13 for the moment; moveMonth reads it back from the stepper
    // and puts it right.
    monthStepper_->setValue(stepperValue_);
    moveMonth();
}

// The stepper counts in plain ones, so leaving a year gives month 13 or 0. 202413 becomes 202400 +
// 101 = 202501, and 202400 becomes 202400 - 88 = 202312.
void GraphWinController::moveMonth() {
    qint64 value = monthStepper_->value();
    const qint64 y = value / 100;
    const qint64 m = value % 100;
    if (m == 13) {
        value = y * 100 + 101;
    } else if (m == 0) {
        value = y * 100 - 88;
    }
    stepperValue_ = value;
    // The corrected number goes back into the stepper, so that the next step starts from a real
    // month.
    monthStepper_->setValue(value);
    const CivilDate date = normalizedDate(value / 100, value % 100, 1);
    setFields(date.year, date.month);
    reloadDataList();
}

// Takes over what the fields hold, whether typed or set by setTargetYear.
void GraphWinController::changeDataList() {
    window();
    int y = year();
    const int typed = month();
    // The charts show months 1 to 12: a month typed outside is held to them.
    const int m = std::clamp(typed, 1, 12);
    // A year below 1 cannot be shown, so the year of the month shown last is kept: 202403 / 100
    // gives 2024.
    if (y < 1) {
        y = static_cast<int>(stepperValue_ / 100);
    }
    // Written before the comparison below, so a corrected entry appears in the fields even when
    // the month stays the same.
    setFields(y, m);
    const qint64 value = static_cast<qint64>(y) * 100 + m;
    // The same month needs no second fetch, unless no list has been fetched yet.
    if (value == stepperValue_ && currentDataList_) {
        return;
    }
    stepperValue_ = value;
    monthStepper_->setValue(value);
    reloadDataList();
}

void GraphWinController::reloadDataList() {
    // Notices can arrive before the window is built, when there is no table or label to update.
    if (!skeleton_.isLoaded()) {
        return;
    }
    ++reloadCount_;
    // The table gets the list and the chart its month before reloadData, which redraws both from
    // them.
    currentDataList_ = services_.controller.listForYear(year(), month(), true);
    model_->setList(currentDataList_);
    if (currentGraphView_) {
        currentGraphView_->setTargetYear(year(), month());
    }
    reloadData();
}

// Redraws from the list already held, which is enough when only sums or check flags have changed.
void GraphWinController::reloadData() {
    if (!skeleton_.isLoaded()) {
        return;
    }
    model_->refresh();
    if (currentGraphView_) {
        currentGraphView_->redraw();
    }
    noteLabel_->setText(noteText());
    // An empty note hides the label instead of leaving a blank line.
    noteLabel_->setVisible(!noteLabel_->text().isEmpty());
}

// Starts the table and the charts afresh: the check flags go back to their defaults, so choices
// made in the window do not outlast a change of the preferences.
void GraphWinController::readListPreference() {
    names_ = categoryNames(services_.controller);
    const PlistValue stored =
        services_.controller.settingsDictionary().preferenceDataListForKey(kColorListKey);
    // A stored value that is no array counts as an empty list, and every category then gets its
    // colour from the initial list.
    colorList_ = stored.asArray() ? *stored.asArray() : PlistArray{};
    colours_ = ui::categoryColors(colorList_, categoryCount());
    // Every category is checked but the income, the last one.
    checks_.assign(names_.size(), true);
    if (!checks_.empty()) {
        checks_.back() = false;
    }
    model_->setCategories(names_, colours_);
    model_->setChecks(checks_);
    for (LGRGraphView* view : {static_cast<LGRGraphView*>(myCircleGraphView_),
                               static_cast<LGRGraphView*>(myBarGraphView_),
                               static_cast<LGRGraphView*>(myLineGraphView_)}) {
        updateColorList(*view);
        updateSelectedItems(*view);
        // The chart's selection is dropped because the row number may now stand for another
        // category.
        view->setSelectedNumber(-1);
    }
    // Comes last, so the redraw finds the new names, colours and flags.
    reloadDataList();
}

// --- Charts --------------------------------------------------------------------------------

GraphWinController::ChartKind GraphWinController::chartKind() const {
    // Also answers PieChart while no chart has been set.
    if (currentGraphView_ == myBarGraphView_) {
        return BarChart;
    }
    if (currentGraphView_ == myLineGraphView_) {
        return LineChart;
    }
    return PieChart;
}

// The button counts from 0 and the chart kinds from 1, so index 1 is compared as kind 2.
void GraphWinController::changeGraph(int index) {
    const int n = index + 1;
    if (n == PieChart) {
        setCurrentGraphView(myCircleGraphView_);
    } else if (n == BarChart) {
        setCurrentGraphView(myBarGraphView_);
    } else if (n == LineChart) {
        setCurrentGraphView(myLineGraphView_);
    }
    setSetting(services_.defaults, Setting::ChartSelection, PlistValue(std::int64_t{n}));
}

// Calling this with the chart already shown skips the swap but still refreshes its selection,
// colours, size and data.
void GraphWinController::setCurrentGraphView(LGRGraphView* view) {
    if (!view) {
        return;
    }
    if (currentGraphView_ != view) {
        // QScrollArea deletes the widget it holds when it is given another, so the old chart is
        // taken out first and parked under spareViews_ for later use.
        if (QWidget* old = graphScrollView_->takeWidget()) {
            old->setParent(spareViews_);
        }
        currentGraphView_ = view;
        graphScrollView_->setWidget(view);
        // Changing a widget's parent hides it, so the chart has to be shown again.
        view->show();
    }
    const QModelIndexList rows = listTable_->selectionModel()->selectedRows();
    // The table's selected row carries over to the new chart; -1 means no selection.
    view->setSelectedNumber(rows.isEmpty() ? -1 : rows.front().row());
    view->setMyController(this);
    updateColorList(*view);
    updateSelectedItems(*view);
    view->setVisibleSize(graphScrollView_->viewport()->size());
    // From the table Tab goes on to the chart, where the arrow keys move the selection.
    QWidget::setTabOrder(listTable_, view);
    {
        // The button is only brought into line here. Its index signal is held back so that this
        // does not count as a new choice by the user.
        const QSignalBlocker blocker(graphPpButton_);
        graphPpButton_->setCurrentIndex(chartKind() - 1);
    }
    // The chart may have been hidden while the month changed, so it is given the current month and
    // redrawn.
    reloadDataList();
    updateCommands();
}

void GraphWinController::addBar() {
    window();
    // chart::addBar decides the new count from the present one; the result goes to the view and
    // into the settings, so the next session can start with it.
    const int n = chart::addBar(myBarGraphView_->numberOfGraph());
    myBarGraphView_->setNumberOfGraph(n);
    setSetting(services_.defaults, Setting::BarChartNumberOfChart, PlistValue(std::int64_t{n}));
    updateCommands();
}

void GraphWinController::deleteBar() {
    window();
    const int before = myBarGraphView_->numberOfGraph();
    const int n = chart::deleteBar(before);
    // An unchanged count means nothing was removed, so neither the view nor the setting is
    // touched.
    if (n == before) {
        return;
    }
    myBarGraphView_->setNumberOfGraph(n);
    setSetting(services_.defaults, Setting::BarChartNumberOfChart, PlistValue(std::int64_t{n}));
    updateCommands();
}

// The line chart gives no note, and neither does a window without a chart.
QString GraphWinController::noteText() const {
    return currentGraphView_ && currentGraphView_ != myLineGraphView_
               ? currentGraphView_->notShownNote()
               : QString();
}

void GraphWinController::updateCommands() {
    // The actions may not have been made yet while the window is being built.
    if (!addBarAction_) {
        return;
    }
    const bool bars = currentGraphView_ == myBarGraphView_;
    // The count can grow up to kMaxBarCount and shrink down to 1, and only while the bars are
    // shown.
    addBarAction_->setEnabled(bars && myBarGraphView_->numberOfGraph() < chart::kMaxBarCount);
    deleteBarAction_->setEnabled(bars && myBarGraphView_->numberOfGraph() > 1);
    if (chartActions_) {
        const QList<QAction*> actions = chartActions_->actions();
        const int index = chartKind() - 1;
        // Guards against a group that holds fewer actions than there are chart kinds.
        if (index >= 0 && index < actions.size()) {
            actions[index]->setChecked(true);
        }
    }
}

// --- Table ---------------------------------------------------------------------------------

void GraphWinController::toggleCheck(int row, bool allRows) {
    if (row < 0 || row >= static_cast<int>(checks_.size())) {
        return;
    }
    // The row used decides for all: with flags on, off, on, using the middle row with allRows
    // turns every row on, while using the first turns every row off.
    const bool flag = !checks_[static_cast<std::size_t>(row)];
    if (allRows) {
        std::fill(checks_.begin(), checks_.end(), flag);
    } else {
        checks_[static_cast<std::size_t>(row)] = flag;
    }
    checksChanged();
}

void GraphWinController::setAllChecks(bool checked) {
    window();
    std::fill(checks_.begin(), checks_.end(), checked);
    checksChanged();
}

// Every change of the flags ends here. The charts not shown get them too, but only the current one
// is redrawn.
void GraphWinController::checksChanged() {
    model_->setChecks(checks_);
    for (LGRGraphView* view : {static_cast<LGRGraphView*>(myCircleGraphView_),
                               static_cast<LGRGraphView*>(myBarGraphView_),
                               static_cast<LGRGraphView*>(myLineGraphView_)}) {
        updateSelectedItems(*view);
    }
    reloadData();
}

void GraphWinController::handleTableClick() {
    if (!currentGraphView_) {
        return;
    }
    const QModelIndexList rows = listTable_->selectionModel()->selectedRows();
    // Passes the table's selection to the chart; an empty selection clears the chart's with -1.
    currentGraphView_->setSelectedNumber(rows.isEmpty() ? -1 : rows.front().row());
}

void GraphWinController::handleTableDoubleClick() {
    const QModelIndexList rows = listTable_->selectionModel()->selectedRows();
    // Also runs with no row selected and then asks for category -1.
    services_.controller.showCategoryList(rows.isEmpty() ? -1 : rows.front().row(), year(),
                                          month());
}

// The way back from a chart to the table. Numbers that name no category are ignored, so a hit
// beside the drawn items leaves the selection alone.
void GraphWinController::selectItem(int category) {
    if (category < 0 || category >= categoryCount()) {
        return;
    }
    listTable_->selectRow(category);
    // Selecting a row from code emits no click signal, so the click's work is called directly.
    handleTableClick();
}

void GraphWinController::doubleClickItem(int category) {
    if (category < 0 || category >= categoryCount()) {
        return;
    }
    listTable_->selectRow(category);
    // The chart's selection is updated before the category list is opened, as with a double click
    // in the table.
    handleTableClick();
    handleTableDoubleClick();
}

void GraphWinController::showCategoryList(int category, int year, int month) {
    services_.controller.showCategoryList(category, year, month);
}

// --- The views' data -----------------------------------------------------------------------

void GraphWinController::updateDataList(LGRGraphView& view) {
    // The view names the months it draws and the controller fetches a list for each, so a chart
    // can cover more months than the table shows.
    std::vector<chart::MonthEntry> entries;
    for (const chart::ChartMonth& month : view.dataArrayForDrawing()) {
        entries.push_back(
            {month.year, month.month,
             chart::sharedSums(services_.controller.listForYear(month.year, month.month, true))});
    }
    view.setCurrentDataArray(std::move(entries));
}

void GraphWinController::updateColorList(LGRGraphView& view) {
    view.setColorList(colours_, names_);
}

void GraphWinController::updateSelectedItems(LGRGraphView& view) {
    view.setSelectedItems(checks_);
}

QString GraphWinController::categoryNameAtIndex(int category) const {
    // A number outside the names gives an empty string instead of reading past the list.
    return category >= 0 && category < names_.size() ? names_[category] : QString();
}

// --- Colours -------------------------------------------------------------------------------

void GraphWinController::changeColorOfCategory(int category) {
    // The chooser is a replaceable function; without one the request is dropped.
    if (category < 0 || category >= categoryCount() || !chooseColor_) {
        return;
    }
    const std::optional<QColor> chosen = chooseColor_(
        colours_[static_cast<std::size_t>(category)],
        texts::ChartWindow::tr("Colour of %1").arg(names_[category]), skeleton_.loadedWindow());
    // Cancelling leaves everything as it was. A chooser other than the standard one may also
    // return an invalid colour, so that is checked too.
    if (!chosen || !chosen->isValid()) {
        return;
    }
    if (const Status stored = setColorOfCategory(category, *chosen); !stored) {
        showProblem(texts::ChartWindow::tr("The colour could not be kept"), stored.error());
    }
}

// The settings are written first, and the colours held here change only after that has succeeded.
// On a failure the table and the charts therefore still match what is stored.
Status GraphWinController::setColorOfCategory(int category, const QColor& colour) {
    window();
    if (category < 0 || category >= categoryCount() || !colour.isValid()) {
        return Error{"", "no such category"};
    }
    // Works on a completed copy, so that the category has an element to replace even when the
    // stored list is shorter.
    PlistArray list = colorListWithColor(colorList_, categoryCount(), category, colour);
    if (Status written = services_.controller.settingsDictionary().setPreferenceDataListForKey(
            PlistValue(list), std::string(kColorListKey));
        !written) {
        return written;
    }
    colorList_ = std::move(list);
    // Computed again from the new list by the same rule as when the preferences are read, so both
    // ways give the same colours.
    colours_ = ui::categoryColors(colorList_, categoryCount());
    model_->setColours(colours_);
    // Every chart draws with the new colour, the ones not shown when they are shown again.
    for (LGRGraphView* view : {static_cast<LGRGraphView*>(myCircleGraphView_),
                               static_cast<LGRGraphView*>(myBarGraphView_),
                               static_cast<LGRGraphView*>(myLineGraphView_)}) {
        updateColorList(*view);
    }
    return {};
}

void GraphWinController::showProblem(const QString& title, const Error& error) {
    Alert problem;
    problem.icon = QMessageBox::Warning;
    problem.title = title;
    problem.message = QString::fromStdString(error.describe());
    problem.defaultButton = texts::ChartWindow::tr("OK");
    // The empty last argument means nothing follows when the sheet is closed.
    services_.alerts.beginSheet(skeleton_.loadedWindow(), problem, {});
}

// --- Events --------------------------------------------------------------------------------

bool GraphWinController::eventFilter(QObject* watched, QEvent* event) {
    // The resize is only observed: the event still goes on to the base class and the viewport
    // handles it as usual.
    if (graphScrollView_ && watched == graphScrollView_->viewport() &&
        event->type() == QEvent::Resize && currentGraphView_) {
        // The pie and the bars follow the visible area; the lines never get narrower than 450.
        currentGraphView_->setVisibleSize(graphScrollView_->viewport()->size());
    } else if (watched == listTable_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            // Return opens the selected row's category list, just as a double click does.
            handleTableDoubleClick();
            return true;
        }
        // Space checks the current row whichever of its cells has the focus; Ctrl+Space sets
        // every row as Ctrl+click does.
        if (key->key() == Qt::Key_Space && (key->modifiers() & ~Qt::ControlModifier) == 0 &&
            listTable_->currentIndex().isValid()) {
            // Uses the current row, which in Qt is kept apart from the selection and can differ
            // from it.
            toggleCheck(listTable_->currentIndex().row(),
                        key->modifiers().testFlag(Qt::ControlModifier));
            // Returning true ends the event here, so the table does not also act on Space itself.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ledgora::ui
