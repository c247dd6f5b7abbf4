#include "ui/list/ListWinController.h"

#include "app/KController.h"
#include "calc/StringUtility.h"
#include "model/DataList.h"
#include "model/ModifMonthList.h"
#include "store/Config.h"
#include "store/UserDefaults.h"
#include "ui/input/DateStepper.h"
#include "ui/list/ColumnMenu.h"
#include "ui/list/ExtractionPanel.h"
#include "ui/list/ListTableModel.h"
#include "ui/list/ListTableView.h"
#include "ui/list/TotalsBox.h"
#include "ui/support/ListNames.h"
#include "ui/support/ManagedWindow.h"
#include "ui/support/SavableSplitView.h"
#include "ui/support/Texts.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTableView>
#include <QUndoStack>

namespace ledgora::ui {

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

ListWinController::ListWinController(WindowServices services)
    : services_(services),
      undoStack_(std::make_unique<QUndoStack>()),
      skeleton_(std::move(services),
                WindowParts{.frameName = QStringLiteral("ListWindow"),
                            .size = QSize(1000, 620),
                            .build = [this](ManagedWindow& window) { return buildWindow(window); },
                            .didLoad = [this] { windowDidLoad(); },
                            .willClose = [this] { windowWillClose(); },
                            .commands = {undoStack_.get(), [this] { printLedgora(); }}}) {
    registerMyNotifications();
}

ListWinController::~ListWinController() = default;

void ListWinController::registerMyNotifications() {
    skeleton_.observe(
        NotificationName::DataListHasChanged,
        [this](const Notification& notification) { dataListHasChanged(notification.list); });
    skeleton_.observe(NotificationName::ListPreferenceHasUpdated, [this](const Notification&) {
        // Indices of the old lists mean nothing now.
        undoStack_->clear();
        readListPreference();
    });
    skeleton_.observe(NotificationName::LastDateHasChanged,
                      [this](const Notification&) { reloadDataList(); });
}

QMainWindow& ListWinController::window() {
    return skeleton_.window();
}

CivilDate ListWinController::firstMonthShown() const {
    const CivilDate today = services_.controller.today();
    // After the closing day the household month shown first is the next one.
    if (boolSetting(services_.defaults, Setting::ChangeMonthLastDate) &&
        integerSetting(services_.defaults, Setting::MonthLastDate) < today.day) {
        return normalizedDate(today.year, today.month + 1, 1);
    }
    return today;
}

void ListWinController::windowDidLoad() {
    // Laid out at its size, the split view knows its extent, which the panel's first width and
    // a stored divider position are measured against.
    skeleton_.window().layout()->activate();
    constexpr int panelWidth = 300;
    splitView_->setSizes(
        {splitView_->width() - panelWidth - splitView_->handleWidth(), panelWidth});
    setListEditable(false);
    const CivilDate shown = firstMonthShown();
    yearTF_->setText(QString::number(shown.year));
    monthTF_->setText(QString::number(shown.month));
    monthStepper_->setValue(static_cast<qint64>(shown.year) * 100 + shown.month);
    readListPreference();
    restoreTableLayout();
    splitView_->setAutosaveName(QStringLiteral("ListWindowSplitView"));
    columnMenu_->readStates();
}

// --- Showing and closing -------------------------------------------------------------------

void ListWinController::showWindow() {
    skeleton_.show();
}

bool ListWinController::isVisible() const {
    return skeleton_.isVisible();
}

void ListWinController::windowWillClose() {
    editSummary();
    saveTableLayout();
}

// --- Month navigation ----------------------------------------------------------------------

int ListWinController::year() const {
    return yearTF_ ? intValue(yearTF_->text().toStdString()) : firstMonthShown().year;
}

int ListWinController::month() const {
    return monthTF_ ? intValue(monthTF_->text().toStdString()) : firstMonthShown().month;
}

void ListWinController::moveMonth() {
    const qint64 value = monthStepper_->value();
    int y = static_cast<int>(value / 100);
    int m = static_cast<int>(value % 100);
    if (m == 13) {
        ++y;
        m = 1;
    } else if (m <= 0) {
        --y;
        m = 12;
    } else if (m >= 99) {
        // Stepping back from the whole-year view of the next year.
        m = 12;
    }
    yearTF_->setText(QString::number(y));
    monthTF_->setText(QString::number(m));
    changeDataList();
}

void ListWinController::stepMonth(int steps) {
    // The stepper's increment is -1: its upper arrow goes back in time.
    monthStepper_->setValue(monthStepper_->value() - steps);
    moveMonth();
}

void ListWinController::wholeYear() {
    monthTF_->setText(QStringLiteral("0"));
    changeDataList();
}

void ListWinController::changeDataList() {
    window();
    const bool editable = listEditable();
    // Ends any edit in progress before the rows change under it.
    setListEditable(false);
    const int y = year();
    const int m = month();
    monthStepper_->setValue(static_cast<qint64>(y) * 100 + m);
    const bool same =
        currentDataList_ && currentDataList_->year() == y && currentDataList_->month() == m;
    if (!same) {
        reloadDataList();
        services_.controller.notificationCenter().post(NotificationName::ListWinChangedDate, this);
    }
    setListEditable(editable);
}

void ListWinController::showListOfYear(int year, int month) {
    window();
    yearTF_->setText(QString::number(year));
    monthTF_->setText(QString::number(month));
    changeDataList();
}

void ListWinController::reloadDataList() {
    editSummary();
    setCurrentDataList(services_.controller.listForYear(year(), month(), true));
    showSummary();
    extractData();
}

void ListWinController::setCurrentDataList(std::shared_ptr<DataList> list) {
    currentDataList_ = std::move(list);
    model_->setList(currentDataList_);
    const auto* monthList = dynamic_cast<const MonthDataList*>(currentDataList_.get());
    if (monthList && monthList->isReadOnly()) {
        problemLabel_->setText(texts::ListWindow::tr("The file of this month could not be read, so "
                                                     "it is shown empty and left as it is: %1")
                                   .arg(qt(monthList->loadError())));
        problemLabel_->show();
    } else {
        problemLabel_->hide();
    }
    refreshOtherDeviceChanges();
}

void ListWinController::setOtherDeviceChanges(std::function<bool(int, int)> waits,
                                              std::function<void(int, int)> review) {
    syncWaits_ = std::move(waits);
    syncReview_ = std::move(review);
    refreshOtherDeviceChanges();
}

void ListWinController::refreshOtherDeviceChanges() {
    if (syncBanner_) {
        syncBanner_->setVisible(syncWaits_ && month() >= 1 && month() <= 12 &&
                                syncWaits_(year(), month()));
    }
}

void ListWinController::dataListHasChanged(const DataList* changed) {
    if (!skeleton_.isLoaded() || !currentDataList_) {
        return;
    }
    // A cell's edit changed the list: its editor is closed first, then every row is taken
    // again (the one edited may have left the month).
    if (listTable_->holdChangeWhileStoring()) {
        return;
    }
    if (currentDataList_->month() == 0 && !dynamic_cast<ModifMonthList*>(currentDataList_.get()) &&
        changed && changed->month() != 0 && changed->year() == currentDataList_->year()) {
        // A year list is gathered once; take the one gathered after the change.
        setCurrentDataList(services_.controller.listForYear(currentDataList_->year(), 0, true));
        extractData();
        return;
    }
    if (changed == currentDataList_.get() &&
        dynamic_cast<ModifMonthList*>(currentDataList_.get())) {
        // Gathering again shows every record: the panel's filter applies again.
        currentDataList_->extractList();
    }
    reloadData();
    // A note set from outside shows, unless the user is typing one.
    if (const auto list = summaryList(); list && changed == list.get() &&
                                         !summaryText_->document()->isModified() &&
                                         summaryText_->toPlainText() != qt(list->summary())) {
        showSummary();
    }
}

void ListWinController::refreshAfterHeldChange() {
    if (!skeleton_.isLoaded() || !currentDataList_) {
        return;
    }
    const bool gathered = dynamic_cast<ModifMonthList*>(currentDataList_.get()) != nullptr;
    if (currentDataList_->month() == 0 && !gathered) {
        setCurrentDataList(services_.controller.listForYear(currentDataList_->year(), 0, true));
        extractData();
        return;
    }
    if (gathered) {
        currentDataList_->extractList();
    }
    reloadData();
}

void ListWinController::readListPreference() {
    const QStringList categories = categoryNames(services_.controller);
    const QStringList payways = paywayNames(services_.controller);
    model_->setNames(categories, payways);
    fitNameColumns();
    extractionPanel_->setNames(categories, payways);
    changeDataList();
    reloadDataList();
}

// --- Totals and rows -----------------------------------------------------------------------

void ListWinController::reloadData() {
    if (!skeleton_.isLoaded()) {
        return;
    }
    // A list loaded for the totals may announce itself: the totals are taken again after.
    if (reloading_) {
        reloadAgain_ = true;
        return;
    }
    reloading_ = true;
    do {
        reloadAgain_ = false;
        showTotals();
        listTable_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        reloadTable();
        showBalanceOfLastMonth();
    } while (reloadAgain_);
    reloading_ = false;
    updateCommands();
}

void ListWinController::showTotals() {
    Totals totals;
    if (const DataList* list = currentDataList_.get()) {
        totals.expense = list->expendTotal();
        totals.income = list->incomeTotal();
        totals.extractedExpense = list->extractedTotal();
        totals.extractedIncome = list->extractedIncomeTotal();
        totals.unreadableAmounts = list->unreadableAmountCount();
    }
    totalsBox_->setTotals(totals);
}

void ListWinController::reloadTable() {
    // A cell's editor goes with its row; the focus stays in the table, not on the next field.
    const auto focusInTable = [this] {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == listTable_ || listTable_->isAncestorOf(focus));
    };
    const bool hadFocus = focusInTable();
    model_->refresh();
    if (hadFocus && !focusInTable()) {
        listTable_->setFocus(Qt::OtherFocusReason);
    }
}

void ListWinController::showBalanceOfLastMonth() {
    if (!currentDataList_) {
        totalsBox_->setBalanceOfLastMonth(std::nullopt);
        return;
    }
    int y = currentDataList_->year();
    int m = currentDataList_->month() - 1;
    if (m < 1) {
        --y;
        m = 12;
    }
    const auto previous = services_.controller.listForYear(y, m, true);
    totalsBox_->setBalanceOfLastMonth(previous ? previous->incomeTotal() - previous->expendTotal()
                                               : 0.0);
}

// --- Extraction panel ----------------------------------------------------------------------

void ListWinController::extractData() {
    if (!skeleton_.isLoaded()) {
        return;
    }
    if (currentDataList_) {
        currentDataList_->setExtractKeyDict(extractionPanel_->extractKeys());
        currentDataList_->extractList();
    }
    reloadData();
}

void ListWinController::clearExtractKey() {
    window();
    // Nothing is extracted until asked.
    extractionPanel_->clear();
}

void ListWinController::showDataOfCategory(int category) {
    window();
    extractionPanel_->showOnlyCategory(category);
}

void ListWinController::showDataOfPayway(int payway) {
    window();
    extractionPanel_->showOnlyPayway(payway);
}

// --- Summary -------------------------------------------------------------------------------

std::shared_ptr<MonthDataList> ListWinController::summaryList() const {
    if (!currentDataList_ || currentDataList_->month() == 0) {
        return nullptr;
    }
    if (dynamic_cast<const ModifMonthList*>(currentDataList_.get())) {
        // A household month is gathered afresh and never stored: its note is kept with the
        // calendar month it ends in.
        return services_.controller.monthListForYear(currentDataList_->year(),
                                                     currentDataList_->month());
    }
    return std::dynamic_pointer_cast<MonthDataList>(currentDataList_);
}

void ListWinController::showSummary() {
    const auto list = summaryList();
    summaryText_->setPlainText(list ? qt(list->summary()) : QString());
    summaryText_->setReadOnly(!list || list->isReadOnly());
    summaryText_->document()->setModified(false);
}

void ListWinController::editSummary() {
    if (!skeleton_.isLoaded()) {
        return;
    }
    const auto list = summaryList();
    // Only what the user typed: a note set meanwhile from outside (a script, ledgora-cli
    // through the app) is not put back to what the field showed before.
    if (!list || list->isReadOnly() || !summaryText_->document()->isModified()) {
        return;
    }
    std::string text = summaryText_->toPlainText().toStdString();
    // An unchanged note leaves the month as it is: no rewrite of its file.
    if (text == list->summary()) {
        return;
    }
    list->setSummary(std::move(text));
    list->setIsEdited(true);
    summaryText_->document()->setModified(false);
}

double ListWinController::splitViewConstrainMinCoordinate(int dividerIndex) {
    return dividerIndex == 0 ? 130.0 : 0.0;
}

}  // namespace ledgora::ui
