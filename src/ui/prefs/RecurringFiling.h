#pragma once

#include "app/Schedule.h"
#include "model/CivilDate.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

namespace ledgora {
class KController;
class UserDefaults;
}  // namespace ledgora

namespace ledgora::ui {

class AlertPresenter;

// "Rent, Salary (2)": the schedules of a filing, each with how often when more than once.
QString filedNamesText(const ScheduleFiling& filing);

// Files the recurring records due, at start and whenever the day changes while the app runs,
// and tells the user what was filed, with Undo: the filed records are taken out again in one
// journaled step (Book::unfileSchedules), and the schedules keep their dates, so that Undo does
// not bring them back at the next start.
class RecurringFiling final : public QObject {
    Q_OBJECT
public:
    RecurringFiling(KController& controller, UserDefaults& defaults, AlertPresenter& alerts);
    ~RecurringFiling() override;
    // The app's filing while it lives (the Recurring page's File Now goes through it).
    static RecurringFiling* current();

    // Files what is due today and tells the user (on `window`, or the app without one).
    void fileNow(QWidget* window = nullptr);
    // Files again when the day has changed since the last filing (a timer asks every minute).
    void checkDay();
    // Takes the records of `filing` out again; the problems are shown.
    void undo(const ScheduleFiling& filing, QWidget* window = nullptr);

signals:
    // Records were filed or taken out again: the Recurring page shows the new dates.
    void schedulesChanged();

private:
    void announce(const ScheduleFiling& filing, QWidget* window);

    KController& controller_;
    UserDefaults& defaults_;
    AlertPresenter& alerts_;
    CivilDate lastDay_{0, 0, 0};
    QTimer timer_;
};

}  // namespace ledgora::ui
