// What the benchmarks of the desktop app's windows share: the real app started on a book, with
// alerts counted instead of shown, and a count of the paint events a widget receives.
#pragma once

#include "ui/app/LedgoraApp.h"
#include "ui/support/AlertPresenter.h"

#include <QEvent>
#include <QObject>

#include <functional>
#include <memory>
#include <string>

namespace ledgora {
class Clock;
class UserDefaults;
}  // namespace ledgora

namespace ledgora::bench {

// Any alert means the run went wrong (a month that could not be read, say): it is counted and
// printed, never left waiting.
class CountingAlerts final : public ui::AlertPresenter {
public:
    int count() const { return count_; }

protected:
    void present(QWidget*, const ui::Alert& alert, std::function<void(int)> didEnd) override;

private:
    int count_ = 0;
};

// Counts the paint events a widget receives, to show that every timed step painted it.
class PaintCounter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints_;
        }
        return QObject::eventFilter(watched, event);
    }
    long paints() const { return paints_; }

private:
    long paints_ = 0;
};

// The app in English started on `dataFolder` with the user's defaults as a returning user has
// them (no first-run preferences window), changed by `adjust` first. Null, with `problem` set,
// when the defaults cannot be read or the app did not start.
std::unique_ptr<ui::LedgoraApp> startAppOn(const std::string& dataFolder, const Clock& clock,
                                           CountingAlerts& alerts,
                                           const std::function<void(UserDefaults&)>& adjust,
                                           std::string& problem);

}  // namespace ledgora::bench
