#include "app/KController.h"

#include <cstdio>

namespace ledgora {

namespace {

constexpr int kDefaultsVersion = 1;

}  // namespace

KController::KController(ControllerEnvironment environment) : environment_(std::move(environment)) {
    setApplicationDelegate(this);
}

KController::~KController() {
    // Lists may outlive the controller in callers' hands; they must find no delegate.
    observations_.clear();
    if (applicationDelegate() == this) {
        setApplicationDelegate(nullptr);
    }
}

void KController::consoleLog(std::string_view line) {
    if (environment_.console) {
        environment_.console(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

Error KController::logged(Error error) {
    consoleLog(error.describe());
    return error;
}

Errors KController::logged(Errors errors) {
    for (const Error& error : errors) {
        consoleLog(error.describe());
    }
    return errors;
}

void KController::reportProblem(const Error& error) {
    consoleLog(error.describe());
    if (environment_.host) {
        environment_.host->showError(error.describe());
    }
}

// --- Start and stop -------------------------------------------------------------------

void KController::confirmPassword() {
    running_ = false;
    const std::string password = environment_.defaults.stringForKey("se-XCMD");
    if (password.empty() || !environment_.host) {
        if (!password.empty()) {
            // Without a host nobody can be asked for the password: stay locked.
            startError_ =
                Error{environment_.defaults.path(), "the account book is locked with a password"};
            return;
        }
        [[maybe_unused]] const Status started = startUp();
        return;
    }
    environment_.host->runConfirmPassPanel(
        password, [this] { [[maybe_unused]] const Status started = startUp(); },
        [this] { quit(); });
}

void KController::quit() {
    if (environment_.host) {
        environment_.host->terminate();
    }
}

Status KController::startUp() {
    running_ = true;
    startError_.reset();
    listStock_.clear();
    UserDefaults& defaults = environment_.defaults;
    dataFolder_ = environment_.dataFolderOverride
                      ? *environment_.dataFolderOverride
                      : dataFolderPath(defaults, environment_.localizer);

    auto lock = FolderLock::acquire(dataFolder_);
    if (lock && !lock->held()) {
        // A folder that does not exist yet is made with its settings dictionary during the
        // start anyway; make it first, so that this run holds the folder from the start.
        if (settingsDictionary().dataDictionaryPath()) {
            lock = FolderLock::acquire(dataFolder_);
        }
    }
    if (!lock) {
        running_ = false;
        startError_ = lock.error();
        return lock.error();
    }
    folderLock_ = std::move(*lock);
    linkedMonths_.clear();
    // A save or backup cut short by a crash is finished or dropped before anything is read.
    if (folderLock_.held()) {
        if (Status recovered = recoverDataFolder(dataFolder_); !recovered) {
            reportProblem(recovered.error());
        }
    }

    const bool firstStart = !defaults.contains("Version");
    if (firstStart) {
        if (auto path = settingsDictionary().dataDictionaryPath(); !path) {
            reportProblem(path.error());
        }
        defaults.set("Version", PlistValue(kDefaultsVersion));
        // A folder given for this run only does not become the user's data folder.
        defaults.set("DataPath", PlistValue(environment_.dataFolderOverride
                                                ? dataFolderPath(defaults, environment_.localizer)
                                                : dataFolder_));
        if (Status written = defaults.synchronize(); !written) {
            reportProblem(written.error());
        }
        showPrefWindow();
        if (myPrefWinController_) {
            myPrefWinController_->setFirstSetting(true);
        }
    }
    registerMyNotifications();
    Status lists = readListPreference();

    if (environment_.host) {
        if (defaults.boolForKey("OpenWindow_2")) {
            showGraphWindow();
        }
        if (defaults.boolForKey("OpenWindow_1")) {
            showListWindow();
        }
        if (!defaults.contains("OpenWindow_0") || defaults.boolForKey("OpenWindow_0")) {
            showInputWindow();
        }
        if (defaults.boolForKey("OpenWindow_3")) {
            showBalanceListWindow();
        }
    }
    if (!lists) {
        startError_ = lists.error();
    }
    return lists;
}

void KController::registerMyNotifications() {
    observations_.clear();
    observations_.push_back(notifications_.addObserver(
        NotificationName::ListPreferenceHasUpDated, nullptr, [this](const Notification&) {
            [[maybe_unused]] const Status read = readListPreference();
        }));
    observations_.push_back(
        notifications_.addObserver(NotificationName::ListWinChangedDate, nullptr,
                                   [this](const Notification&) { listWinChangedDate(); }));
    observations_.push_back(notifications_.addObserver(
        NotificationName::DataListHasChanged, nullptr,
        [this](const Notification& notification) { forgetYearOf(notification.object); }));
}

void KController::forgetYearOf(const void* changedList) {
    // A year list gathers the records of its months once: after a change of one of them it
    // would show deleted records and miss added ones. The next request gathers it again.
    const auto* list = static_cast<const DataList*>(changedList);
    if (list && list->month() != 0) {
        listStock_.erase(monthKey(list->year(), 0));
    }
}

Status KController::readListPreference() {
    const SettingsDictionary settings = settingsDictionary();
    const auto dictionary = settings.read();
    if (!dictionary) {
        categoryList_.clear();
        paywayList_.clear();
        reportProblem(dictionary.error());
        return dictionary.error();
    }
    categoryList_ = settings.stringListForKey(kCategoryListKey);
    paywayList_ = settings.stringListForKey(kPaywayListKey);
    return Status::success();
}

KController::TerminateReply KController::applicationShouldTerminate() {
    if (!myInputWinController_ || myInputWinController_->canTerminateApp()) {
        return TerminateReply::Now;
    }
    myInputWinController_->confirmInputDataBeforeTerminate();
    return TerminateReply::Cancel;
}

Errors KController::applicationWillTerminate() {
    return saveAllEditedData();
}

// --- Windows --------------------------------------------------------------------------

template <typename Window>
Window* KController::windowFor(std::unique_ptr<Window>& window,
                               std::unique_ptr<Window> (WindowHost::*make)(KController&)) {
    if (!running_ || !environment_.host) {
        return nullptr;
    }
    if (!window) {
        window = (environment_.host->*make)(*this);
    }
    return window.get();
}

void KController::showInputWindow() {
    InputWindow* input = windowFor(myInputWinController_, &WindowHost::makeInputWindow);
    if (!input) {
        return;
    }
    const bool wasVisible = input->isVisible();
    input->showWindow();
    if (!wasVisible) {
        const CivilDate now = today();
        input->setDate(now.year, now.month, now.day);
    }
}

void KController::showInputWindowWithYear(int year, int month, int day) {
    if (!running_) {
        return;
    }
    const bool wasVisible = myInputWinController_ && myInputWinController_->isVisible();
    showInputWindow();
    if (!wasVisible && myInputWinController_) {
        myInputWinController_->setDate(year, month, day);
    }
}

void KController::showListWindow() {
    ListWindow* list = windowFor(myListWinController_, &WindowHost::makeListWindow);
    if (!list) {
        return;
    }
    if (myBalanceWinController_) {
        myBalanceWinController_->showDataOfYear(list->year(), list->month());
    }
    list->showWindow();
}

void KController::showGraphWindow() {
    GraphWindow* graph = windowFor(myGraphWinController_, &WindowHost::makeGraphWindow);
    if (!graph) {
        return;
    }
    graph->showWindow();
    if (myListWinController_) {
        graph->setTargetYear(myListWinController_->year(), myListWinController_->month());
    }
}

void KController::showBalanceListWindow() {
    BalanceWindow* balance = windowFor(myBalanceWinController_, &WindowHost::makeBalanceWindow);
    if (!balance) {
        return;
    }
    balance->showWindow();
    if (myListWinController_) {
        balance->showDataOfYear(myListWinController_->year(), myListWinController_->month());
    } else {
        // The balance window counts back from the month it is given.
        const CivilDate now = today();
        balance->showDataOfYear(now.year, now.month + 1);
    }
}

void KController::showPrefWindow() {
    if (PrefWindow* prefs = windowFor(myPrefWinController_, &WindowHost::makePrefWindow)) {
        prefs->showWindow();
    }
}

void KController::showListOfYear(int year, int month) {
    if (!running_) {
        return;
    }
    if (!myListWinController_) {
        showListWindow();
    } else if (!myListWinController_->isVisible()) {
        myListWinController_->bringToFront();
    }
    if (myListWinController_) {
        myListWinController_->clearExtractKey();
        myListWinController_->showListOfYear(year, month);
    }
}

void KController::showCategoryList(int category, int year, int month) {
    showListOfYear(year, month);
    if (running_ && myListWinController_) {
        myListWinController_->showDataOfCategory(category);
    }
}

void KController::showPaywayList(int payway, int year, int month) {
    showListOfYear(year, month);
    if (running_ && myListWinController_) {
        myListWinController_->showDataOfPayway(payway);
    }
}

bool KController::validateMenuItem(MenuCommand command) const {
    switch (command) {
        case MenuCommand::NewRecord:
        case MenuCommand::List:
        case MenuCommand::Chart:
        case MenuCommand::Balance:
            return running_;
        case MenuCommand::Print:
        case MenuCommand::CloseWindow:
        case MenuCommand::Quit:
        case MenuCommand::Preferences:
        case MenuCommand::About:
            return true;
    }
    return true;
}

void KController::listWinChangedDate() {
    if (myListWinController_ && myBalanceWinController_) {
        myBalanceWinController_->showDataOfYear(myListWinController_->year(),
                                                myListWinController_->month());
    }
}

}  // namespace ledgora
