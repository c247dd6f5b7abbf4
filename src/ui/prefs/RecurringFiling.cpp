/*
 * Asks the book to file what is due, reports the outcome in message sheets and can take the filed
 * records out again. A one-minute timer calls checkDay, which hands over to fileNow once today
 * differs from the day of the last filing; fileNow can also be called directly. The result then
 * goes to announce, whose Undo button leads to undo. Listeners learn of changed records through
 * schedulesChanged.
 */
#include "ui/prefs/RecurringFiling.h"

#include "app/KController.h"
#include "ui/support/AlertPresenter.h"
#include "ui/support/Texts.h"

#include <QStringList>

namespace ledgora::ui {

namespace {

constexpr int kDayCheckMs = 60 * 1000;
// Not an owner: the constructor sets it to the newest instance and that instance's destructor
// clears it, so current() may return null.
RecurringFiling* currentFiling = nullptr;

QString lines(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) {
        list.append(QString::fromStdString(text));
    }
    return list.join(QLatin1Char('\n'));
}

}  // namespace

// An empty name gets a placeholder, so three filings without details read "(no details) (3)".
QString filedNamesText(const ScheduleFiling& filing) {
    QStringList names;
    for (const auto& [name, times] : filedNames(filing)) {
        QString text =
            name.empty() ? texts::Recurring::tr("(no details)") : QString::fromStdString(name);
        if (times > 1) {
            text = texts::Recurring::tr("%1 (%2)").arg(text).arg(times);
        }
        names.append(text);
    }
    return names.join(texts::Recurring::tr(", "));
}

RecurringFiling::RecurringFiling(KController& controller, UserDefaults& defaults,
                                 AlertPresenter& alerts)
    : controller_(controller), defaults_(defaults), alerts_(alerts) {
    timer_.setInterval(kDayCheckMs);
    connect(&timer_, &QTimer::timeout, this, [this] { checkDay(); });
    timer_.start();
    currentFiling = this;
}

RecurringFiling::~RecurringFiling() {
    // A later instance may have taken the pointer over; then it must stay.
    if (currentFiling == this) {
        currentFiling = nullptr;
    }
}

RecurringFiling* RecurringFiling::current() {
    return currentFiling;
}

void RecurringFiling::fileNow(QWidget* window) {
    if (!controller_.running()) {
        return;
    }
    // Noted before filing, so a filing that fails is not repeated by the timer every minute. It is
    // tried again when the day changes or fileNow is called directly.
    lastDay_ = controller_.today();
    const ScheduleFiling filing =
        controller_.book().fileDueSchedules(lastDay_, scheduleClosingDay(defaults_));
    announce(filing, window);
    if (!filing.filed.empty()) {
        emit schedulesChanged();
    }
}

void RecurringFiling::checkDay() {
    if (controller_.running() && !(controller_.today() == lastDay_)) {
        fileNow();
    }
}

void RecurringFiling::announce(const ScheduleFiling& filing, QWidget* window) {
    // Problems, held schedules and errors are gathered into one warning. A filing that succeeded
    // in part therefore shows two sheets: this warning, then the one with Undo.
    std::vector<std::string> problems = filing.problems;
    for (const std::string& held : filing.held) {
        problems.push_back(texts::Recurring::tr("Held, not filed: %1")
                               .arg(QString::fromStdString(held))
                               .toStdString());
    }
    for (const Error& error : filing.errors) {
        problems.push_back(error.describe());
    }
    if (!problems.empty()) {
        Alert alert;
        alert.icon = QMessageBox::Warning;
        alert.title = texts::Recurring::tr("Some recurring records were not filed");
        alert.message = lines(problems);
        alert.defaultButton = texts::Recurring::tr("OK");
        alerts_.beginSheet(window, alert, [](int) {});
    }
    if (filing.filed.empty()) {
        return;
    }
    Alert alert;
    alert.icon = QMessageBox::Information;
    const int count = static_cast<int>(filing.filed.size());
    alert.title = texts::Recurring::tr("%n recurring record(s) filed", "", count);
    alert.message = texts::Recurring::tr("%n recurring record(s) filed: %1", "", count)
                        .arg(filedNamesText(filing));
    alert.defaultButton = texts::Recurring::tr("OK");
    alert.alternateButton = texts::Recurring::tr("Undo");
    // The handler keeps its own copy of the filing, because the answer can come after announce has
    // returned and the caller's object is gone.
    alerts_.beginSheet(window, alert, [this, filing, window](int answer) {
        if (answer == kAlertAlternateReturn) {
            undo(filing, window);
        }
    });
}

void RecurringFiling::undo(const ScheduleFiling& filing, QWidget* window) {
    const Errors errors = controller_.book().unfileSchedules(filing);
    // Sent even when there are errors, since some of the records may have been taken out.
    emit schedulesChanged();
    if (errors.empty()) {
        return;
    }
    std::vector<std::string> problems;
    for (const Error& error : errors) {
        problems.push_back(error.describe());
    }
    Alert alert;
    alert.icon = QMessageBox::Warning;
    alert.title = texts::Recurring::tr("The recurring records could not all be taken out");
    alert.message = lines(problems);
    alert.defaultButton = texts::Recurring::tr("OK");
    alerts_.beginSheet(window, alert, [](int) {});
}

}  // namespace ledgora::ui
