/*
 * Runs the application around a single account book: it gets past the password, opens the data
 * folder, makes the windows through the host when they are first wanted, and carries changes of
 * the book to them. Control goes from confirmPassword to startUp, which opens the book, registers
 * the observers and only then reads the lists of names. book_ holds a Book at all times, a closed
 * one when no folder is open, so the methods use it without a null check. Operations that replace
 * or rewrite data post ListPreferenceHasUpdated, and the controller's own observer answers by
 * reading the lists again. running_ is the gate for the windows: while it is false none is made.
 */
#include "app/KController.h"

#include "app/BookErrors.h"
#include "app/SyncMerge.h"
#include "store/Config.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace ledgora {

namespace {

// Written once, at the first start. startUp looks only at whether the setting exists, so raising
// the number does not bring the first-start steps back for an existing user.
constexpr int kDefaultsVersion = 1;

}  // namespace

// Only a closed book is made here; nothing is opened until confirmPassword or startUp runs.
// closedBook reads environment_, so that member has to be initialised before book_.
KController::KController(ControllerEnvironment environment)
    : environment_(std::move(environment)), book_(closedBook()) {
    setApplicationDelegate(this);
}

KController::~KController() {
    // Lists may outlive the controller in callers' hands; they must find no delegate.
    observations_.clear();
    // A controller made later has registered itself in the meantime, and its registration must
    // survive the end of this one.
    if (applicationDelegate() == this) {
        setApplicationDelegate(nullptr);
    }
}

// A line goes to exactly one place: the tap when set, else the environment's console, else
// standard error.
void KController::consoleLog(std::string_view line) {
    if (consoleTap_) {
        consoleTap_(line);
        return;
    }
    if (environment_.console) {
        environment_.console(line);
        return;
    }
    // A string_view need not end in a zero byte, so the length is passed as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

// The book gets this as its error callback (see bookContext), so problems it finds by itself take
// the same way to the user as those of the controller. Without a host they are only logged.
void KController::reportProblem(const Error& error) {
    consoleLog(error.describe());
    if (environment_.host) {
        environment_.host->showError(error.describe());
    }
}

// --- Start and stop -------------------------------------------------------------------

void KController::confirmPassword() {
    // Until startUp sets it again, no window can be made, also while the password panel is waiting
    // for an answer.
    running_ = false;
    // Only an absent entry means no password: one that is there but not a text (data, a
    // number) cannot be checked, and reading it as none would open the book to anyone.
    if (const PlistValue* entry = settingValue(environment_.defaults, Setting::Password);
        entry && !entry->asString()) {
        startError_ = Error{environment_.defaults.path(),
                            "the password entry is not a text and cannot be checked, so the "
                            "account book stays locked"};
        return;
    }
    const std::string password = stringSetting(environment_.defaults, Setting::Password);
    if (password.empty() || !environment_.host) {
        if (!password.empty()) {
            // Without a host nobody can be asked for the password: stay locked.
            startError_ =
                Error{environment_.defaults.path(), "the account book is locked with a password"};
            return;
        }
        // The status can be dropped because startUp keeps a failure in startError_ as well.
        [[maybe_unused]] const Status started = startUp();
        return;
    }
    // Both callbacks hold a bare pointer to the controller, so it has to outlive the panel. The
    // method returns without having started anything itself; the start happens in the first
    // callback.
    environment_.host->runConfirmPassPanel(
        password, [this] { [[maybe_unused]] const Status started = startUp(); },
        [this] { quit(); });
}

void KController::quit() {
    if (environment_.host) {
        environment_.host->terminate();
    }
}

// The two ways to fail leave different states. When the folder cannot be opened, running_ is false
// and book_ is a closed book that still names the folder. When only the lists cannot be read, the
// book stays open, running_ stays true and the windows are shown; the error is returned and kept
// in startError_.
Status KController::startUp() {
    // Set before the book is opened because showPrefWindow and the other windows below refuse to
    // appear without it; a failed opening takes it back.
    running_ = true;
    startError_.reset();
    UserDefaults& defaults = environment_.defaults;
    std::string folder = environment_.dataFolderOverride
                             ? *environment_.dataFolderOverride
                             : dataFolderPath(defaults, environment_.localizer);
    auto opened = Book::open(bookContext(), folder);
    if (!opened) {
        book_ = closedBook(std::move(folder));
        running_ = false;
        startError_ = opened.error();
        return opened.error();
    }
    book_ = std::move(*opened);
    finishPendingWork();

    const bool firstStart = !containsSetting(defaults, Setting::DefaultsVersion);
    if (firstStart) {
        if (auto path = settingsDictionary().dataDictionaryPath(); !path) {
            reportProblem(path.error());
        }
        setSetting(defaults, Setting::DefaultsVersion, PlistValue(kDefaultsVersion));
        // A folder given for this run only does not become the user's data folder, and a
        // relative one would name another folder in every working folder.
        if (const std::string path = environment_.dataFolderOverride
                                         ? dataFolderPath(defaults, environment_.localizer)
                                         : dataFolder();
            path.starts_with('/')) {
            setSetting(defaults, Setting::DataPath, PlistValue(path));
        }
        if (Status written = defaults.synchronize(); !written) {
            reportProblem(written.error());
        }
        showPrefWindow();
        // There is no preferences window to tell when the environment has no host.
        if (myPrefWinController_) {
            myPrefWinController_->setFirstSetting(true);
        }
    }
    // Registered only now that book_ is the opened book, since the handlers act on whatever book_
    // points to.
    registerMyNotifications();
    Status lists = readListPreference();

    if (environment_.host) {
        if (boolSetting(defaults, Setting::OpenGraphWindow)) {
            showGraphWindow();
        }
        if (boolSetting(defaults, Setting::OpenListWindow)) {
            showListWindow();
        }
        if (boolSetting(defaults, Setting::OpenInputWindow)) {
            showInputWindow();
        }
        // Comes after the list window on purpose: showBalanceListWindow takes its month from the
        // list window when there is one, and from today's date otherwise.
        if (boolSetting(defaults, Setting::OpenBalanceWindow)) {
            showBalanceListWindow();
        }
    }
    if (!lists) {
        startError_ = lists.error();
    }
    return lists;
}

// Clearing first keeps a second start from registering every handler twice. The handlers hold a
// bare pointer to the controller, which is why the destructor drops them before anything else.
void KController::registerMyNotifications() {
    observations_.clear();
    observations_.push_back(notifications_.addObserver(
        NotificationName::ListPreferenceHasUpdated, nullptr, [this](const Notification&) {
            [[maybe_unused]] const Status read = readListPreference();
        }));
    observations_.push_back(
        notifications_.addObserver(NotificationName::ListWinChangedDate, nullptr,
                                   [this](const Notification&) { listWinChangedDate(); }));
    observations_.push_back(notifications_.addObserver(
        NotificationName::DataListHasChanged, nullptr,
        [this](const Notification& notification) { book_->forgetYearOf(notification.list); }));
}

Status KController::readListPreference() {
    return book_->readLists();
}

// --- The book -------------------------------------------------------------------------

BookContext KController::bookContext() {
    // The callbacks look at the controller's members when they are called, not when the book is
    // made. A book therefore reaches a list window created long after it, but it must not be used
    // once the controller is gone.
    return BookContext{environment_.defaults, environment_.language,
                       [this](std::string_view line) { consoleLog(line); },
                       [this](const Error& error) { reportProblem(error); },
                       [this] {
                           // Empty until the list window is first shown; then there is nothing to
                           // save from it.
                           if (myListWinController_) {
                               myListWinController_->saveData();
                           }
                       }};
}

// Constructs the Book directly instead of through Book::open, so it cannot fail and can serve as
// the placeholder whenever no folder is in use.
std::unique_ptr<Book> KController::closedBook(std::string folder) {
    return std::make_unique<Book>(bookContext(), std::move(folder));
}

// Puts another book in use without changing the stored data folder; switchDataFolder is the one
// that makes the change lasting. If saving fails, the old book stays. If opening fails, the old
// book stays too, unless it was the same folder: that one was closed beforehand, and a closed book
// remains.
Errors KController::openBook(const std::string& folder) {
    // What was edited in the book in use reaches its files before that book lets go.
    if (Errors unsaved = book_->saveAllEditedData(); !unsaved.empty()) {
        if (environment_.host) {
            for (const Error& error : unsaved) {
                environment_.host->showError(error.describe());
            }
        }
        return unsaved;
    }
    // This process's own lock would keep it out of the folder it already holds.
    std::error_code ec;
    // Compares the directories themselves, so a relative path or a symbolic link to the open
    // folder counts as the same. With the error code a path that does not exist gives false
    // instead of throwing.
    if (!book_->folder().empty() && std::filesystem::equivalent(book_->folder(), folder, ec)) {
        book_ = closedBook();
    }
    auto opened = Book::open(bookContext(), folder);
    if (!opened) {
        reportProblem(opened.error());
        return {opened.error()};
    }
    book_ = std::move(*opened);
    finishPendingWork();
    // Once started, the controller observes this itself and reads the new lists of names.
    if (observations_.empty()) {
        [[maybe_unused]] const Status lists = book_->readLists();
    }
    notifications_.post(NotificationName::ListPreferenceHasUpdated, nullptr);
    return {};
}

// With any other value than Announce::Yes a successful conversion posts nothing, which leaves it
// to the caller when the windows hear of it.
Errors KController::convertLists(const ListConversion& conversion,
                                 const ConversionProgress& progress, Announce announce) {
    const std::size_t cachedBefore = book_->monthLists().size();
    Errors errors = book_->convertLists(conversion, progress);
    // The input window gets the old-to-new maps directly and before the notification, because the
    // notification carries no maps.
    if (errors.empty() && myInputWinController_) {
        myInputWinController_->listsConverted(conversion.categoryMap, conversion.paywayMap);
    }
    // A failure before the write leaves every list as it was; one after it dropped the cached
    // months, which the windows must fetch again.
    if ((errors.empty() && announce == Announce::Yes) ||
        (!errors.empty() && (book_->monthLists().size() != cachedBefore ||
                             book_->categoryList() != conversion.categoryList))) {
        notifications_.post(NotificationName::ListPreferenceHasUpdated, nullptr);
    }
    return errors;
}

// Runs after each successful opening, in startUp, openBook and switchDataFolder, once book_ is the
// new book. A failure here is reported but does not take the book out of use.
void KController::finishPendingWork() {
    // A conversion that a crash cut short after its save still owes the description history.
    if (Status history = book_->finishHistoryConversion(); !history) {
        reportProblem(history.error());
    }
    // An import whose undo would no longer take back just that import is forgotten.
    if (const auto last = storedLastImport(environment_.defaults, book_->folder());
        last && !canStillUndo(*last, book_->backups())) {
        forgetLastImport(environment_.defaults, book_->folder());
    }
}

// Everything that can refuse the switch comes before the old book is touched, so an error returned
// from here means the old book is still in use. Errors are returned, not shown; the caller reports
// them. Naming the folder already in use, or none, succeeds without doing anything, and the
// handlers are not called.
Errors KController::switchDataFolder(const std::string& folder) {
    std::error_code ec;
    if (folder.empty() || folder == book_->folder() ||
        (!book_->folder().empty() && std::filesystem::equivalent(book_->folder(), folder, ec))) {
        return {};
    }
    // What was edited in the book in use reaches its files in its own folder first: nothing
    // of it may end up in the new one.
    if (Errors unsaved = book_->saveAllEditedData(); !unsaved.empty()) {
        return unsaved;
    }
    // The new folder is taken whole before anything changes: its lock, and its settings
    // dictionary (made when it has none).
    auto opened = Book::open(bookContext(), folder);
    if (!opened) {
        return {opened.error()};
    }
    // Held locally until the checks are through: each early return destroys it and leaves book_ as
    // it was.
    std::unique_ptr<Book> next = std::move(*opened);
    // Book::open can succeed without getting the lock. startUp accepts such a book, a switch does
    // not.
    if (!next->holdsLock()) {
        return {bookerror::folderNotTaken(folder)};
    }
    if (auto settings = next->settingsDictionary().read(); !settings) {
        return {settings.error()};
    }
    // The old book goes, and its lock with it; the undo of its last import goes with it too.
    forgetLastImport(environment_.defaults, book_->folder());
    // Has to happen while book_ is still the old book; the assignment that follows destroys it.
    book_->silenceRecords();
    book_ = std::move(next);
    finishPendingWork();
    // Read directly because the observer that would do it is registered only by startUp, and a
    // switch does not depend on that.
    [[maybe_unused]] const Status lists = book_->readLists();
    notifications_.post(NotificationName::ListPreferenceHasUpdated, nullptr);
    setSetting(environment_.defaults, Setting::DataPath, PlistValue(folder));
    if (Status written = environment_.defaults.synchronize(); !written) {
        // The folder is in use all the same; the next start would go back to the old one.
        reportProblem(written.error());
    }
    // Called last, so that a handler finds the new book, its lists and the stored path already in
    // place.
    for (const auto& handler : bookOpenedHandlers_) {
        handler(book_->folder());
    }
    return {};
}

bool KController::holdsList(const MonthDataList& list) const {
    return book_->holdsList(list);
}

void KController::moveData(const RecordPtr& record, MonthDataList& from) {
    // A caller can still hold a list of a book that has since been replaced, or of a month the
    // book has dropped.
    if (!holdsList(from)) {
        consoleLog("a record of a month no longer in use stays where it was");
        return;
    }
    book_->moveData(record, from);
}

// When an edit cannot be saved the book stays open and the errors are returned, so nothing unsaved
// is lost by closing.
Errors KController::closeBook() {
    if (Errors unsaved = book_->saveAllEditedData(); !unsaved.empty()) {
        if (environment_.host) {
            for (const Error& error : unsaved) {
                environment_.host->showError(error.describe());
            }
        }
        return unsaved;
    }
    book_ = closedBook();
    return {};
}

// The notification after a success is what brings the restored data to the windows; after a
// failure nothing is posted. The conversions, restoreSnapshot and mergeConflict follow the same
// pattern.
Result<BackupVersion> KController::restoreMonthVersion(int year, int month,
                                                       std::optional<std::uint64_t> sequence) {
    auto restored = book_->restoreMonthVersion(year, month, sequence);
    if (restored) {
        notifications_.post(NotificationName::ListPreferenceHasUpdated, nullptr);
    }
    return restored;
}

Errors KController::convertCategory(const ConversionMap& map) {
    Errors errors = book_->convertCategory(map);
    if (errors.empty()) {
        notifications_.post(NotificationName::ListPreferenceHasUpdated, nullptr);
    }
    return errors;
}

Errors KController::convertPayway(const ConversionMap& map) {
    Errors errors = book_->convertPayway(map);
    if (errors.empty()) {
        notifications_.post(NotificationName::ListPreferenceHasUpdated, nullptr);
    }
    return errors;
}

Result<Snapshot> KController::restoreSnapshot(std::uint64_t sequence) {
    auto restored = book_->restoreSnapshot(sequence);
    if (restored) {
        notifications_.post(NotificationName::ListPreferenceHasUpdated, nullptr);
    }
    return restored;
}

// Filed under the book's folder, so each folder has its own last import. The snapshot's sequence
// number is what undoLastImport later restores.
void KController::rememberImport(const Snapshot& snapshot, std::size_t records) {
    rememberLastImport(environment_.defaults, book_->folder(),
                       LastImport{snapshot.sequence, static_cast<std::int64_t>(records)});
    if (Status written = environment_.defaults.synchronize(); !written) {
        // The import is filed all the same; its undo lasts for this run only.
        consoleLog(written.error().describe());
    }
}

void KController::forgetImport(const std::string& folder) {
    // The defaults are written only when there was an entry to remove.
    if (forgetLastImport(environment_.defaults, folder)) {
        if (Status written = environment_.defaults.synchronize(); !written) {
            consoleLog(written.error().describe());
        }
    }
}

Result<Snapshot> KController::importRecords(const RecordArray& records,
                                            const ImportProgress& progress) {
    auto filed = book_->importRecords(records, progress);
    // A failed import leaves the one remembered earlier in place.
    if (filed) {
        rememberImport(*filed, records.size());
    }
    return filed;
}

// Checks against the backups at every call, because an import that could be undone when it was
// stored may not be any more. A book that does not hold its folder's lock has no import to offer.
std::optional<LastImport> KController::lastImport() const {
    if (!book_->holdsLock()) {
        return std::nullopt;
    }
    auto last = storedLastImport(environment_.defaults, book_->folder());
    if (!last || !canStillUndo(*last, book_->backups())) {
        return std::nullopt;
    }
    return last;
}

Result<Snapshot> KController::undoLastImport() {
    const auto last = lastImport();
    if (!last) {
        return Error{book_->folder(), "has no import to undo"};
    }
    // Goes through the controller's restoreSnapshot and not the book's, so the windows are
    // notified. The import is forgotten only after a success, which lets a failed undo be tried
    // again.
    auto restored = restoreSnapshot(last->snapshot);
    if (restored) {
        forgetImport(book_->folder());
    }
    return restored;
}

Result<ConflictReview> KController::mergeConflict(const ConflictCopy& copy) {
    auto merged = book_->mergeConflict(copy);
    if (merged) {
        notifications_.post(NotificationName::ListPreferenceHasUpdated, nullptr);
    }
    return merged;
}

// False means the file was not taken. True can also mean that only the question about the other
// folder was put: the switch and the list then follow from the host's answer.
bool KController::applicationOpenFile(const std::string& path) {
    const std::string extension = std::filesystem::path(path).extension().string();
    // extension() includes the dot while kMonthFileExtension does not, hence the substr(1). A size
    // below 2 is a name without an extension or one ending in a bare dot.
    if (extension.size() < 2 || std::string_view(extension).substr(1) != kMonthFileExtension) {
        return false;
    }
    const auto month = monthOfFileName(path);
    if (!month) {
        reportProblem(bookerror::notNamedAsMonthFile(path));
        return false;
    }
    // A month of another folder is a month of another account book: showing the same month
    // of this one instead would mislead.
    const std::filesystem::path parent = std::filesystem::absolute(path).parent_path();
    std::error_code ec;
    if (!std::filesystem::equivalent(parent, book_->folder(), ec)) {
        // Without a host nobody can be asked, and before the start no list could be shown.
        if (!environment_.host || !running_) {
            return false;
        }
        const std::string folder = parent.string();
        // Copied into the callback because the answer may come after this method has returned and
        // its locals are gone.
        const YearMonth shown = *month;
        environment_.host->askToOpenFolder(folder, [this, folder, shown](bool open) {
            if (!open) {
                return;
            }
            // switchDataFolder only returns its errors, so they are shown here; the list is not
            // opened then, as it would show the old book's month.
            if (Errors errors = switchDataFolder(folder); !errors.empty()) {
                for (const Error& error : errors) {
                    reportProblem(error);
                }
                return;
            }
            showListOfYear(shown.year, shown.month);
        });
        return true;
    }
    // Read before the list is shown, so that the window shows the month as it stands in the file.
    book_->readDataFromPath(path);
    showListOfYear(month->year, month->month);
    return true;
}

// The input window is asked first, since it may hold an entry not yet filed. If it objects, this
// attempt to quit ends with Cancel while the window puts its question.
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
    // Null tells the callers that no window can be had; they then return without effect.
    if (!running_ || !environment_.host) {
        return nullptr;
    }
    if (!window) {
        // The window is stored only once the host has returned it, so a window that calls back
        // into the controller while being made still finds the member empty.
        window = (environment_.host->*make)(*this);
    }
    return window.get();
}

void KController::showInputWindow() {
    InputWindow* input = windowFor(myInputWinController_, &WindowHost::makeInputWindow);
    if (!input) {
        return;
    }
    // Taken before showWindow, which changes it. Only a window that was hidden gets today's date;
    // in one already open the date the user is working with stays.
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
    // Taken before showInputWindow for the same reason. For a hidden window that call sets today's
    // date first, and the given one then replaces it; for a visible window the given date is
    // ignored.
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
    // A balance window already there is brought to the month of the list, which the two share.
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
    // Without a list window the chart keeps the period it chose itself.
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
    // Three cases: no window yet makes and shows one, a hidden one is brought to the front, and a
    // visible one only changes its contents.
    if (!myListWinController_) {
        showListWindow();
    } else if (!myListWinController_->isVisible()) {
        myListWinController_->bringToFront();
    }
    if (myListWinController_) {
        // Cleared before the month is shown, or a search left from earlier would hide some of its
        // records.
        myListWinController_->clearExtractKey();
        myListWinController_->showListOfYear(year, month);
    }
}

void KController::showCategoryList(int category, int year, int month) {
    showListOfYear(year, month);
    // The category is applied after showListOfYear, which clears the extract key. running_ is
    // checked again because a list window from an earlier start can still exist while the
    // controller is not running.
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
        case MenuCommand::RestoreFromBackup:
        case MenuCommand::OtherDevicesChanges:
        case MenuCommand::FindInAllMonths:
        case MenuCommand::ImportStatement:
        case MenuCommand::Export:
            return running_;
        case MenuCommand::UndoImport:
            // The only command that depends on more than running_: lastImport consults the backups
            // each time the menu is validated.
            return running_ && lastImport().has_value();
        case MenuCommand::Print:
        case MenuCommand::CloseWindow:
        case MenuCommand::Quit:
        case MenuCommand::Preferences:
        case MenuCommand::About:
            return true;
    }
    // Reached only by a value that is none of the enumerators. Leaving out a default label lets
    // the compiler warn when a new command is not handled above.
    return true;
}

// Keeps the balance on the month of the list. With either window not yet made there is nothing to
// match; showListWindow and showBalanceListWindow catch up when they are called.
void KController::listWinChangedDate() {
    if (myListWinController_ && myBalanceWinController_) {
        myBalanceWinController_->showDataOfYear(myListWinController_->year(),
                                                myListWinController_->month());
    }
}

}  // namespace ledgora
