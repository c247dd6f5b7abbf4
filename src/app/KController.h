#pragma once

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

// The cache key of a month: year × 100 + month (month 0 for the year list).
using MonthKey = std::int64_t;
inline MonthKey monthKey(int year, int month) {
    return static_cast<MonthKey>(year) * 100 + month;
}

// The application controller: starts the system, owns the windows, the cache of loaded month
// lists and the current category and payway lists, files records into the months of their
// dates, converts every stored month after a list change, and saves edited months. It is the
// application delegate for as long as it lives.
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
    // all other commands always.
    bool validateMenuItem(MenuCommand command) const;
    void listWinChangedDate();

    InputWindow* inputWindow() const { return myInputWinController_.get(); }
    ListWindow* listWindow() const { return myListWinController_.get(); }
    GraphWindow* graphWindow() const { return myGraphWinController_.get(); }
    BalanceWindow* balanceWindow() const { return myBalanceWinController_.get(); }
    PrefWindow* prefWindow() const { return myPrefWinController_.get(); }

    // --- Records ----------------------------------------------------------------------

    // Records grouped by month (year × 100 + month), each group in the order given.
    static std::map<MonthKey, RecordArray> assortDataArray(const RecordArray& records);
    // Files every record into its month and writes each month file at once.
    Errors addData(const RecordArray& records);
    Status addData(const RecordArray& records, int year, int month);
    // Removes the records from their months; the files are written with the next save.
    void deleteData(const RecordArray& records);
    void deleteData(const RecordArray& records, int year, int month);
    // The months of the records recompute and announce themselves.
    void editData(const RecordArray& records);
    // Moves a record from `from` into the list of its own year and month (both then edited
    // and announced, neither written). Nothing happens when it is already there.
    void moveData(const RecordPtr& record, MonthDataList& from) override;

    // --- Conversion -------------------------------------------------------------------

    // Renumbers the categories (payways) of every record of the data folder and saves.
    // Every month is read first; a month that cannot be read stops the conversion before
    // anything is changed. The folder is kept as a snapshot first (backups()), and every
    // month is written in one step (writeFilesTogether).
    Errors convertCategory(const ConversionMap& map);
    Errors convertPayway(const ConversionMap& map);

    // --- Lists and files --------------------------------------------------------------

    const std::vector<std::string>& categoryList() const { return categoryList_; }
    const std::vector<std::string>& paywayList() const { return paywayList_; }

    // The list of a month (1..12) or a year (0), loaded and cached on first use; with
    // `changeLastDate` and the closing day on, a new closing-day list instead. Null, with a
    // console line, for a month outside 0..12.
    std::shared_ptr<DataList> listForYear(int year, int month, bool changeLastDate) override;
    std::shared_ptr<DataList> listForYear(int year, int month) {
        return listForYear(year, month, false);
    }
    // The month list of a month 1..12 (never a closing-day list).
    std::shared_ptr<MonthDataList> monthListForYear(int year, int month);

    const std::string& dataFolder() const { return dataFolder_; }
    SettingsDictionary settingsDictionary() const;
    std::string filePathForYear(int year, int month) const;
    // Reads a list without consulting the cache (months of a year list come from it).
    std::shared_ptr<DataList> readDataListOfYear(int year, int month);
    // The cached list of the month a file name stands for, or null.
    std::shared_ptr<DataList> readDataFromPath(const std::string& path);
    Status writeDataListToFile(MonthDataList& list);
    // Loads every month file of the data folder; the months that could not be read are
    // returned (they stay in the cache read-only, their files untouched).
    Errors readAllData();
    Errors saveAllEditedData();
    // Empties the cache, after saving when asked. When a save fails the cache is kept, so
    // that nothing is lost, and the errors are returned.
    Errors releaseAllDataWithSave(bool save);
    // Rewrites every month file in the current format, in one step after a snapshot.
    Errors resaveAllDataFile();

    // --- Backups ----------------------------------------------------------------------

    // The earlier versions of the data folder's files. Every replaced month file is kept as
    // a version first; conversions, resaves and restores of the whole folder as a snapshot.
    BackupStore backups() const { return BackupStore(dataFolder_); }
    // Puts version `sequence` of a month file back (the newest when not given), after
    // keeping the file it replaces as a version, so that the restore can be undone too. The
    // month is read again on its next use. Answers the version restored.
    Result<BackupVersion> restoreMonthVersion(int year, int month,
                                              std::optional<std::uint64_t> sequence);
    // Puts every file of snapshot `sequence` back in one step, after a snapshot of the files
    // it replaces. Month files that the snapshot does not hold are left as they are. Every
    // list is read again on its next use. Answers the snapshot taken before.
    Result<Snapshot> restoreSnapshot(std::uint64_t sequence);
    // The desktop's request to open a month file: shows its month in the list window.
    bool applicationOpenFile(const std::string& path);

    const std::map<MonthKey, std::shared_ptr<DataList>>& listStock() const { return listStock_; }
    // Every loaded list in ascending order of its key, after loading every month file.
    std::vector<std::shared_ptr<DataList>> dataLists();

    // --- ApplicationDelegate ----------------------------------------------------------

    void editData(PaymentData& record) override;
    int categoryCount() const override { return static_cast<int>(categoryList_.size()); }
    NotificationCenter& notificationCenter() override { return notifications_; }
    CivilDate today() const override { return environment_.clock.today(); }
    void consoleLog(std::string_view line) override;

    UserDefaults& defaults() { return environment_.defaults; }
    const Localizer& localizer() const { return environment_.localizer; }

private:
    // A month file as read and decoded, possibly ahead of its use and on another thread.
    struct FetchedMonth {
        std::optional<ReadFailure> failure;
        std::optional<Result<DecodedMonth>> decoded;
    };
    static FetchedMonth fetchMonth(const std::string& path);
    // Reads and decodes the month files among `names` that are not loaded yet, several at a
    // time; readMonthList takes them from there.
    void prefetchMonths(const std::vector<std::string>& names);

    std::shared_ptr<MonthDataList> readMonthList(int year, int month);
    std::shared_ptr<MonthDataList> damagedMonth(int year, int month, const Error& error);
    Errors convert(const std::function<void(MonthDataList&)>& converter, std::string_view reason);
    // Writes the months, the whole set in one step when there are several (or KeepVersions::No:
    // a snapshot was taken instead of versions).
    Errors writeMonths(const std::vector<std::shared_ptr<MonthDataList>>& months,
                       KeepVersions keep);
    Status writeOneMonth(MonthDataList& list);
    // Every edited month list; the list window first commits what is being typed.
    std::vector<std::shared_ptr<MonthDataList>> editedMonths();
    // A record moved between two months makes them one: written apart, a crash between the
    // two writes would lose the record or keep it twice.
    void linkMonths(MonthKey a, MonthKey b);
    void forgetCleanLinks();
    void forgetMonth(int year, int month);
    // Drops the cached year list of a month list that announced a change.
    void forgetYearOf(const void* changedList);
    // The window, made on first use; null before start-up or when the host has none.
    template <typename Window>
    Window* windowFor(std::unique_ptr<Window>& window,
                      std::unique_ptr<Window> (WindowHost::*make)(KController&));

    // Problems go to the console once, where they arise; results carry them to callers.
    Error logged(Error error);
    Errors logged(Errors errors);
    // A problem the user should see now: the console, and the host's alert.
    void reportProblem(const Error& error);

    ControllerEnvironment environment_;
    NotificationCenter notifications_;
    std::map<MonthKey, std::shared_ptr<DataList>> listStock_;
    // Months whose file is being decoded: asked for again meanwhile (a file holding records
    // of another month whose file holds records of this one), they answer the list being
    // decoded instead of reading the file again.
    std::map<MonthKey, std::shared_ptr<MonthDataList>> decoding_;
    std::map<MonthKey, FetchedMonth> prefetched_;
    // Months holding records moved between them since they were last written.
    std::vector<std::set<MonthKey>> linkedMonths_;
    std::unique_ptr<InputWindow> myInputWinController_;
    std::unique_ptr<ListWindow> myListWinController_;
    std::unique_ptr<GraphWindow> myGraphWinController_;
    std::unique_ptr<PrefWindow> myPrefWinController_;
    std::unique_ptr<BalanceWindow> myBalanceWinController_;
    bool running_ = false;
    std::vector<std::string> categoryList_;
    std::vector<std::string> paywayList_;
    std::string dataFolder_;
    FolderLock folderLock_;
    std::optional<Error> startError_;
    std::vector<ObserverToken> observations_;
};

}  // namespace ledgora
