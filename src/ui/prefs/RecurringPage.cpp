/*
 * Shows the stored recurring schedules in a table and lets the user add, edit, delete, pause and
 * file them. The page keeps the list it last read in list_, and table rows have the same order as
 * its schedules. Each change is made on a copy, written whole by store and then read back by
 * reload, so the table shows what the book holds. Adding and editing go through ScheduleDialog,
 * which checks its fields before it closes; the page stores the result when the dialog is
 * accepted. makeRecurring enters from outside, with a payment record as the pattern for a new
 * schedule.
 */
#include "ui/prefs/RecurringPage.h"

#include "app/KController.h"
#include "calc/AmountCheck.h"
#include "ui/prefs/PrefWinController.h"
#include "ui/prefs/RecurringFiling.h"
#include "ui/support/AlertPresenter.h"
#include "ui/support/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ledgora::ui {

namespace {

using texts::Recurring;

// The order must match the header labels set in the page's constructor and the cells array in
// reload. ColumnCount stays last, so that it equals the number of columns.
enum Column {
    DetailsColumn,
    RuleColumn,
    NextColumn,
    CategoryColumn,
    AmountColumn,
    PaywayColumn,
    StateColumn,
    ColumnCount
};

QDate qdate(CivilDate date) {
    return QDate(date.year, date.month, date.day);
}

CivilDate civil(const QDate& date) {
    return CivilDate{date.year(), date.month(), date.day()};
}

// The short format of the user's locale; a date that does not exist gives an empty text.
QString dateText(CivilDate date) {
    return QLocale().toString(qdate(date), QLocale::ShortFormat);
}

// A schedule can refer to an entry its list does not have. With four names, index 7 gives "(none:
// 7)" instead of reading past the end, and a negative index is caught the same way.
QString nameAt(const std::vector<std::string>& names, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < names.size()
               ? QString::fromStdString(names[static_cast<std::size_t>(index)])
               : Recurring::tr("(none: %1)").arg(index);
}

}  // namespace

// The interval shows only when it is not 1: interval 3 and day 31 give "Every 3 months on day 31",
// interval 1 gives "Monthly on day 31". A yearly rule ignores the interval.
QString ruleText(const Schedule& schedule) {
    switch (schedule.rule) {
        case ScheduleRule::Monthly:
            return schedule.interval == 1 ? Recurring::tr("Monthly on day %1").arg(schedule.day)
                                          : Recurring::tr("Every %1 months on day %2")
                                                .arg(schedule.interval)
                                                .arg(schedule.day);
        case ScheduleRule::Yearly:
            // The year is only a carrier for the month and day and is not shown. 2000 is a leap
            // year, so February 29 is a valid date here too.
            return Recurring::tr("Yearly on %1")
                .arg(QLocale().toString(QDate(2000, schedule.month, schedule.day),
                                        Recurring::tr("MMMM d", "a yearly date")));
        case ScheduleRule::ClosingDay:
            return schedule.interval == 1
                       ? Recurring::tr("Monthly on the closing day")
                       : Recurring::tr("Every %1 months on the closing day").arg(schedule.interval);
    }
    // Reached only when the rule holds a value outside the three cases.
    return {};
}

// --- The dialog ---------------------------------------------------------------------------

ScheduleDialog::ScheduleDialog(const Schedule& schedule, const std::vector<std::string>& categories,
                               const std::vector<std::string>& payways, const Localizer& localizer,
                               QWidget* parent)
    : QDialog(parent), localizer_(localizer), original_(schedule) {
    setObjectName(QStringLiteral("ScheduleDialog"));
    setWindowTitle(Recurring::tr("Recurring Record"));
    auto* form = new QFormLayout;
    details = new QLineEdit(QString::fromStdString(schedule.details), this);
    details->setObjectName(QStringLiteral("details"));
    form->addRow(Recurring::tr("&Details:"), details);
    amount = new QLineEdit(this);
    amount->setObjectName(QStringLiteral("amount"));
    // A zero amount leaves the field empty. Nine significant digits are enough to get the same
    // float back from the text, so an untouched amount does not drift; the price is that 0.1
    // appears as 0.100000001.
    if (schedule.amount != 0.0f) {
        amount->setText(QString::number(static_cast<double>(schedule.amount), 'g', 9));
    }
    form->addRow(Recurring::tr("&Amount:"), amount);
    category = new QComboBox(this);
    category->setObjectName(QStringLiteral("category"));
    for (const std::string& name : categories) {
        category->addItem(QString::fromStdString(name));
    }
    // An index past the end of the list falls back to the first entry, so a schedule whose
    // category is gone opens with one that exists. Confirming the dialog then stores that choice.
    // The payment method below works the same way.
    category->setCurrentIndex(schedule.category < category->count() ? schedule.category : 0);
    form->addRow(Recurring::tr("&Category:"), category);
    payway = new QComboBox(this);
    payway->setObjectName(QStringLiteral("payway"));
    for (const std::string& name : payways) {
        payway->addItem(QString::fromStdString(name));
    }
    payway->setCurrentIndex(schedule.payway < payway->count() ? schedule.payway : 0);
    form->addRow(Recurring::tr("&Payment method:"), payway);

    rule = new QComboBox(this);
    rule->setObjectName(QStringLiteral("rule"));
    // Each item carries its rule as data, and the code reads the data rather than the position, so
    // the items can be reordered without changing what is stored.
    rule->addItem(Recurring::tr("Every month on a day"), static_cast<int>(ScheduleRule::Monthly));
    rule->addItem(Recurring::tr("Every year on a date"), static_cast<int>(ScheduleRule::Yearly));
    rule->addItem(Recurring::tr("On the closing day"), static_cast<int>(ScheduleRule::ClosingDay));
    rule->setCurrentIndex(rule->findData(static_cast<int>(schedule.rule)));
    form->addRow(Recurring::tr("&Repeats:"), rule);
    interval = new QSpinBox(this);
    interval->setObjectName(QStringLiteral("interval"));
    // The range comes before the value, because a spin box clamps to the range it has at that
    // moment: with the default maximum of 99, an interval of 120 would become 99.
    interval->setRange(1, 120);
    interval->setValue(schedule.interval);
    interval->setSuffix(Recurring::tr(" month(s)"));
    form->addRow(Recurring::tr("&Every:"), interval);
    month = new QSpinBox(this);
    month->setObjectName(QStringLiteral("month"));
    month->setRange(1, 12);
    month->setValue(schedule.month);
    form->addRow(Recurring::tr("&Month:"), month);
    day = new QSpinBox(this);
    day->setObjectName(QStringLiteral("day"));
    day->setRange(1, 31);
    day->setValue(schedule.day);
    day->setToolTip(Recurring::tr("A month without this day files on its last day."));
    form->addRow(Recurring::tr("Da&y:"), day);
    first = new QDateEdit(qdate(schedule.first), this);
    first->setObjectName(QStringLiteral("first"));
    first->setCalendarPopup(true);
    // A first date outside these bounds is moved to the nearest one when the range is set.
    first->setDateRange(QDate(1970, 1, 1), QDate(2100, 12, 31));
    form->addRow(Recurring::tr("&From:"), first);
    hasLast = new QCheckBox(Recurring::tr("&Until:"), this);
    hasLast->setObjectName(QStringLiteral("hasLast"));
    // Without an end date the field starts at the first date, as a sensible place to begin; the
    // value counts only while the box is ticked.
    last = new QDateEdit(qdate(schedule.last.value_or(schedule.first)), this);
    last->setObjectName(QStringLiteral("last"));
    last->setCalendarPopup(true);
    last->setDateRange(QDate(1970, 1, 1), QDate(2100, 12, 31));
    hasLast->setChecked(schedule.last.has_value());
    // Set by hand, because the connection below reacts only to later changes of the check box. The
    // count field further down needs the same.
    last->setEnabled(schedule.last.has_value());
    connect(hasLast, &QCheckBox::toggled, last, &QWidget::setEnabled);
    form->addRow(hasLast, last);
    hasCount = new QCheckBox(Recurring::tr("&Times:"), this);
    hasCount->setObjectName(QStringLiteral("hasCount"));
    count = new QSpinBox(this);
    count->setObjectName(QStringLiteral("count"));
    count->setRange(1, 100000);
    // 12 is just the number offered when the schedule has no limit; it is stored only if the box
    // is ticked.
    count->setValue(schedule.count.value_or(12));
    hasCount->setChecked(schedule.count.has_value());
    count->setEnabled(schedule.count.has_value());
    connect(hasCount, &QCheckBox::toggled, count, &QWidget::setEnabled);
    form->addRow(hasCount, count);
    problem = new QLabel(this);
    problem->setObjectName(QStringLiteral("problem"));
    problem->setWordWrap(true);
    problem->setStyleSheet(QStringLiteral("color: palette(highlight)"));
    problem->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Leads to the dialog's own accept, which can refuse to close; Cancel closes without a check.
    connect(buttons, &QDialogButtonBox::accepted, this, &ScheduleDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(problem);
    layout->addWidget(buttons);
    // Connected after the current rule was chosen, so that choice did not call ruleChanged; the
    // call below brings the fields in line once.
    connect(rule, &QComboBox::currentIndexChanged, this, [this] { ruleChanged(); });
    ruleChanged();
}

// Enables only the fields the chosen rule uses: the month for yearly, the day for all but the
// closing day, the interval for all but yearly. A disabled field keeps its value, and schedule()
// still reads it, so switching the rule back and forth loses nothing.
void ScheduleDialog::ruleChanged() {
    const auto chosen = static_cast<ScheduleRule>(rule->currentData().toInt());
    month->setEnabled(chosen == ScheduleRule::Yearly);
    day->setEnabled(chosen != ScheduleRule::ClosingDay);
    interval->setEnabled(chosen != ScheduleRule::Yearly);
}

// Builds the schedule from the fields, or returns nothing and puts the reason in *why. The pointer
// must not be null, and *why is left alone on success. The checks run in order, so the user sees
// one problem at a time.
std::optional<Schedule> ScheduleDialog::schedule(QString* why) const {
    // Starting from the original keeps what has no field in the dialog, such as the paused state
    // and the date last filed.
    Schedule edited = original_;
    edited.details = details->text().toStdString();
    const AmountCheck checked = checkAmount(amount->text().toStdString(), localizer_);
    if (!checked) {
        *why =
            Recurring::tr("The amount is refused: %1").arg(QString::fromStdString(checked.problem));
        return std::nullopt;
    }
    edited.amount = static_cast<float>(*checked.value);
    edited.category = category->currentIndex();
    edited.payway = payway->currentIndex();
    edited.rule = static_cast<ScheduleRule>(rule->currentData().toInt());
    edited.day = day->value();
    edited.month = month->value();
    edited.interval = interval->value();
    edited.first = civil(first->date());
    edited.last = hasLast->isChecked() ? std::optional(civil(last->date())) : std::nullopt;
    edited.count = hasCount->isChecked() ? std::optional(count->value()) : std::nullopt;
    // Checked against a leap year, so February 29 passes while April 31 is refused. A monthly day
    // 31 is not refused, because shorter months file on their last day.
    if (edited.rule == ScheduleRule::Yearly && edited.day > daysInMonth(2000, edited.month)) {
        *why = Recurring::tr("%1 has no day %2.")
                   .arg(QLocale().monthName(edited.month))
                   .arg(edited.day);
        return std::nullopt;
    }
    // The same day for both is allowed and leaves a range of one day.
    if (edited.last && dateBefore(*edited.last, edited.first)) {
        *why = Recurring::tr("The last date is before the first.");
        return std::nullopt;
    }
    // A changed rule or start files from the new first date on; what was filed stays filed.
    if (std::string problemText = scheduleProblem(edited); !problemText.empty()) {
        *why = QString::fromStdString(problemText);
        return std::nullopt;
    }
    return edited;
}

// Runs the checks for their verdict only and drops the result; the page calls schedule() again
// once the dialog is accepted. On a problem the dialog stays open with all entries kept and shows
// the reason.
void ScheduleDialog::accept() {
    QString why;
    if (!schedule(&why)) {
        problem->setText(why);
        problem->show();
        return;
    }
    QDialog::accept();
}

// --- The page -------------------------------------------------------------------------------

RecurringPage::RecurringPage(KController& controller, UserDefaults& defaults,
                             AlertPresenter& alerts, RecurringFiling* filing, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      defaults_(defaults),
      alerts_(alerts),
      filing_(filing) {
    table_ = new QTableWidget(0, ColumnCount, this);
    table_->setObjectName(QStringLiteral("RecurringTable"));
    table_->setHorizontalHeaderLabels({Recurring::tr("Details"), Recurring::tr("Repeats"),
                                       Recurring::tr("Next"), Recurring::tr("Category"),
                                       Recurring::tr("Amount"), Recurring::tr("Payment Method"),
                                       Recurring::tr("State")});
    // Whole rows and one at a time: currentIndex relies on this when it takes the first selected
    // row as the selection.
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->setWordWrap(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { editSchedule(); });
    problems_ = new QLabel(this);
    problems_->setObjectName(QStringLiteral("RecurringProblems"));
    problems_->setWordWrap(true);
    problems_->hide();

    auto* add = new QPushButton(Recurring::tr("&Add…"), this);
    add->setObjectName(QStringLiteral("AddSchedule"));
    edit_ = new QPushButton(Recurring::tr("&Edit…"), this);
    edit_->setObjectName(QStringLiteral("EditSchedule"));
    delete_ = new QPushButton(Recurring::tr("&Delete"), this);
    delete_->setObjectName(QStringLiteral("DeleteSchedule"));
    pause_ = new QPushButton(Recurring::tr("&Pause"), this);
    pause_->setObjectName(QStringLiteral("PauseSchedule"));
    auto* fileNowButton = new QPushButton(Recurring::tr("&File Now"), this);
    fileNowButton->setObjectName(QStringLiteral("FileNow"));
    fileNowButton->setToolTip(Recurring::tr("Files every record due up to today"));
    connect(add, &QPushButton::clicked, this, &RecurringPage::addSchedule);
    connect(edit_, &QPushButton::clicked, this, &RecurringPage::editSchedule);
    connect(delete_, &QPushButton::clicked, this, &RecurringPage::deleteSchedule);
    connect(pause_, &QPushButton::clicked, this, &RecurringPage::togglePause);
    connect(fileNowButton, &QPushButton::clicked, this, &RecurringPage::fileNow);
    // The filing may be null. With one, the table also follows filings started by the timer and
    // records taken out by Undo; without one, File Now only reads the list again.
    if (filing_) {
        connect(filing_, &RecurringFiling::schedulesChanged, this, &RecurringPage::reload);
    }

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {add, edit_, delete_, pause_}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(fileNowButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(problems_);
    layout->addLayout(buttons);
    reload();
}

// The schedules or the category and payment method names may have changed while the page was
// hidden, so every showing reads them again.
void RecurringPage::showEvent(QShowEvent* event) {
    reload();
    QWidget::showEvent(event);
}

// Reads the schedules from the book and rebuilds every row, keeping the selected row number where
// it still exists. Read errors and problems reported with the list appear in the label under the
// table, which is hidden when there are none.
void RecurringPage::reload() {
    const auto selected = currentIndex();
    // Emptied first, so that a failed read or a controller that is not running leaves an empty
    // table instead of old entries that could still be edited.
    list_ = {};
    QStringList problems;
    if (controller_.running()) {
        auto read = controller_.book().readSchedules();
        if (read) {
            list_ = std::move(*read);
        } else {
            problems.append(QString::fromStdString(read.error().describe()));
        }
    }
    for (const std::string& problem : list_.problems) {
        problems.append(QString::fromStdString(problem));
    }
    problems_->setText(problems.join(QLatin1Char('\n')));
    problems_->setVisible(!problems.isEmpty());

    const std::vector<std::string>& categories = controller_.categoryList();
    const std::vector<std::string>& payways = controller_.paywayList();
    const int closingDay = scheduleClosingDay(defaults_);
    // The rows must exist before setItem fills them. Shrinking the table can change the selection
    // and so call updateButtons while list_ already holds the new schedules.
    table_->setRowCount(static_cast<int>(list_.schedules.size()));
    for (std::size_t i = 0; i < list_.schedules.size(); ++i) {
        const Schedule& schedule = list_.schedules[i];
        // No next date means that nothing more will be filed: the cell shows a dash and the state
        // becomes "Ended", unless the schedule is paused.
        const auto next = nextDate(schedule, closingDay);
        QString nextText = next ? dateText(*next) : QStringLiteral("—");
        QString nextTip;
        // A next day smaller than the wanted one shows that the month was too short: day 31 in
        // April gives 30, marked as month end. The closing-day rule is left out because it does
        // not go by schedule.day.
        if (next && schedule.rule != ScheduleRule::ClosingDay && next->day < schedule.day) {
            nextText = Recurring::tr("%1 (month end)").arg(nextText);
            nextTip =
                Recurring::tr("This month has no day %1: the record is filed on its last day.")
                    .arg(schedule.day);
        }
        QString state;
        // The first match wins: a paused schedule reads "Paused" even if it has also ended or its
        // category is gone. "Held" appears only for one that would otherwise still file.
        if (schedule.paused) {
            state = Recurring::tr("Paused");
        } else if (!next) {
            state = Recurring::tr("Ended");
        } else if (schedule.category < 0 ||
                   static_cast<std::size_t>(schedule.category) >= categories.size()) {
            state = Recurring::tr("Held: category %1 no longer exists").arg(schedule.category);
        } else if (schedule.payway < 0 ||
                   static_cast<std::size_t>(schedule.payway) >= payways.size()) {
            state = Recurring::tr("Held: payment method %1 no longer exists").arg(schedule.payway);
        } else {
            state = Recurring::tr("Active");
        }
        // One text per column, in the order of Column. The amount has no decimals when it is whole
        // and two otherwise, so 12 stays "12" and 12.5 becomes "12.50" in an English locale.
        const QString cells[ColumnCount] = {
            QString::fromStdString(schedule.details),
            ruleText(schedule),
            nextText,
            nameAt(categories, schedule.category),
            QLocale().toString(
                static_cast<double>(schedule.amount), 'f',
                schedule.amount == static_cast<float>(static_cast<long long>(schedule.amount)) ? 0
                                                                                               : 2),
            nameAt(payways, schedule.payway),
            state};
        for (int column = 0; column < ColumnCount; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column == AmountColumn) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // The tip gives the last filing date, below the month-end explanation if there is one.
            // A schedule without a next date gets no tip.
            if (column == NextColumn && next) {
                const QString filed = Recurring::tr("Last filed: %1")
                                          .arg(schedule.lastFiled ? dateText(*schedule.lastFiled)
                                                                  : Recurring::tr("never"));
                item->setToolTip(nextTip.isEmpty() ? filed : nextTip + QLatin1Char('\n') + filed);
            }
            // The table takes ownership of the item and deletes the one that was in the cell.
            table_->setItem(static_cast<int>(i), column, item);
        }
    }
    table_->resizeColumnsToContents();
    // Goes by position, not identity: after a deletion the schedule that moved up into the row is
    // selected, and when the last row was deleted nothing is.
    if (selected && *selected < list_.schedules.size()) {
        table_->selectRow(static_cast<int>(*selected));
    }
    // Needed even when the selection did not change, since the same row may now be paused or
    // resumed and the button text must follow.
    updateButtons();
}

// The row number serves as the index into list_.schedules. That holds because reload fills the
// rows in list order and the table is not sorted; turning sorting on would break it.
std::optional<std::size_t> RecurringPage::currentIndex() const {
    const auto rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(rows.front().row());
}

void RecurringPage::updateButtons() {
    const auto index = currentIndex();
    edit_->setEnabled(index.has_value());
    delete_->setEnabled(index.has_value());
    pause_->setEnabled(index.has_value());
    // The bounds check matters because a selection change can arrive during reload, when the table
    // may still have more rows than list_ has schedules.
    pause_->setText(index && *index < list_.schedules.size() && list_.schedules[*index].paused
                        ? Recurring::tr("&Resume")
                        : Recurring::tr("&Pause"));
}

void RecurringPage::showProblem(const QString& title, const QString& message) {
    Alert alert;
    alert.icon = QMessageBox::Warning;
    alert.title = title;
    alert.message = message;
    alert.defaultButton = Recurring::tr("OK");
    alerts_.beginSheet(window(), alert, [](int) {});
}

// Replaces the whole stored list. Both outcomes end in reload: on failure this brings back what is
// stored and drops the change, on success it shows the new list. The result tells the caller
// whether the rows match its change.
bool RecurringPage::store(ScheduleList list) {
    if (Status written = controller_.book().writeSchedules(list); !written) {
        showProblem(Recurring::tr("The recurring records could not be stored"),
                    QString::fromStdString(written.error().describe()));
        reload();
        return false;
    }
    reload();
    return true;
}

// Opens the dialog for a new schedule (no index) or for the one at the index. open() returns at
// once, so the storing happens in the accepted handler and callers must not expect a result on
// return.
void RecurringPage::runDialog(const Schedule& schedule, std::optional<std::size_t> index) {
    dialog_ = new ScheduleDialog(schedule, controller_.categoryList(), controller_.paywayList(),
                                 controller_.localizer(), this);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog_, &QDialog::accepted, this, [this, index] {
        QString why;
        const auto edited = dialog_->schedule(&why);
        if (!edited) {
            return;
        }
        // The list as stored now, so that a filing meanwhile is not undone.
        reload();
        ScheduleList list = list_;
        // An index past the end of the list just read is treated like a new schedule and appended.
        if (index && *index < list.schedules.size()) {
            list.schedules[*index] = *edited;
        } else {
            list.schedules.push_back(*edited);
        }
        // store has reloaded by now, so list_ includes the addition: with five schedules the new
        // one is in row 4. After a failure the selection is left as reload set it.
        if (store(std::move(list))) {
            table_->selectRow(index ? static_cast<int>(*index)
                                    : static_cast<int>(list_.schedules.size()) - 1);
        }
    });
    // The dialog deletes itself on closing; clearing the pointer keeps it from referring to a
    // deleted object.
    connect(dialog_, &QObject::destroyed, this, [this] { dialog_ = nullptr; });
    dialog_->open();
}

// Day and month are preset from today, so that each rule starts from a fitting date: on March 15
// monthly offers day 15 and yearly March 15. Nothing is stored until the dialog is accepted.
void RecurringPage::addSchedule() {
    Schedule schedule;
    schedule.first = controller_.today();
    schedule.day = schedule.first.day;
    schedule.month = schedule.first.month;
    runDialog(schedule, std::nullopt);
}

// Copies the record's date, category, details, amount and payment method into a new schedule. With
// a record of May 5 and the monthly rule, the first filing is due on June 5.
void RecurringPage::addScheduleFrom(const PaymentData& record) {
    Schedule schedule;
    schedule.first = CivilDate{record.year(), record.month(), record.date()};
    schedule.day = record.date();
    schedule.month = record.month();
    schedule.category = record.category();
    schedule.details = record.details();
    schedule.amount = record.amount();
    schedule.payway = record.payway();
    // The record itself is this date's: the schedule files from the next one on.
    schedule.lastFiled = schedule.first;
    runDialog(schedule, std::nullopt);
}

void makeRecurring(KController& controller, const PaymentData& record) {
    controller.showPrefWindow();
    // The cast gives null when another kind of preferences window is in use, such as the
    // placeholder; then the window is shown and nothing more happens.
    auto* prefs = dynamic_cast<PrefWinController*>(controller.prefWindow());
    if (!prefs) {
        return;
    }
    // The page is found by its type and object name, so renaming the object where the page is
    // created would quietly end this function here.
    auto* page = prefs->window().findChild<RecurringPage*>(QStringLiteral("Recurring"));
    auto* tabs = prefs->window().findChild<QTabWidget*>();
    if (!page || !tabs) {
        return;
    }
    // The tab is switched first, so that the dialog opens over its own page; a page that was
    // hidden also reloads as it appears.
    tabs->setCurrentWidget(page);
    page->addScheduleFrom(record);
}

// Serves both the button and a double click on a row. Without a selection it does nothing.
void RecurringPage::editSchedule() {
    if (const auto index = currentIndex(); index && *index < list_.schedules.size()) {
        runDialog(list_.schedules[*index], index);
    }
}

void RecurringPage::deleteSchedule() {
    const auto index = currentIndex();
    if (!index || *index >= list_.schedules.size()) {
        return;
    }
    // The change is made on a copy, so list_ still matches the table if writing fails.
    ScheduleList list = list_;
    list.schedules.erase(list.schedules.begin() + static_cast<std::ptrdiff_t>(*index));
    store(std::move(list));
}

void RecurringPage::togglePause() {
    const auto index = currentIndex();
    if (!index || *index >= list_.schedules.size()) {
        return;
    }
    ScheduleList list = list_;
    list.schedules[*index].paused = !list.schedules[*index].paused;
    // The reload inside store also switches the button between Pause and Resume.
    store(std::move(list));
}

void RecurringPage::fileNow() {
    if (filing_) {
        filing_->fileNow(window());
    }
    // The filing sends its signal only when something was filed, so this covers the other cases,
    // such as nothing being due.
    reload();
}

}  // namespace ledgora::ui
