// ledgora-startup DIR YEAR [ROUNDS]: how long the desktop app takes on the book in DIR, on the
// offscreen platform (or the display given): from the app's start (the first line of main, the
// application object made, the controller started as main starts it) to the input window on
// screen with nothing pending, so that the first key stroke is taken at once; then the list
// window opened until it appears, and the whole of YEAR (month 0) shown in it with its table
// painted. Each round is a new app on the same folder; the figures of every round are printed,
// then their medians.
#include "TemporaryFolder.h"

#include "app/KController.h"
#include "model/CivilDate.h"
#include "store/Config.h"
#include "store/UserDefaults.h"
#include "ui/app/LedgoraApp.h"
#include "ui/app/Translations.h"
#include "ui/input/InputWinController.h"
#include "ui/list/ListWinController.h"
#include "ui/support/AlertPresenter.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;
using namespace ledgora;

double since(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

class PrintedAlerts final : public ui::AlertPresenter {
public:
    int count = 0;

protected:
    void present(QWidget*, const ui::Alert& alert, std::function<void(int)> didEnd) override {
        ++count;
        std::fprintf(stderr, "alert: %s: %s\n", qPrintable(alert.title), qPrintable(alert.message));
        if (didEnd) {
            didEnd(ui::kAlertOtherReturn);
        }
    }
};

class PaintCounter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
    long paints = 0;
};

struct Round {
    double toInput = 0;      // app start to the input window shown, nothing pending
    double listAppears = 0;  // showListWindow() to the list window shown
    double yearShown = 0;    // showListOfYear(year, 0) to its table painted
    int rows = 0;
};

// One app on `folder`, timed from `start`; false (with the reason printed) when it went wrong.
bool runOnce(const std::string& folder, int year, Steady::time_point start, Round& round) {
    ui::installTranslations(*QCoreApplication::instance(), Language::English);
    auto defaults = UserDefaults::load(UserDefaults::defaultPath());
    if (!defaults) {
        std::fprintf(stderr, "ledgora-startup: %s\n", defaults.error().describe().c_str());
        return false;
    }
    setSetting(*defaults, Setting::DefaultsVersion, PlistValue(1));
    PrintedAlerts alerts;
    SystemClock clock;
    ui::AppEnvironment environment;
    environment.clock = &clock;
    environment.alerts = &alerts;
    environment.quitApplication = [] {};
    environment.dataFolder = folder;
    auto app = std::make_unique<ui::LedgoraApp>(std::move(*defaults), std::move(environment));
    app->start();
    KController& controller = app->controller();
    auto* input = dynamic_cast<ui::InputWinController*>(controller.inputWindow());
    if (!controller.running() || !input) {
        std::fputs("ledgora-startup: the app did not start with its input window\n", stderr);
        return false;
    }
    if (!QTest::qWaitForWindowExposed(&input->window())) {
        std::fputs("ledgora-startup: the input window was not shown\n", stderr);
        return false;
    }
    QCoreApplication::processEvents();
    round.toInput = since(start);

    const auto listStart = Steady::now();
    controller.showListWindow();
    auto* list = dynamic_cast<ui::ListWinController*>(controller.listWindow());
    if (!list || !QTest::qWaitForWindowExposed(&list->window())) {
        std::fputs("ledgora-startup: the list window was not shown\n", stderr);
        return false;
    }
    QCoreApplication::processEvents();
    round.listAppears = since(listStart);

    auto* table = list->window().findChild<QTableView*>(QStringLiteral("listTable"));
    if (!table) {
        std::fputs("ledgora-startup: the list window has no table\n", stderr);
        return false;
    }
    PaintCounter paints;
    table->viewport()->installEventFilter(&paints);
    const auto yearStart = Steady::now();
    list->showListOfYear(year, 0);
    QCoreApplication::processEvents();
    if (paints.paints == 0) {
        table->viewport()->repaint();
    }
    round.yearShown = since(yearStart);
    round.rows = table->model()->rowCount();
    table->viewport()->removeEventFilter(&paints);
    app.reset();
    return alerts.count == 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = Steady::now();
    if (argc < 3 || argc > 4) {
        std::fputs("usage: ledgora-startup DIR YEAR [ROUNDS]\n", stderr);
        return 2;
    }
    const std::string folder = std::filesystem::absolute(argv[1]).string();
    int year = 0;
    int rounds = 1;
    const std::string_view yearText = argv[2];
    std::from_chars(yearText.data(), yearText.data() + yearText.size(), year);
    if (argc == 4) {
        const std::string_view roundsText = argv[3];
        std::from_chars(roundsText.data(), roundsText.data() + roundsText.size(), rounds);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const ledgora::bench::TemporaryFolder home("ledgora-startup-home");
    if (home.path().empty() || !ledgora::bench::usePrivateHome(home.path())) {
        std::fputs("ledgora-startup: no private home folder could be made\n", stderr);
        return 1;
    }
    QApplication qtApp(argc, argv);
    std::vector<double> toInput;
    std::vector<double> appears;
    std::vector<double> shown;
    for (int i = 0; i < std::max(rounds, 1); ++i) {
        Round round;
        // The first round counts from the process's own start (the application object
        // included); later ones from the new app's.
        if (!runOnce(folder, year, i == 0 ? start : Steady::now(), round)) {
            return 1;
        }
        std::printf(
            "round %d: input window %.1f ms, list window appears %.1f ms, year %d "
            "(%d rows) shown %.1f ms\n",
            i + 1, round.toInput, round.listAppears, year, round.rows, round.yearShown);
        toInput.push_back(round.toInput);
        appears.push_back(round.listAppears);
        shown.push_back(round.yearShown);
    }
    std::printf(
        "median: input window %.1f ms (first round %.1f), list window appears %.1f ms, "
        "year shown %.1f ms\n",
        median(toInput), toInput.front(), median(appears), median(shown));
    return 0;
}
