/*
 * Wires the account book's controller to its Qt windows, menus and alerts, and runs start-up and
 * the way out. The controller asks this object, as its window host, to make the main windows,
 * while the restore, import, export, search and sync review windows are made and owned here.
 * Start-up goes from start to didStart, directly or through the password panel. A user's quit goes
 * through terminate, finishTermination and quitNow; an end forced from outside goes through endNow
 * to quitNow. The flags terminating_, quitting_ and keepingDraft_ keep these paths from running
 * twice or losing typed rows.
 */
#include "ui/app/LedgoraApp.h"

#include "model/DataList.h"
#include "store/Config.h"
#include "ui/app/AppMenus.h"
#include "ui/balance/BalanceWinController.h"
#include "ui/chart/GraphWinController.h"
#include "ui/export/ExportDialog.h"
#include "ui/import/ImportWinController.h"
#include "ui/import/UndoImport.h"
#include "ui/input/InputWinController.h"
#include "ui/list/ListWinController.h"
#include "ui/password/ConfirmPassPanelController.h"
#include "ui/prefs/PrefWinController.h"
#include "ui/prefs/RecurringFiling.h"
#include "ui/restore/RestoreWinController.h"
#include "ui/search/SearchWinController.h"
#include "ui/support/AlertPresenter.h"
#include "ui/support/Texts.h"
#include "ui/support/WindowSkeleton.h"
#include "ui/support/Windows.h"
#include "ui/sync/SyncReviewWinController.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace ledgora::ui {

LedgoraApp::LedgoraApp(UserDefaults defaults, AppEnvironment environment)
    : defaults_(std::move(defaults)),
      environment_(std::move(environment)),
      localizer_(environment_.language) {
    // Alerts handed in stay the caller's and must outlive the app, since only the pointer is kept.
    // Otherwise ownAlerts_ holds the presenter, and alerts_ points to it.
    if (environment_.alerts) {
        alerts_ = environment_.alerts;
    } else {
        ownAlerts_ = std::make_unique<MessageBoxPresenter>();
        alerts_ = ownAlerts_.get();
    }
    // Comes after alerts_ is set and before recurring_ and menus_, which both take a reference to
    // the controller.
    controller_ = std::make_unique<KController>(
        ControllerEnvironment{defaults_,
                              localizer_,
                              environment_.language,
                              environment_.clock ? *environment_.clock : systemClock_,
                              this,
                              {},
                              environment_.dataFolder});
    recurring_ = std::make_unique<RecurringFiling>(*controller_, defaults_, *alerts_);
    // The commands capture this and look up the controller and windows when they run, so they can
    // be built before any window exists.
    AppCommands commands;
    commands.showInputWindow = [this] { controller_->showInputWindow(); };
    commands.showListWindow = [this] { controller_->showListWindow(); };
    commands.showGraphWindow = [this] { controller_->showGraphWindow(); };
    commands.showBalanceWindow = [this] { controller_->showBalanceListWindow(); };
    commands.showPrefWindow = [this] { controller_->showPrefWindow(); };
    commands.showRestoreWindow = [this] { showRestoreWindow(); };
    commands.showSearchWindow = [this] { showSearchWindow(); };
    commands.showSyncReviewWindow = [this] {
        const ListWindow* list = controller_->listWindow();
        const CivilDate today = controller_->today();
        // A list month of 0 means a whole year is shown, and today's month stands in for it. With
        // the list on all of 2024 and today in March 2025, the review opens on March 2024; without
        // a list it opens on March 2025.
        showSyncReviewWindow(list ? list->year() : today.year,
                             list && list->month() != 0 ? list->month() : today.month);
    };
    commands.showImportWindow = [this] { showImportWindow().chooseFile(); };
    commands.showExportDialog = [this] { showExportDialog(); };
    commands.undoImport = [this] { undoImport(); };
    commands.quit = [this] { terminate(); };
    commands.about = [this] { showAbout(); };
    menus_ = std::make_unique<AppMenus>(*controller_, std::move(commands));
    // Closing the last window ends the application, through the same questions as Quit.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] {
        // The session may end the app without another word: typed rows wait as a draft.
        if (inputController_ && controller_->running()) {
            inputController_->keepDraft(false);
        }
        saveEverything();
    });
    // Before start-up the only window is the password panel, which answers for itself.
    connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] {
        // quitNow closes the windows itself, which can bring this signal while the app is already
        // ending. The test of quitting_ is needed because endNow reaches quitNow without setting
        // terminating_, so terminate would otherwise start asking questions.
        if (!quitting_ && controller_->running()) {
            terminate();
        }
    });
}

LedgoraApp::~LedgoraApp() {
    // The windows go first: they observe the controller's notifications. The menus, which
    // ask the controller at every change of focus, stop asking before it goes.
    export_.reset();
    import_.reset();
    search_.reset();
    restore_.reset();
    // The review window was given a reference to the watcher, so it goes before the watcher does.
    syncReview_.reset();
    syncWatcher_.reset();
    recurring_.reset();
    disconnect(qApp, nullptr, menus_.get(), nullptr);
    controller_.reset();
}

void LedgoraApp::start() {
    controller_->confirmPassword();
    // If the controller neither runs nor reports an error here, the password is still being asked
    // for, and didStart is called later from the panel's confirmed callback. A start error also
    // goes to didStart, which shows it.
    if (controller_->running() || controller_->startError()) {
        didStart();
    }
}

void LedgoraApp::didStart() {
    menus_->validate();
    // The order of these steps matters: waiting files are opened first, so that a window they
    // bring up counts in the test for visible windows, and the draft is restored only after the
    // input window has been asked for.
    if (controller_->running()) {
        openFiles(pendingFiles_);
        pendingFiles_.clear();
        // An app without a window could not be reached or quit: show at least the input.
        if (visibleWindows().isEmpty()) {
            controller_->showInputWindow();
        }
        // Rows typed when a signal or the session ended the last run come back.
        if (containsSetting(defaults_, Setting::InputDraft)) {
            controller_->showInputWindow();
            // The pointer is set by makeInputWindow, when the controller has its input window
            // made, so it is tested before use.
            if (inputController_) {
                inputController_->restoreDraft();
            }
        }
        // The recurring records due since the last run, with a message and Undo.
        recurring_->fileNow();
        // Other devices' changes left by a sync engine, now and whenever they arrive.
        syncWatcher_ = std::make_unique<SyncWatcher>(*controller_);
        // Connected before the first rescan, so that a change signalled by that scan already
        // reaches the list window. The cast gives null when there is no list window, and then
        // there is nothing to refresh.
        connect(syncWatcher_.get(), &SyncWatcher::copiesChanged, this, [this] {
            if (auto* list = dynamic_cast<ListWinController*>(controller_->listWindow())) {
                list->refreshOtherDeviceChanges();
            }
        });
        syncWatcher_->rescan();
    }
    if (const auto& problem = controller_->startError(); problem && !controller_->running()) {
        // Without its data folder the app has nothing to show: say why and end.
        Alert alert;
        alert.icon = QMessageBox::Critical;
        alert.title = texts::Application::tr("Ledgora cannot open the account book");
        alert.message = QString::fromStdString(problem->describe());
        alert.defaultButton = texts::Application::tr("Quit");
        // The alert has a single button, so the answer's code is ignored and any answer quits.
        // quitNow is called directly because no book is running that would need the questions of
        // terminate.
        alerts_->beginSheet(nullptr, alert, [this](int) { quitNow(); });
    }
}

void LedgoraApp::activate(const QStringList& files) {
    // While the password is still being asked for, files cannot be opened yet. They are collected
    // over any number of calls, and didStart opens them in the order they came.
    if (!controller_->running()) {
        pendingFiles_.append(files);
        return;
    }
    openFiles(files);
    // Looked up after the files are opened, so a window that opening them brought up can be the
    // one raised. The input window is shown only when no window is visible.
    if (const QList<QMainWindow*> windows = visibleWindows(); !windows.isEmpty()) {
        windows.front()->raise();
        windows.front()->activateWindow();
        return;
    }
    controller_->showInputWindow();
}

void LedgoraApp::openFiles(const QStringList& files) {
    for (const QString& file : files) {
        controller_->applicationOpenFile(file.toStdString());
    }
}

WindowServices LedgoraApp::windowServices(KController& controller) {
    // The menu callback captures this, so the services, and the windows keeping them, must not be
    // used after the app object is gone.
    return {controller, defaults_, *alerts_,
            [this](QMainWindow& window, QMenu* menu, const WindowCommands& commands) {
                installMenus(window, menu, commands);
            }};
}

std::unique_ptr<InputWindow> LedgoraApp::makeInputWindow(KController& controller) {
    InputWindowServices services{windowServices(controller), [this] { terminate(); },
                                 [this](const QIcon& icon) { setApplicationIcon(icon); }};
    auto input = std::make_unique<InputWinController>(std::move(services));
    // Keeps a plain pointer before ownership passes to the caller. The draft steps in didStart,
    // endNow and quitNow reach the input window through it.
    inputController_ = input.get();
    return input;
}

std::unique_ptr<ListWindow> LedgoraApp::makeListWindow(KController& controller) {
    auto list = std::make_unique<ListWinController>(windowServices(controller));
    // The watcher is tested at each call because didStart makes it near its end, and a list window
    // may be made before that. Until then no month is reported as waiting.
    list->setOtherDeviceChanges(
        [this](int year, int month) { return syncWatcher_ && syncWatcher_->waitsFor(year, month); },
        [this](int year, int month) { showSyncReviewWindow(year, month); });
    return list;
}

SyncReviewWinController& LedgoraApp::showSyncReviewWindow(int year, int month) {
    // The review window needs a watcher to refer to, so one is made and scanned here if start-up
    // has not made it yet.
    if (!syncWatcher_) {
        syncWatcher_ = std::make_unique<SyncWatcher>(*controller_);
        syncWatcher_->rescan();
    }
    if (!syncReview_) {
        syncReview_ =
            std::make_unique<SyncReviewWinController>(windowServices(*controller_), *syncWatcher_);
    }
    syncReview_->showMonth(year, month);
    return *syncReview_;
}

std::unique_ptr<GraphWindow> LedgoraApp::makeGraphWindow(KController& controller) {
    return std::make_unique<GraphWinController>(windowServices(controller));
}

std::unique_ptr<BalanceWindow> LedgoraApp::makeBalanceWindow(KController& controller) {
    return std::make_unique<BalanceWinController>(windowServices(controller));
}

std::unique_ptr<PrefWindow> LedgoraApp::makePrefWindow(KController& controller) {
    return std::make_unique<PrefWinController>(windowServices(controller));
}

void LedgoraApp::runConfirmPassPanel(const std::string& storedHash, std::function<void()> confirmed,
                                     std::function<void()> canceled) {
    ConfirmPassPanelController::run(
        storedHash,
        [this, confirmed = std::move(confirmed)] {
            // confirmed must run first: it lets the controller go on, and didStart then decides by
            // the controller's running state and start error what to show.
            confirmed();
            didStart();
        },
        std::move(canceled),
        [this](const std::string& newHash) {
            // An old hash is replaced by one of the current method; kept as it was when the
            // defaults cannot be written.
            const PlistValue* entry = settingValue(defaults_, Setting::Password);
            // Copied before the new hash is set, because the rollback below needs the old value
            // after the entry has been overwritten. When writing fails, the settings in memory
            // thus match the old ones again, and the failure goes only to stderr.
            const PlistValue previous = entry ? *entry : PlistValue(std::string());
            setSetting(defaults_, Setting::Password, PlistValue(newHash));
            if (Status written = defaults_.synchronize(); !written) {
                setSetting(defaults_, Setting::Password, previous);
                std::fprintf(stderr, "%s\n", written.error().describe().c_str());
            }
        });
}

void LedgoraApp::installMenus(QMainWindow& window, QMenu* windowMenu,
                              const WindowCommands& commands) {
    menus_->install(window, windowMenu, commands);
}

void LedgoraApp::setApplicationIcon(const QIcon& icon) {
    QApplication::setWindowIcon(icon);
}

void LedgoraApp::showError(const std::string& message) {
    // With a sink set, the message goes there alone and no alert is opened.
    if (problemSink_) {
        problemSink_(message);
        return;
    }
    Alert alert;
    alert.icon = QMessageBox::Warning;
    alert.title = texts::Application::tr("Ledgora found a problem");
    alert.message = QString::fromStdString(message);
    alert.defaultButton = texts::Application::tr("OK");
    alerts_->beginSheet(QApplication::activeWindow(), alert, {});
}

void LedgoraApp::askToOpenFolder(const std::string& folder, std::function<void(bool)> answer) {
    Alert alert;
    alert.icon = QMessageBox::Question;
    alert.title = texts::Application::tr("Open the account book in “%1”?")
                      .arg(QString::fromStdString(folder));
    alert.message = texts::Application::tr(
        "The month file belongs to another data folder. Ledgora can use that folder as its data "
        "folder from now on; the account book in use is saved first and stays where it is.");
    alert.defaultButton = texts::Application::tr("Open That Folder");
    alert.alternateButton = texts::Application::tr("Cancel");
    alerts_->beginSheet(
        QApplication::activeWindow(), alert,
        [answer = std::move(answer)](int code) { answer(code == kAlertDefaultReturn); });
}

void LedgoraApp::terminate() {
    // The flag stays set while the alert about unsaved changes is open, so a second quit request
    // does not start another save or stack another alert. It is set only after the controller has
    // agreed, so a cancelled quit can be asked for again.
    if (terminating_) {
        return;
    }
    if (controller_->applicationShouldTerminate() == KController::TerminateReply::Cancel) {
        return;
    }
    terminating_ = true;
    finishTermination();
}

void LedgoraApp::finishTermination() {
    // Each call tries the save afresh and quits only when no error comes back. Try Again calls
    // this method again, so the user can repeat it until the save succeeds or choose another way
    // out.
    const Errors errors = controller_->applicationWillTerminate();
    if (errors.empty()) {
        quitNow();
        return;
    }
    QStringList lines;
    for (const Error& error : errors) {
        lines.append(QString::fromStdString(error.describe()));
    }
    Alert alert;
    alert.icon = QMessageBox::Critical;
    alert.title = texts::Application::tr("Some changes could not be saved");
    alert.message =
        lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
        texts::Application::tr(
            "Quitting now loses these changes. Free some space or fix the folder, then try again.");
    alert.defaultButton = texts::Application::tr("Try Again");
    alert.alternateButton = texts::Application::tr("Quit and Lose Changes");
    alert.otherButton = texts::Application::tr("Keep Running");
    alerts_->beginSheet(QApplication::activeWindow(), alert, [this](int code) {
        if (code == kAlertDefaultReturn) {
            finishTermination();
        } else if (code == kAlertAlternateReturn) {
            quitNow();
        } else {
            // Any code other than the first two buttons ends here, so the unclear answer is the
            // one that loses nothing. Clearing the flag lets a later quit start again from the
            // controller's question.
            terminating_ = false;
        }
    });
}

void LedgoraApp::saveEverything() {
    // Before the book is running there are no edited months to write, and the settings are left
    // alone as well.
    if (!controller_->running()) {
        return;
    }
    // Each month that cannot be written is logged by the controller.
    [[maybe_unused]] const Errors unsaved = controller_->saveAllEditedData();
    if (Status written = defaults_.synchronize(); !written) {
        // This runs when a session or signal is ending the app, with nobody to answer an alert, so
        // a failure is only logged and does not stop the caller.
        std::fprintf(stderr, "%s\n", written.error().describe().c_str());
    }
}

void LedgoraApp::endNow() {
    if (quitting_) {
        return;
    }
    // Nobody can be asked about typed rows now: they are kept for the next start.
    if (inputController_ && controller_->running()) {
        // Closing the window may end the app at once: the draft must outlive that end.
        keepingDraft_ = true;
        // The result replaces the provisional true: if no draft was kept, quitNow is free to drop
        // one left from an earlier session end.
        keepingDraft_ = inputController_->keepDraft(true);
    }
    // Written before any window is closed, so the edited months are already on disk if closing
    // ends the process early.
    saveEverything();
    quitNow();
}

void LedgoraApp::quitNow() {
    if (quitting_) {
        return;
    }
    // Set before the windows are closed, since closing them can lead back here or to the handler
    // for the last closed window.
    quitting_ = true;
    // A quit the user answered leaves no rows behind: a draft of an earlier session end goes.
    if (!keepingDraft_ && inputController_) {
        inputController_->dropDraft();
    }
    // Closing the windows stores their frames in the defaults.
    for (QMainWindow* window : visibleWindows()) {
        window->close();
    }
    // Must follow the closing of the windows, or their frames would miss the file. On the way
    // through endNow this is therefore a second write after the one in saveEverything.
    if (Status written = defaults_.synchronize(); !written) {
        std::fprintf(stderr, "%s\n", written.error().describe().c_str());
    }
    if (environment_.quitApplication) {
        environment_.quitApplication();
    } else {
        QCoreApplication::quit();
    }
}

RestoreWinController& LedgoraApp::showRestoreWindow() {
    if (!restore_) {
        restore_ = std::make_unique<RestoreWinController>(windowServices(*controller_));
    }
    // The month is picked in three steps. With today at 15 March 2025, no list window gives March
    // 2025, a list on November 2024 gives November 2024, and a list on the whole of 2024 gives
    // March 2024.
    CivilDate shown = controller_->today();
    if (const ListWindow* list = controller_->listWindow(); list && list->month() != 0) {
        shown = CivilDate{list->year(), list->month(), 1};
    } else if (list) {
        // A whole year shown: the month of today in that year.
        shown.year = list->year();
    }
    restore_->showMonth(shown.year, shown.month);
    return *restore_;
}

ImportWinController& LedgoraApp::showImportWindow() {
    if (!import_) {
        import_ = std::make_unique<ImportWinController>(windowServices(*controller_));
    }
    // The window is returned without being shown; the menu command goes on to call chooseFile on
    // it.
    return *import_;
}

void LedgoraApp::undoImport() {
    askToUndoImport(*controller_, *alerts_, QApplication::activeWindow(),
                    [this](const LastImport& undone, const Result<Snapshot>& restored) {
                        if (import_) {
                            import_->showUndoneImport(undone, restored);
                        }
                        // A failed undo is shown by a visible import window, which has just been
                        // told the outcome. Without one, the error is raised here so that it does
                        // not pass unseen.
                        if (!restored && !(import_ && import_->isVisible())) {
                            showError(restored.error().describe());
                        }
                        menus_->validate();
                    });
}

ExportDialog& LedgoraApp::showExportDialog() {
    ExportScope scope;
    const CivilDate today = controller_->today();
    scope.year = today.year;
    scope.month = today.month;
    if (auto* list = dynamic_cast<ListWinController*>(controller_->listWindow())) {
        // What is being typed into a cell belongs in the export.
        list->saveData();
        scope.year = list->year();
        // A month of 0 is passed on as it is, so a list showing a whole year gives the export a
        // whole year. The filtered records are set only when the list has data.
        scope.month = list->month();
        if (const auto& shown = list->currentDataList()) {
            scope.filtered = shown->extractedArray();
        }
    }
    // Built anew each time because the scope is fixed when the dialog is made; the assignment
    // destroys the previous dialog.
    export_ = std::make_unique<ExportDialog>(*controller_, std::move(scope));
    export_->show();
    export_->raise();
    export_->activateWindow();
    return *export_;
}

SearchWinController& LedgoraApp::showSearchWindow() {
    if (!search_) {
        search_ = std::make_unique<SearchWinController>(windowServices(*controller_));
    }
    search_->show();
    return *search_;
}

void LedgoraApp::showAbout() {
    // The text is HTML, so the folder is escaped: a name containing < would otherwise be read as
    // markup. Passing both values in one call to arg also keeps a %1 inside the folder name from
    // being replaced.
    QMessageBox::about(
        QApplication::activeWindow(), texts::Application::tr("About Ledgora"),
        texts::Application::tr("<h3>Ledgora %1</h3><p>A household account book: record everyday "
                               "income and expenses, month by month.</p><p>Data folder: %2</p>")
            .arg(QCoreApplication::applicationVersion(),
                 QString::fromStdString(controller_->dataFolder()).toHtmlEscaped()));
}

}  // namespace ledgora::ui
