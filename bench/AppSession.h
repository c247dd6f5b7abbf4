// What the benchmarks of the desktop app's windows share: the real app started on a book, with
// alerts counted instead of shown, and a count of the paint events a widget receives.
#pragma once

#include "SyntheticData.h"
#include "TemporaryFolder.h"

#include "ui/app/LedgoraApp.h"
#include "ui/support/AlertPresenter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QObject>

#include <cstdio>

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

// A private home and a generated book of `shape` for the window benchmarks of `program`,
// removed when it goes. Not ready (with the reason printed) when either could not be made.
class BenchBook {
public:
    BenchBook(const char* program, const BookShape& shape);
    bool ready() const { return ready_; }
    const std::string& dataFolder() const { return data_.path(); }

private:
    TemporaryFolder home_;
    TemporaryFolder data_;
    bool ready_ = false;
};

// The rest of a window benchmark's main(): the application object, Google Benchmark's
// arguments, a `Session` started on the book (its `problem()` empty when it runs), the
// benchmarks `registerAll` adds, run. The exit status.
template <class Session>
int runWindowBenchmarks(int argc, char** argv, const char* program, const BenchBook& book,
                        void (*registerAll)(Session&)) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    int status = 0;
    {
        Session session(book.dataFolder());
        if (!session.problem().empty()) {
            std::fprintf(stderr, "%s: %s\n", program, session.problem().c_str());
            status = 1;
        } else {
            registerAll(session);
            benchmark::RunSpecifiedBenchmarks();
        }
    }
    benchmark::Shutdown();
    return status;
}

}  // namespace ledgora::bench
