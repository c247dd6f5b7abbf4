#pragma once

#include "app/Schedule.h"
#include "calc/Localizer.h"

#include <QDialog>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace ledgora {
class KController;
class UserDefaults;
}  // namespace ledgora

namespace ledgora::ui {

class AlertPresenter;
class RecurringFiling;

// One schedule edited: its template record, its rule, its first date and its end.
class ScheduleDialog final : public QDialog {
    Q_OBJECT
public:
    ScheduleDialog(const Schedule& schedule, const std::vector<std::string>& categories,
                   const std::vector<std::string>& payways, const Localizer& localizer,
                   QWidget* parent);

    // The schedule as edited, or the reason it cannot be stored (shown in the dialog).
    std::optional<Schedule> schedule(QString* why) const;
    void accept() override;

    QLineEdit* details = nullptr;
    QLineEdit* amount = nullptr;
    QComboBox* category = nullptr;
    QComboBox* payway = nullptr;
    QComboBox* rule = nullptr;
    QSpinBox* day = nullptr;
    QSpinBox* month = nullptr;
    QSpinBox* interval = nullptr;
    QDateEdit* first = nullptr;
    QCheckBox* hasLast = nullptr;
    QDateEdit* last = nullptr;
    QCheckBox* hasCount = nullptr;
    QSpinBox* count = nullptr;
    QLabel* problem = nullptr;

private:
    void ruleChanged();
    const Localizer& localizer_;
    Schedule original_;
};

// Preferences ▸ Recurring: the schedules of the book in a table (what each files, its rule,
// its next date, and whether it is paused or held), with Add, Edit, Delete, Pause and File Now.
// A change is stored in the settings dictionary at once.
class RecurringPage final : public QWidget {
    Q_OBJECT
public:
    RecurringPage(KController& controller, UserDefaults& defaults, AlertPresenter& alerts,
                  RecurringFiling* filing, QWidget* parent);

    // Reads the schedules again from the book.
    void reload();
    QTableWidget& table() { return *table_; }
    const ScheduleList& schedules() const { return list_; }

    void addSchedule();
    // Opens the dialog on a new schedule made from `record`: monthly on its day, from its date.
    void addScheduleFrom(const PaymentData& record);
    void editSchedule();
    void deleteSchedule();
    void togglePause();
    void fileNow();
    // Stores `list` and shows it; false (with an alert) when it could not be written.
    bool store(ScheduleList list);

    // Whether an edit dialog is open (tests answer it).
    ScheduleDialog* openDialog() const { return dialog_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::optional<std::size_t> currentIndex() const;
    void runDialog(const Schedule& schedule, std::optional<std::size_t> index);
    void updateButtons();
    void showProblem(const QString& title, const QString& message);

    KController& controller_;
    UserDefaults& defaults_;
    AlertPresenter& alerts_;
    RecurringFiling* filing_;
    ScheduleList list_;
    QTableWidget* table_ = nullptr;
    QLabel* problems_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* pause_ = nullptr;
    ScheduleDialog* dialog_ = nullptr;
};

// The list window's "Make Recurring…": Preferences ▸ Recurring, with the dialog on a new
// schedule made from `record`.
void makeRecurring(KController& controller, const PaymentData& record);

// The rule in the user's words: "Monthly on day 31", "Every 3 months on the closing day".
QString ruleText(const Schedule& schedule);

}  // namespace ledgora::ui
