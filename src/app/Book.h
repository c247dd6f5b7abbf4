#pragma once

#include "app/ListConversion.h"
#include "app/Schedule.h"
#include "calc/Localizer.h"
#include "model/DataList.h"
#include "store/AtomicFile.h"
#include "store/Backups.h"
#include "store/DataFolder.h"
#include "store/FolderLock.h"
#include "store/MonthFile.h"
#include "store/Result.h"
#include "store/SaveJournal.h"
#include "store/UserDefaults.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora {

struct ConflictCopy;
struct ConflictReview;

// The cache key of a month: year × 100 + month.
using MonthKey = std::int64_t;
inline MonthKey monthKey(int year, int month) {
    return static_cast<MonthKey>(year) * 100 + month;
}

// How far the filing of an import has come: months done of the months to write.
using ImportProgress = std::function<void(std::size_t done, std::size_t total)>;

// What a book asks of whoever holds it.
struct BookContext {
    UserDefaults& defaults;
    Language language = Language::English;
    // A line for the console.
    std::function<void(std::string_view)> log;
    // A problem the user should see now (the console and an alert).
    std::function<void(const Error&)> alert;
    // Called before the edited months are gathered for a save, so that a window can commit
    // what is still being typed.
    std::function<void()> commitEditing;
};

// One data folder at work: its lock, its category and payway lists, the month and year lists
// read from it, the months being decoded or read ahead, the months that records moved
// between, and every write, conversion and restore of its files. Closing the book drops all
// of it at once, so another folder can be opened without leftovers.
class Book {
public:
    // Makes `folder` when missing and takes its lock before anything else; under the lock it
    // finishes or drops a save or backup that a crash cut short, then makes the settings
    // dictionary of a new folder. A folder that cannot be made or locked (held by another
    // process, a lock file that cannot be used: FolderLock::acquire) is an error naming it,
    // and nothing in it was read or written; so is a new folder's dictionary that cannot be
    // written. The book holds the lock until it is destroyed.
    static Result<std::unique_ptr<Book>> open(BookContext context, std::string folder);

    // A book on `folder` under `lock`. Without a held lock it is a closed book (before
    // start-up, or a folder that could not be opened): it writes nothing, every write and
    // restore answering checkOpen()'s error.
    Book(BookContext context, std::string folder, FolderLock lock = {});
    ~Book();
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;

    const std::string& folder() const { return folder_; }
    bool holdsLock() const { return lock_.held(); }
    // Success when this book holds its folder's lock, else the error of a closed book (which
    // names the process holding the folder, when another one does).
    Status checkOpen() const;

    // --- Lists of names -----------------------------------------------------------------

    const std::vector<std::string>& categoryList() const { return categoryList_; }
    const std::vector<std::string>& paywayList() const { return paywayList_; }
    // Reads the category and payway lists from the settings dictionary; on failure both are
    // empty and the problem is reported. A closed book has none (and reports nothing).
    Status readLists();
    SettingsDictionary settingsDictionary() const;

    // --- Records ------------------------------------------------------------------------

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
    void editData(PaymentData& record);
    // Moves a record from `from` into the list of its own year and month (both then edited
    // and announced, neither written). Nothing happens when it is already there.
    void moveData(const RecordPtr& record, MonthDataList& from);

    // --- Conversion ---------------------------------------------------------------------

    // Renumbers the categories (payways) of every record and saves. Every month is read
    // first; a month that cannot be read stops the conversion before anything is changed.
    // The folder is kept as a snapshot first, and every month is written in one step.
    Errors convertCategory(const ConversionMap& map);
    Errors convertPayway(const ConversionMap& map);
    // Puts edited lists of names in force (BookConversion.cpp): every record is renumbered
    // with the maps, and the months, the settings dictionary with the new lists, and the
    // conversion of the description history are written in one journaled step after a
    // snapshot. A month that cannot be read, a failed save of what was edited before, or a
    // failed snapshot stops it before anything changes; a failed write leaves the folder as
    // it was and every list is read again from it. The lists of names are read again either
    // way. `progress` hears of each month read and converted.
    Errors convertLists(const ListConversion& conversion, const ConversionProgress& progress = {});
    // Converts the description history with what a confirmed conversion left for it in the
    // folder, once (run by the conversion itself, and at the start after a crash).
    Status finishHistoryConversion();

    // --- Schedules (ScheduleFiling.cpp) -------------------------------------------------

    // The schedules stored in the settings dictionary (none in a dictionary without them).
    Result<ScheduleList> readSchedules() const;
    // Stores the schedules (the unreadable entries kept) in the settings dictionary.
    Status writeSchedules(const ScheduleList& list);
    // Files every record due up to `today` that was not filed yet, with the schedules' dates
    // of the last record filed, in one journaled step: after a crash either the records and
    // those dates are all on disk or none. What was edited is saved first. A schedule whose
    // category or payway is not in the lists is held; one due in a month that cannot be read
    // stops there. When the step fails nothing is filed and every list is read again.
    ScheduleFiling fileDueSchedules(CivilDate today, int closingDay);
    // Takes the records of a filing out again, their months written in one step; the
    // schedules keep their dates, so the records are not filed again.
    Errors unfileSchedules(const ScheduleFiling& filing);

    // --- Import -------------------------------------------------------------------------

    // Files the records of an imported statement in one journaled step after an "import"
    // snapshot (ImportFiling.cpp), so that restoring the snapshot takes the whole import back
    // and a crash leaves none or all of it. What is edited is saved first; a month that
    // cannot be read, a failed save or a failed snapshot stops it with nothing filed. Months
    // that have no file yet get an empty one before the snapshot, so that the snapshot
    // restores them empty. Answers the snapshot taken. `progress`, when given, hears how many
    // of the months are ready (done of total); done reaches total once they are all written.
    // The filing is one step: it cannot be stopped half-way.
    Result<Snapshot> importRecords(const RecordArray& records, const ImportProgress& progress = {});

    // --- Lists and files ----------------------------------------------------------------

    // The list of a month (1..12) or a year (0), loaded and cached on first use; with
    // `changeLastDate` and the closing day on, a new closing-day list instead. Null, with a
    // console line, for a month outside 0..12.
    std::shared_ptr<DataList> listForYear(int year, int month, bool changeLastDate);
    // The month list of a month 1..12 (never a closing-day list), or null.
    std::shared_ptr<MonthDataList> monthListForYear(int year, int month);

    std::string filePathForYear(int year, int month) const;
    // Reads a list without consulting the cache (months of a year list come from it).
    std::shared_ptr<DataList> readDataListOfYear(int year, int month);
    // The cached list of the month a file name stands for, or null.
    std::shared_ptr<DataList> readDataFromPath(const std::string& path);
    Status writeDataListToFile(MonthDataList& list);
    // Loads every month file of the folder; the months that could not be read are returned
    // (they stay in the cache read-only, their files untouched).
    Errors readAllData();
    Errors saveAllEditedData();
    // Empties the cache, after saving when asked. When a save fails the cache is kept, so
    // that nothing is lost, and the errors are returned.
    Errors releaseAllDataWithSave(bool save);
    // Rewrites every month file in the current format, in one step after a snapshot.
    Errors resaveAllDataFile();

    const std::map<MonthKey, std::shared_ptr<MonthDataList>>& monthLists() const {
        return monthLists_;
    }
    const std::map<int, std::shared_ptr<YearDataList>>& yearLists() const { return yearLists_; }
    // Every loaded list in ascending order of its key (a year's list before its months),
    // after loading every month file.
    std::vector<std::shared_ptr<DataList>> dataLists();
    // Whether `list` is one of this book's month lists, cached or being decoded
    // (BookSwitch.cpp).
    bool holdsList(const MonthDataList& list) const;
    // The records of this book report no more changes: once it is closed, a window still
    // holding one cannot make the book in use file it (BookSwitch.cpp).
    void silenceRecords();
    // Drops the cached year list of a month list that announced a change.
    void forgetYearOf(const DataList* changedList);

    // --- Backups ------------------------------------------------------------------------

    // The earlier versions of the folder's files. Every replaced month file is kept as a
    // version first; conversions, resaves and restores of the whole folder as a snapshot.
    BackupStore backups() const { return BackupStore(folder_); }
    // The records of a kept month file (a version, or a month of a snapshot), read as it lies
    // among the backups, never through a symbolic link.
    static Result<DecodedMonth> readKeptMonth(const std::string& path);
    // Puts version `sequence` of a month file back (the newest when not given), after
    // keeping the file it replaces as a version, so that the restore can be undone too. The
    // edited months are saved first (a failed save stops the restore). The month is read
    // again on its next use. Answers the version restored.
    Result<BackupVersion> restoreMonthVersion(int year, int month,
                                              std::optional<std::uint64_t> sequence);
    // Puts every file of snapshot `sequence` back in one step, after a snapshot of the files
    // it replaces. Month files that the snapshot does not hold are left as they are. The
    // edited months are saved first. Every list is read again on its next use. Answers the
    // snapshot taken before.
    Result<Snapshot> restoreSnapshot(std::uint64_t sequence);

    // --- Other devices' changes (SyncMerge.cpp) -------------------------------------------

    // The conflict copies that sync engines left in the folder and that wait to be merged.
    // One whose merge was written before a kill kept it from being put away is put away now
    // (by the book that holds the lock) and not listed.
    std::vector<ConflictCopy> conflictCopies();
    // What merging the copy would do: the month as this book holds it (edits not yet saved
    // included) against the copy, three-way with the newest kept version that is their
    // common ancestor. A copy or month that cannot be read is an error naming it.
    Result<ConflictReview> reviewConflict(const ConflictCopy& copy);
    // Merges the copy into its file as one journaled step after a "merge" snapshot (the month
    // file's previous content kept as a version too), then moves the copy into the backups'
    // "conflicts" folder. The edited months are saved first. Nothing changes when anything
    // before the step fails. Answers the review that was merged.
    Result<ConflictReview> mergeConflict(const ConflictCopy& copy);

    // --- Invariants ---------------------------------------------------------------------

    // Whether the cached lists agree with each other: every record sits in exactly one
    // cached month list, that of its own month (unless its own month could not be read or
    // does not exist); the groups of linked months are disjoint; each month's sums agree
    // with its records; each cached year list holds exactly the records of its months. The
    // first disagreement found is described in `why`.
    bool valid(std::string* why = nullptr) const;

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

    std::shared_ptr<YearDataList> yearList(int year);
    std::shared_ptr<MonthDataList> readMonthList(int year, int month);
    std::shared_ptr<MonthDataList> damagedMonth(int year, int month, const Error& error);
    // Saves every edited month before a restore drops cached lists; a failure stops it.
    Status saveBeforeRestore();
    // Renumbers every record with `converter` after a snapshot named `reason`; a conversion
    // of the categories takes the description history along with `historyMap`; the schedules
    // are renumbered with it and `paywayMap` in the same step.
    Errors convert(const std::function<void(MonthDataList&)>& converter, std::string_view reason,
                   const ConversionMap& historyMap = {}, const ConversionMap& paywayMap = {});
    // The file that carries a conversion of the categories to the description history, written
    // in the same step as the months (finishHistoryConversion takes it up).
    static FileToWrite pendingHistoryConversion(const ConversionMap& categoryMap);
    // The settings dictionary with its schedules renumbered, to be written with the months of
    // a conversion; null when it holds no schedules (ScheduleFiling.cpp).
    std::optional<FileToWrite> settingsWithSchedulesConverted(const ConversionMap& categoryMap,
                                                              const ConversionMap& paywayMap) const;
    // Writes the months, the whole set in one step when there are several (or KeepVersions::No:
    // a snapshot was taken instead of versions), with the files `alongside` in the same step.
    Errors writeMonths(const std::vector<std::shared_ptr<MonthDataList>>& months, KeepVersions keep,
                       const std::vector<FileToWrite>& alongside = {});
    Status writeOneMonth(MonthDataList& list);
    // Every edited month list, after the holder committed what is being typed.
    std::vector<std::shared_ptr<MonthDataList>> editedMonths();
    // A record moved between two months makes them one: written apart, a crash between the
    // two writes would lose the record or keep it twice.
    void linkMonths(MonthKey a, MonthKey b);
    void forgetCleanLinks();
    void forgetMonth(int year, int month);
    void forgetAllLists();
    // Debug builds stop at once when an operation left the cached lists disagreeing.
    void checkValid() const;

    // Problems go to the console once, where they arise; results carry them to callers.
    Error logged(Error error) const;
    Errors logged(Errors errors) const;

    BookContext context_;
    std::string folder_;
    FolderLock lock_;
    std::vector<std::string> categoryList_;
    std::vector<std::string> paywayList_;
    std::map<MonthKey, std::shared_ptr<MonthDataList>> monthLists_;
    std::map<int, std::shared_ptr<YearDataList>> yearLists_;
    // Months whose file is being decoded: asked for again meanwhile (a file holding records
    // of another month whose file holds records of this one), they answer the list being
    // decoded instead of reading the file again.
    std::map<MonthKey, std::shared_ptr<MonthDataList>> decoding_;
    std::map<MonthKey, FetchedMonth> prefetched_;
    // Months holding records moved between them since they were last written.
    std::vector<std::set<MonthKey>> linkedMonths_;
};

}  // namespace ledgora
