#pragma once

#include "app/KController.h"
#include "app/WindowHost.h"
#include "model/CivilDate.h"
#include "store/Resources.h"
#include "store/UserDefaults.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QIcon;
class QMainWindow;
class QMenu;

namespace ledgora::ui {

class AlertPresenter;
class InputWinController;
class AppMenus;
class RestoreWinController;
class RecurringFiling;
class SearchWinController;
class ImportWinController;
class ExportDialog;
class SyncReviewWinController;
class SyncWatcher;
struct WindowCommands;
struct WindowServices;

// What the app is started with; the tests give their own clock, alerts and quit.
struct AppEnvironment {
    Language language = Language::English;
    const Clock* clock = nullptr;           // null: the system clock
    AlertPresenter* alerts = nullptr;       // null: message boxes
    std::function<void()> quitApplication;  // null: leave the event loop
    std::optional<std::string> dataFolder;  // a folder for this run only
};

// The desktop application: the controller with its Qt windows, the menus, and the way out.
class LedgoraApp final : public QObject, public WindowHost {
    Q_OBJECT
public:
    LedgoraApp(UserDefaults defaults, AppEnvironment environment);
    ~LedgoraApp() override;

    KController& controller() { return *controller_; }
    UserDefaults& defaults() { return defaults_; }
    AppMenus& menus() { return *menus_; }
    // File ▸ Restore from Backup…: the window on the month the list window shows (this
    // month without one), made on first use.
    RestoreWinController& showRestoreWindow();
    RestoreWinController* restoreWindow() const { return restore_.get(); }
    SearchWinController& showSearchWindow();
    // The import window, made on first use (File ▸ Import Statement… then asks for a file).
    ImportWinController& showImportWindow();
    ImportWinController* importWindow() const { return import_.get(); }
    SearchWinController* searchWindow() const { return search_.get(); }
    // Edit ▸ Undo Import: asks, then takes the book's last import back (UndoImport.h); the
    // import window, when there is one, shows the outcome.
    void undoImport();
    // File ▸ Export…: a new dialog on what the list window shows (its month and filtered
    // records), or on today's month while it has none.
    ExportDialog& showExportDialog();
    ExportDialog* exportDialog() const { return export_.get(); }
    // Other devices' changes: the review window on a month, made on first use, and the watch
    // of the data folder for the sync engines' conflict copies (from the start on).
    SyncReviewWinController& showSyncReviewWindow(int year, int month);
    SyncReviewWinController* syncReviewWindow() const { return syncReview_.get(); }
    SyncWatcher* syncWatcher() const { return syncWatcher_.get(); }

    // Checks the password (when one is set) and starts the account book.
    void start();
    // Another start of the app asked this one to come forward (and to open `files`).
    void activate(const QStringList& files);
    // Opens month files given by the desktop.
    void openFiles(const QStringList& files);

    // --- WindowHost ---------------------------------------------------------------------
    std::unique_ptr<InputWindow> makeInputWindow(KController& controller) override;
    std::unique_ptr<ListWindow> makeListWindow(KController& controller) override;
    std::unique_ptr<GraphWindow> makeGraphWindow(KController& controller) override;
    std::unique_ptr<BalanceWindow> makeBalanceWindow(KController& controller) override;
    std::unique_ptr<PrefWindow> makePrefWindow(KController& controller) override;
    void runConfirmPassPanel(const std::string& storedHash, std::function<void()> confirmed,
                             std::function<void()> canceled) override;
    // Asks to terminate: the input window may ask the user first; every edited month is
    // written, and a month that cannot be written is shown before anything is lost.
    void terminate() override;
    void showError(const std::string& message) override;
    void askToOpenFolder(const std::string& folder, std::function<void(bool)> answer) override;
    // Sends the problems showError would show to `sink` instead, while a command line runs in
    // the app for ledgora-cli; an empty sink shows them again.
    void redirectProblems(std::function<void(const std::string&)> sink) {
        problemSink_ = std::move(sink);
    }

    // The session or a signal ends the app: nobody can be asked any more. Keeps the input
    // window's typed rows as a draft for the next start, writes every edited month and the
    // settings, then quits.
    void endNow();
    // The session is about to end: writes what is only in memory, and goes on running.
    void saveEverything();

    void installMenus(QMainWindow& window, QMenu* windowMenu, const WindowCommands& commands);

private:
    // What each window is made with: the controller, the defaults, the alerts and the menus.
    WindowServices windowServices(KController& controller);
    void didStart();
    void finishTermination();
    void quitNow();
    void showAbout();
    void setApplicationIcon(const QIcon& icon);

    UserDefaults defaults_;
    AppEnvironment environment_;
    SystemClock systemClock_;
    ResourceLocalizer localizer_;
    std::unique_ptr<AlertPresenter> ownAlerts_;
    AlertPresenter* alerts_;
    std::unique_ptr<KController> controller_;
    std::unique_ptr<AppMenus> menus_;
    std::unique_ptr<RestoreWinController> restore_;
    std::unique_ptr<SyncWatcher> syncWatcher_;
    std::unique_ptr<SyncReviewWinController> syncReview_;
    // Files the recurring records at start and when the day changes.
    std::unique_ptr<RecurringFiling> recurring_;
    std::unique_ptr<SearchWinController> search_;
    std::unique_ptr<ImportWinController> import_;
    std::unique_ptr<ExportDialog> export_;
    QStringList pendingFiles_;
    std::function<void(const std::string&)> problemSink_;
    bool terminating_ = false;
    bool quitting_ = false;
    // The input window the controller owns, once it made one.
    InputWinController* inputController_ = nullptr;
    bool keepingDraft_ = false;
};

}  // namespace ledgora::ui
