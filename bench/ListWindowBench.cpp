// ledgora_list_bench: the list window of the real app, shown on the offscreen platform, as a
// user switches months, opens the whole year and types into the details filter. One year of
// synthetic records (300 a month) is loaded before anything is timed.
#include "AppSession.h"
#include "SyntheticData.h"
#include "TemporaryFolder.h"

#include "app/KController.h"
#include "model/CivilDate.h"
#include "store/Config.h"
#include "store/UserDefaults.h"
#include "ui/app/LedgoraApp.h"
#include "ui/app/Translations.h"
#include "ui/list/ListWinController.h"
#include "ui/support/AlertPresenter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QTableView>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>

namespace ledgora::bench {

namespace {

constexpr int kYear = 2005;
constexpr BookShape kListBook{kYear, 1, 300};

// The app started on the synthetic book with the list window shown, every month of the year
// and the year list already in the controller's cache.
class ListWindowSession {
public:
    explicit ListWindowSession(const std::string& dataFolder) {
        app_ = startAppOn(dataFolder, clock_, alerts_, {}, problem_);
        if (!app_) {
            return;
        }
        KController& controller = app_->controller();
        controller.showListWindow();
        list_ = dynamic_cast<ui::ListWinController*>(controller.listWindow());
        if (!list_) {
            problem_ = "no list window";
            return;
        }
        QMainWindow& window = list_->window();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowExposed(&window)) {
            problem_ = "the list window was not shown";
            return;
        }
        table_ = window.findChild<QTableView*>(QStringLiteral("listTable"));
        details_ = window.findChild<QLineEdit*>(QStringLiteral("detailsSearchTF"));
        if (!table_ || !details_) {
            problem_ = "the list window lacks its table or details field";
            return;
        }
        table_->viewport()->installEventFilter(&paints_);
        // The first visit of every month and of the year, as a user's first look would load
        // them.
        for (int month = 0; month <= 12; ++month) {
            list_->showListOfYear(kYear, month);
            settle();
        }
        if (alerts_.count() > 0) {
            problem_ = "alerts were shown while loading";
        }
    }

    ~ListWindowSession() { app_.reset(); }
    ListWindowSession(const ListWindowSession&) = delete;
    ListWindowSession& operator=(const ListWindowSession&) = delete;

    // Empty once the window is ready to be timed.
    const std::string& problem() const { return problem_; }
    ui::ListWinController& list() { return *list_; }
    QLineEdit& detailsField() { return *details_; }
    long paints() const { return paints_.paints(); }
    int alerts() const { return alerts_.count(); }
    int rows() const { return table_->model()->rowCount(); }

    // What follows a change on screen, as the event loop would do it next: the events the
    // change posted run (the view's deferred layout, the window's update request, which paints
    // the table and whatever else changed into the window's backing store). Should they not
    // have painted the table, it is painted at once, so that every step ends on screen.
    void showTable() {
        const long before = paints_.paints();
        QCoreApplication::processEvents();
        if (paints_.paints() == before) {
            ++forcedPaints_;
            table_->viewport()->repaint();
        }
    }
    long forcedPaints() const { return forcedPaints_; }

    // Everything pending done, outside the timed steps.
    void settle() { QCoreApplication::processEvents(); }

private:
    FixedClock clock_{CivilDate{kYear, 3, 1}};
    CountingAlerts alerts_;
    PaintCounter paints_;
    long forcedPaints_ = 0;
    std::unique_ptr<ui::LedgoraApp> app_;
    ui::ListWinController* list_ = nullptr;
    QTableView* table_ = nullptr;
    QLineEdit* details_ = nullptr;
    std::string problem_;
};

using SteadyClock = std::chrono::steady_clock;

double milliseconds(SteadyClock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Times `step(second)` and the table shown after it, once per iteration, `second` telling
// every other iteration; `untimed()` runs (and is shown) before each step with the clock
// stopped. Besides the whole time, the counters give the average split between the step
// itself (`step_ms`) and showing its result (`show_ms`), the table's paints in the timed part
// (`paints`, 1 when each step painted it once) and how many of them had to be forced
// (`forced`).
template <typename Step, typename Untimed>
void timeSteps(benchmark::State& state, ListWindowSession& session, Step step, Untimed untimed) {
    long paints = 0;
    const long forcedBefore = session.forcedPaints();
    SteadyClock::duration stepping{};
    SteadyClock::duration showing{};
    bool second = false;
    for (auto _ : state) {
        if constexpr (!std::is_same_v<Untimed, std::nullptr_t>) {
            state.PauseTiming();
            untimed();
            session.showTable();
            state.ResumeTiming();
        }
        const long paintsBefore = session.paints();
        const auto start = SteadyClock::now();
        step(second);
        const auto stepped = SteadyClock::now();
        session.showTable();
        showing += SteadyClock::now() - stepped;
        stepping += stepped - start;
        paints += session.paints() - paintsBefore;
        second = !second;
    }
    const auto perIteration = [](double total) {
        return benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    };
    state.counters["step_ms"] = perIteration(milliseconds(stepping));
    state.counters["show_ms"] = perIteration(milliseconds(showing));
    state.counters["paints"] = perIteration(static_cast<double>(paints));
    state.counters["forced"] =
        perIteration(static_cast<double>(session.forcedPaints() - forcedBefore));
    if (session.alerts() > 0) {
        state.SkipWithError("an alert was shown");
    }
}

// March and April in turn: every iteration switches month.
void BM_ListSwitchMonth(benchmark::State& state, ListWindowSession& session) {
    ui::ListWinController& list = session.list();
    list.showListOfYear(kYear, 4);
    session.settle();
    timeSteps(
        state, session, [&list](bool second) { list.showListOfYear(kYear, second ? 4 : 3); },
        nullptr);
    state.counters["rows"] = session.rows();
}

// From April into the whole year; the way back to April, shown too, is not timed.
void BM_ListSwitchToYear(benchmark::State& state, ListWindowSession& session) {
    ui::ListWinController& list = session.list();
    list.showListOfYear(kYear, 4);
    session.settle();
    timeSteps(
        state, session, [&list](bool) { list.showListOfYear(kYear, 0); },
        [&list] { list.showListOfYear(kYear, 4); });
    state.counters["rows"] = session.rows();
}

// One key stroke in the details field per iteration: the letter e, then Backspace, in the
// view of `month` (0: the year).
void BM_ListFilterKey(benchmark::State& state, ListWindowSession& session, int month) {
    QLineEdit& field = session.detailsField();
    session.list().showListOfYear(kYear, month);
    field.clear();
    field.setFocus();
    session.settle();
    const int allRows = session.rows();
    QTest::keyClick(&field, 'e');
    session.settle();
    const int filteredRows = session.rows();
    QTest::keyClick(&field, Qt::Key_Backspace);
    session.settle();
    timeSteps(
        state, session,
        [&field](bool second) {
            if (second) {
                QTest::keyClick(&field, Qt::Key_Backspace);
            } else {
                QTest::keyClick(&field, 'e');
            }
        },
        nullptr);
    field.clear();
    state.counters["rows"] = allRows;
    state.counters["filtered"] = filteredRows;
}

void registerBenchmarks(ListWindowSession& session) {
    const auto add = [](const char* name, auto function) {
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    add("BM_ListSwitchMonth",
        [&session](benchmark::State& state) { BM_ListSwitchMonth(state, session); });
    add("BM_ListSwitchToYear",
        [&session](benchmark::State& state) { BM_ListSwitchToYear(state, session); });
    add("BM_ListFilterKeyMonth",
        [&session](benchmark::State& state) { BM_ListFilterKey(state, session, 3); });
    add("BM_ListFilterKeyYear",
        [&session](benchmark::State& state) { BM_ListFilterKey(state, session, 0); });
}

}  // namespace

}  // namespace ledgora::bench

int main(int argc, char** argv) {
    using namespace ledgora::bench;
    const BenchBook book("ledgora_list_bench", kListBook);
    if (!book.ready()) {
        return 1;
    }
    return runWindowBenchmarks<ListWindowSession>(argc, argv, "ledgora_list_bench", book,
                                                  registerBenchmarks);
}
