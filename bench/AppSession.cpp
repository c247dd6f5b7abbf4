/*
 * Sets up a window benchmark in two stages. A BenchBook comes first, before any QApplication
 * exists, because it chooses the Qt platform, switches to a private home and writes the book.
 * startAppOn comes second, since it needs the application object to install translations. The
 * first stage reports failure on stderr and stays not ready; the second returns null and fills
 * `problem`.
 */
#include "AppSession.h"

#include "app/KController.h"
#include "store/Config.h"
#include "store/UserDefaults.h"
#include "ui/app/Translations.h"

#include <QCoreApplication>

#include <cstdio>

namespace ledgora::bench {

void CountingAlerts::present(QWidget*, const ui::Alert& alert, std::function<void(int)> didEnd) {
    ++count_;
    std::fprintf(stderr, "alert: %s: %s\n", qPrintable(alert.title), qPrintable(alert.message));
    // Answered at once, so code waiting for the alert's result carries on without a user.
    if (didEnd) {
        didEnd(ui::kAlertOtherReturn);
    }
}

std::unique_ptr<ui::LedgoraApp> startAppOn(const std::string& dataFolder, const Clock& clock,
                                           CountingAlerts& alerts,
                                           const std::function<void(UserDefaults&)>& adjust,
                                           std::string& problem) {
    ui::installTranslations(*QCoreApplication::instance(), Language::English);
    auto defaults = UserDefaults::load(UserDefaults::defaultPath());
    if (!defaults) {
        problem = defaults.error().describe();
        return nullptr;
    }
    // Set before `adjust` runs, so a caller's change to the same setting wins.
    setSetting(*defaults, Setting::DefaultsVersion, PlistValue(1));
    if (adjust) {
        adjust(*defaults);
    }
    ui::AppEnvironment environment;
    // The clock and alerts are passed by address, so the caller must keep both alive as long as
    // the app.
    environment.clock = &clock;
    environment.alerts = &alerts;
    environment.quitApplication = [] {};
    environment.dataFolder = dataFolder;
    auto app = std::make_unique<ui::LedgoraApp>(std::move(*defaults), std::move(environment));
    app->start();
    // start()'s outcome is read from the controller; returning null here also destroys the app
    // just built.
    if (!app->controller().running()) {
        problem = "the app did not start on " + dataFolder;
        return nullptr;
    }
    return app;
}

BenchBook::BenchBook(const char* program, const BookShape& shape)
    : home_(std::string(program) + "-home"), data_(std::string(program) + "-book") {
    // Qt reads this variable when the QApplication is constructed; a non-empty value already set
    // is kept, so a run can use another platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (home_.path().empty() || !usePrivateHome(home_.path())) {
        std::fprintf(stderr, "%s: no private home folder could be made\n", program);
        return;
    }
    if (data_.path().empty()) {
        std::fprintf(stderr, "%s: no temporary data folder could be made\n", program);
        return;
    }
    if (const Status written = writeSyntheticBook(data_.path(), shape); !written) {
        std::fprintf(stderr, "%s: %s\n", program, written.error().describe().c_str());
        return;
    }
    // Reached only when every step above succeeded; each early return leaves it false.
    ready_ = true;
}

}  // namespace ledgora::bench
