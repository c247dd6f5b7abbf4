// ledgora_chart_bench: the chart window of the real app, shown on the offscreen platform:
// drawing each of its charts, and switching month with every month already in the cache.
// Three years of synthetic records (300 a month) under a list of ten categories are loaded
// before anything is timed.
#include "AppSession.h"
#include "SyntheticData.h"
#include "TemporaryFolder.h"

#include "app/KController.h"
#include "model/CivilDate.h"
#include "store/Config.h"
#include "store/DataFolder.h"
#include "store/UserDefaults.h"
#include "ui/app/LedgoraApp.h"
#include "ui/app/Translations.h"
#include "ui/chart/GraphWinController.h"
#include "ui/support/AlertPresenter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace ledgora::bench {

namespace {

constexpr int kYear = 2005;
constexpr BookShape kChartBook{kYear - 2, 3, 300};

// The app started on the synthetic book with the chart window shown and every month of the
// book in the controller's cache.
class ChartWindowSession {
public:
    explicit ChartWindowSession(const std::string& dataFolder) {
        app_ = startAppOn(
            dataFolder, clock_, alerts_,
            [](UserDefaults& defaults) {
                setSetting(defaults, Setting::BarChartNumberOfChart, PlistValue(24));
            },
            problem_);
        if (!app_) {
            return;
        }
        KController& controller = app_->controller();
        if (!controller.readAllData().empty()) {
            problem_ = "a month could not be read";
            return;
        }
        controller.showGraphWindow();
        chart_ = dynamic_cast<ui::GraphWinController*>(controller.graphWindow());
        if (!chart_) {
            problem_ = "no chart window";
            return;
        }
        QMainWindow& window = chart_->window();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowExposed(&window)) {
            problem_ = "the chart window was not shown";
            return;
        }
        // Every category is drawn: the records' categories 0..8 are all expenses here.
        chart_->setAllChecks(true);
        chart_->setTargetYear(kYear, 6);
        settle();
    }

    ~ChartWindowSession() { app_.reset(); }
    ChartWindowSession(const ChartWindowSession&) = delete;
    ChartWindowSession& operator=(const ChartWindowSession&) = delete;

    const std::string& problem() const { return problem_; }
    ui::GraphWinController& chart() { return *chart_; }
    int alerts() const { return alerts_.count(); }
    void settle() { QCoreApplication::processEvents(); }

private:
    FixedClock clock_{CivilDate{kYear, 6, 1}};
    CountingAlerts alerts_;
    std::unique_ptr<ui::LedgoraApp> app_;
    ui::GraphWinController* chart_ = nullptr;
    std::string problem_;
};

// One frame of the chart after the selection moved between two categories: laid out afresh,
// as after any change of data, checks, selection or size, and painted on the widget, nothing
// of the last frame reused.
void BM_ChartDraw(benchmark::State& state, ChartWindowSession& session, int kind) {
    ui::GraphWinController& chart = session.chart();
    chart.changeGraph(kind);
    session.settle();
    ui::LGRGraphView* view = chart.currentGraphView();
    bool second = false;
    for (auto _ : state) {
        view->setSelectedNumber(second ? 2 : 3);
        view->repaint();
        second = !second;
    }
    state.counters["categories"] = static_cast<double>(view->input().categoryCount());
    state.counters["months"] = static_cast<double>(view->input().months.size());
    if (session.alerts() > 0) {
        state.SkipWithError("an alert was shown");
    }
}

// June and July in turn (or June of two years, `years`), the chart repainted after each: the
// month's list, the table, the chart's data filled from the cache, its layout and its
// painting, and whatever else the event loop paints next.
void BM_ChartSwitchMonth(benchmark::State& state, ChartWindowSession& session, int kind,
                         bool years) {
    ui::GraphWinController& chart = session.chart();
    chart.changeGraph(kind);
    chart.setTargetYear(kYear, 6);
    session.settle();
    bool second = false;
    PaintCounter counter;
    chart.currentGraphView()->installEventFilter(&counter);
    long forced = 0;
    for (auto _ : state) {
        if (years) {
            chart.setTargetYear(second ? kYear : kYear - 1, 6);
        } else {
            chart.setTargetYear(kYear, second ? 6 : 7);
        }
        // The event loop's next turn paints what changed; a chart it left alone is painted.
        const long before = counter.paints();
        QCoreApplication::processEvents();
        if (counter.paints() == before) {
            ++forced;
            chart.currentGraphView()->repaint();
        }
        second = !second;
    }
    chart.currentGraphView()->removeEventFilter(&counter);
    state.counters["paints"] = benchmark::Counter(static_cast<double>(counter.paints()),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["forced"] =
        benchmark::Counter(static_cast<double>(forced), benchmark::Counter::kAvgIterations);
    if (session.alerts() > 0) {
        state.SkipWithError("an alert was shown");
    }
}

void registerBenchmarks(ChartWindowSession& session) {
    const auto add = [](const std::string& name, auto function) {
        benchmark::RegisterBenchmark(name.c_str(), function)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    const char* names[] = {"Pie", "Bars24", "Lines"};
    for (int kind = 0; kind < 3; ++kind) {
        add(std::string("BM_ChartDraw") + names[kind],
            [&session, kind](benchmark::State& state) { BM_ChartDraw(state, session, kind); });
    }
    for (int kind = 0; kind < 3; ++kind) {
        add(std::string("BM_ChartSwitchMonth") + names[kind],
            [&session, kind](benchmark::State& state) {
                BM_ChartSwitchMonth(state, session, kind, false);
            });
    }
    // Into another year the lines are new.
    add("BM_ChartSwitchYearLines",
        [&session](benchmark::State& state) { BM_ChartSwitchMonth(state, session, 2, true); });
}

// Ten categories: the generator's nine, all spent on here, and the income last.
Status useTenCategories(const std::string& folder) {
    const SettingsDictionary settings(folder, Language::English);
    PlistArray names;
    for (const std::string& name : settings.stringListForKey(kCategoryListKey)) {
        names.emplace_back(name);
    }
    names.emplace_back(std::string("Savings"));
    if (Status written =
            settings.setPreferenceDataListForKey(PlistValue(names), std::string(kCategoryListKey));
        !written) {
        return written;
    }
    return settings.setPreferenceDataListForKey(
        PlistValue(SettingsDictionary::initialColorList(names.size())), std::string(kColorListKey));
}

}  // namespace

}  // namespace ledgora::bench

int main(int argc, char** argv) {
    using namespace ledgora::bench;
    const BenchBook book("ledgora_chart_bench", kChartBook);
    if (!book.ready()) {
        return 1;
    }
    if (const ledgora::Status written = useTenCategories(book.dataFolder()); !written) {
        std::fprintf(stderr, "ledgora_chart_bench: %s\n", written.error().describe().c_str());
        return 1;
    }
    return runWindowBenchmarks<ChartWindowSession>(argc, argv, "ledgora_chart_bench", book,
                                                   registerBenchmarks);
}
