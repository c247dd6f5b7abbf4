#pragma once

#include "app/Book.h"
#include "app/LastImport.h"
#include "app/MenuCommand.h"
#include "app/WindowHost.h"
#include "calc/Localizer.h"
#include "model/ApplicationDelegate.h"
#include "model/CivilDate.h"
#include "model/DataList.h"
#include "model/NotificationCenter.h"
#include "store/AtomicFile.h"
#include "store/Backups.h"
#include "store/DataFolder.h"
#include "store/FolderLock.h"
#include "store/MonthFile.h"
#include "store/Resources.h"
#include "store/Result.h"
#include "store/SaveJournal.h"
#include "store/UserDefaults.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora {

// Everything the controller works with, passed in so that the app, the command line and the
// tests each give their own.
struct ControllerEnvironment {
    UserDefaults& defaults;
    const Localizer& localizer;
    Language language = Language::English;
    const Clock& clock;
    WindowHost* host = nullptr;  // null: no windows
    // Where console lines go; standard error when empty.
    std::function<void(std::string_view)> console;
    // A data folder to work on instead of the user's, for this run only.
    std::optional<std::string> dataFolderOverride;
};

// The application controller: starts the system, owns the windows and the book of the data
// folder in use, and is the application delegate for as long as it lives. The book's
// operations that windows, the command line and scripts call are forwarded here.
class KController final : public ApplicationDelegate {
public:
    explicit KController(ControllerEnvironment environment);
    ~KController() override;
    KController(const KController&) = delete;
    KController& operator=(const KController&) = delete;

    // --- Start and stop ---------------------------------------------------------------

    // Starts at once when no password is stored; otherwise asks for it first.
    void confirmPassword();
    // Takes the data folder, performs the first-run set-up, reads the lists and opens the
    // windows the user chose. The error, if any, is also kept in startError().
    Status startUp();
    void quit();
    void registerMyNotifications();
    // Reads the category and payway lists from the settings dictionary.
    Status readListPreference();

    enum class TerminateReply { Now, Cancel };
    TerminateReply applicationShouldTerminate();
    // Saves every edited month; what could not be written is returned (and stays edited).
    Errors applicationWillTerminate();

    bool running() const { return running_; }
    const std::optional<Error>& startError() const { return startError_; }

    // --- Windows ----------------------------------------------------------------------

    void showInputWindow();
    void showInputWindowWithYear(int year, int month, int day);
    void showListWindow();
    void showGraphWindow();
    void showBalanceListWindow();
    void showPrefWindow();
    void showListOfYear(int year, int month);
    void showCategoryList(int category, int year, int month);
    void showPaywayList(int payway, int year, int month);
    // New Record and the List, Chart and Balance windows work only once the system runs;
    // Undo Import once it runs and has an import to undo; all other commands always.
    bool validateMenuItem(MenuCommand command) const;
    void listWinChangedDate();

    InputWindow* inputWindow() const { return myInputWinController_.get(); }
    ListWindow* listWindow() const { return myListWinController_.get(); }
    GraphWindow* graphWindow() const { return myGraphWinController_.get(); }
    BalanceWindow* balanceWindow() const { return myBalanceWinController_.get(); }
    PrefWindow* prefWindow() const { return myPrefWinController_.get(); }

    // --- The book ---------------------------------------------------------------------

    // The data folder in use. Before start-up, and after closeBook(), a book on no folder.
    Book& book() { return *book_; }
    const Book& book() const { return *book_; }
    // Closes the book in use and opens `folder` under its lock: the edited months are saved
    // first, every list is dropped, the lists of names are read from the new folder and
    // announced. When a save fails, or the new folder is held by another process, the book in
    // use stays open and the problem is reported and returned.
    Errors openBook(const std::string& folder);
    // Saves the edited months and closes the book, leaving a book on no folder. When a save
    // fails the book stays open and the errors are returned.
    Errors closeBook();
    // Makes `folder` the data folder: the book in use is saved and closed and `folder` opened
    // under its lock (openBook), then the user default DataPath names it. Nothing happens for
    // the folder in use; when the save fails or the folder cannot be taken, the book in use
    // stays and the errors are returned.
    Errors switchDataFolder(const std::string& folder);
    // Called with the folder of every book opened after the start (a switch of the data
    // folder), once the windows have been told: whoever names the app after its folder
    // follows it.
    void addBookOpenedHandler(std::function<void(const std::string& folder)> handler) {
        bookOpenedHandlers_.push_back(std::move(handler));
    }
    // Whether `list` is a month list of the book in use (and not one of a book closed since).
    bool holdsList(const MonthDataList& list) const;

    // --- Records ----------------------------------------------------------------------
    // What follows forwards to the book in use; Book.h says what each operation does.

    static std::map<MonthKey, RecordArray> assortDataArray(const RecordArray& records) {
        return Book::assortDataArray(records);
    }
    Errors addData(const RecordArray& records) { return book_->addData(records); }
    Status addData(const RecordArray& records, int year, int month) {
        return book_->addData(records, year, month);
    }
    void deleteData(const RecordArray& records) { book_->deleteData(records); }
    void deleteData(const RecordArray& records, int year, int month) {
        book_->deleteData(records, year, month);
    }
    void editData(const RecordArray& records) { book_->editData(records); }
    // A record of a book closed since (a window that still held it) is never filed into the
    // book in use.
    void moveData(const RecordPtr& record, MonthDataList& from) override;

    // --- Conversion -------------------------------------------------------------------

    // Renumber the records of every month (Book::convertCategory/convertPayway); a
    // conversion that went through is announced as ListPreferenceHasUpdated, so that every
    // window shows the records as they are now.
    Errors convertCategory(const ConversionMap& map);
    Errors convertPayway(const ConversionMap& map);
    // Puts edited lists of names in force (Book::convertLists) and announces the new lists,
    // which every window reads again. When it fails, nothing was converted; the lists are
    // announced all the same when the cached months had to be read again.
    // With Announce::No the caller posts "LGRListPreferenceHasUpDated" itself once done.
    enum class Announce { Yes, No };
    Errors convertLists(const ListConversion& conversion, const ConversionProgress& progress = {},
                        Announce announce = Announce::Yes);

    // --- Import -----------------------------------------------------------------------

    // Files the records of an imported statement (Book::importRecords, with its arguments) and
    // remembers the import as the folder's last one, written to the defaults at once so that
    // Undo Import outlives the run.
    Result<Snapshot> importRecords(const RecordArray& records, const ImportProgress& progress = {});
    // The last import into the book in use that Undo Import can take back; none on a closed
    // book, after its undo or a switch to another folder, and once its snapshot is gone or a
    // later import or restore came after it (LastImport.h).
    std::optional<LastImport> lastImport() const;
    // Puts the last import's snapshot back (restoreSnapshot) and forgets the import. Answers
    // the snapshot of what the restore replaced.
    Result<Snapshot> undoLastImport();

    // --- Lists and files --------------------------------------------------------------

    const std::vector<std::string>& categoryList() const { return book_->categoryList(); }
    const std::vector<std::string>& paywayList() const { return book_->paywayList(); }

    std::shared_ptr<DataList> listForYear(int year, int month, bool changeLastDate) override {
        return book_->listForYear(year, month, changeLastDate);
    }
    std::shared_ptr<DataList> listForYear(int year, int month) {
        return book_->listForYear(year, month, false);
    }
    std::shared_ptr<MonthDataList> monthListForYear(int year, int month) {
        return book_->monthListForYear(year, month);
    }

    const std::string& dataFolder() const { return book_->folder(); }
    SettingsDictionary settingsDictionary() const { return book_->settingsDictionary(); }
    std::string filePathForYear(int year, int month) const {
        return book_->filePathForYear(year, month);
    }
    Errors readAllData() { return book_->readAllData(); }
    Errors saveAllEditedData() { return book_->saveAllEditedData(); }
    Errors resaveAllDataFile() { return book_->resaveAllDataFile(); }
    std::vector<std::shared_ptr<DataList>> dataLists() { return book_->dataLists(); }

    // --- Backups ----------------------------------------------------------------------

    BackupStore backups() const { return book_->backups(); }
    // The book's restores; after one, ListPreferenceHasUpdated tells every window to take
    // its lists again (the old ones are dropped, and a snapshot may bring other names).
    Result<BackupVersion> restoreMonthVersion(int year, int month,
                                              std::optional<std::uint64_t> sequence);
    Result<Snapshot> restoreSnapshot(std::uint64_t sequence);
    // Merges another device's conflict copy into the book (Book::mergeConflict); after it,
    // ListPreferenceHasUpdated tells every window to take the month again.
    Result<ConflictReview> mergeConflict(const ConflictCopy& copy);
    // The desktop's request to open a month file: shows its month in the list window.
    bool applicationOpenFile(const std::string& path);

    // --- ApplicationDelegate ----------------------------------------------------------

    void editData(PaymentData& record) override { book_->editData(record); }
    int categoryCount() const override { return static_cast<int>(categoryList().size()); }
    NotificationCenter& notificationCenter() override { return notifications_; }
    CivilDate today() const override { return environment_.clock.today(); }
    void consoleLog(std::string_view line) override;
    // Sends the console lines to `tap` instead while one is set (a command line run in the
    // app prints its own, as it would on the folder itself); an empty one ends it.
    void tapConsole(std::function<void(std::string_view)> tap) { consoleTap_ = std::move(tap); }

    UserDefaults& defaults() { return environment_.defaults; }
    const Localizer& localizer() const { return environment_.localizer; }

private:
    BookContext bookContext();
    // A book on no folder, as before start-up.
    std::unique_ptr<Book> closedBook(std::string folder = {});
    // The window, made on first use; null before start-up or when the host has none.
    template <typename Window>
    Window* windowFor(std::unique_ptr<Window>& window,
                      std::unique_ptr<Window> (WindowHost::*make)(KController&));

    // A problem the user should see now: the console, and the host's alert.
    void reportProblem(const Error& error);
    // What a book just opened finishes of the run before it.
    void finishPendingWork();
    void rememberImport(const Snapshot& snapshot, std::size_t records);
    // Drops the folder's last import and writes the defaults.
    void forgetImport(const std::string& folder);

    ControllerEnvironment environment_;
    std::function<void(std::string_view)> consoleTap_;
    NotificationCenter notifications_;
    std::unique_ptr<Book> book_;
    std::unique_ptr<InputWindow> myInputWinController_;
    std::unique_ptr<ListWindow> myListWinController_;
    std::unique_ptr<GraphWindow> myGraphWinController_;
    std::unique_ptr<PrefWindow> myPrefWinController_;
    std::unique_ptr<BalanceWindow> myBalanceWinController_;
    bool running_ = false;
    std::optional<Error> startError_;
    std::vector<ObserverToken> observations_;
    std::vector<std::function<void(const std::string&)>> bookOpenedHandlers_;
};

}  // namespace ledgora
