// The controller's filing of records, its conversions, and the cache of month lists with
// their files.
#include "app/KController.h"

#include "model/ModifMonthList.h"
#include "store/AtomicFile.h"
#include "store/MonthFile.h"
#include "store/PropertyList.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <system_error>
#include <thread>

namespace ledgora {

namespace fs = std::filesystem;

// --- Records --------------------------------------------------------------------------

std::map<MonthKey, RecordArray> KController::assortDataArray(const RecordArray& records) {
    // A group is created only together with its first record, so no group is empty and callers may
    // use front(). Groups come in key order, and records keep their given order within a month. No
    // record may be null.
    std::map<MonthKey, RecordArray> groups;
    for (const RecordPtr& record : records) {
        groups[monthKey(record->year(), record->month())].push_back(record);
    }
    return groups;
}

Errors KController::addData(const RecordArray& records) {
    Errors errors;
    // Each month is filed and written on its own: when one fails, its error is kept and the
    // following months are still done.
    for (const auto& [key, group] : assortDataArray(records)) {
        const RecordPtr& first = group.front();
        if (Status filed = addData(group, first->year(), first->month()); !filed) {
            errors.push_back(filed.error());
        }
    }
    return logged(std::move(errors));
}

Status KController::addData(const RecordArray& records, int year, int month) {
    // Null for any month outside 1 to 12: 0 is turned away by monthListForYear, 13 or -1 by
    // listForYear.
    const auto list = monthListForYear(year, month);
    if (!list) {
        return Error{{}, "there is no month " + std::to_string(month) + " to file records in"};
    }
    // The list of an unreadable month is empty, so writing it would replace contents nobody has
    // seen. The test comes before addData, so a refusal leaves the list as it was.
    if (list->isReadOnly()) {
        return Error{filePathForYear(year, month),
                     "could not be read, so no record is added to it (" + list->loadError() + ")"};
    }
    list->addData(records);
    // The records are already in the list at this point; an error from here concerns the file
    // only.
    return writeDataListToFile(*list);
}

// Only the lists change here. Unlike addData, nothing is written, so the files follow at a later
// save.
void KController::deleteData(const RecordArray& records) {
    for (const auto& [key, group] : assortDataArray(records)) {
        deleteData(group, group.front()->year(), group.front()->month());
    }
}

void KController::deleteData(const RecordArray& records, int year, int month) {
    if (const auto list = monthListForYear(year, month)) {
        list->deleteData(records);
    }
}

void KController::editData(const RecordArray& records) {
    for (const auto& [key, group] : assortDataArray(records)) {
        // The change is noted for the month as a whole, so one record stands for its group: three
        // edited records of May give one notification, not three.
        editData(*group.front());
    }
}

void KController::editData(PaymentData& record) {
    const auto list = monthListForYear(record.year(), record.month());
    // A month whose file could not be read holds no record and is never written.
    if (list && !list->isReadOnly()) {
        list->dataHasChangedAndNotify();
    }
}

// The record already carries its new date, while from is the list it still sits in. With a date
// changed from 30 May to 2 June, target is June and from is May. A change within the same month
// finds target equal to from and moves nothing.
void KController::moveData(const RecordPtr& record, MonthDataList& from) {
    const auto target = monthListForYear(record->year(), record->month());
    if (!target || target.get() == &from) {
        return;
    }
    if (target->isReadOnly()) {
        consoleLog(filePathForYear(record->year(), record->month()) +
                   ": could not be read; a record of its month stays in " +
                   filePathForYear(from.year(), from.month()));
        return;
    }
    // Added before it is taken out, so at every moment at least one list holds the record.
    target->addData({record});
    from.deleteData({record});
    // From now on the two months are written in one step. Written apart, an interruption between
    // them could leave the record in both files or in neither.
    linkMonths(monthKey(from.year(), from.month()), monthKey(target->year(), target->month()));
}

void KController::linkMonths(MonthKey a, MonthKey b) {
    // Groups that share a month are merged, so a month is in one group at most. With {May, June}
    // and {July, August} present, linking June and July leaves the single group {May, June, July,
    // August}. The predicate gathers the members of each group just before that group is erased.
    std::set<MonthKey> joined = {a, b};
    std::erase_if(linkedMonths_, [&](const std::set<MonthKey>& group) {
        if (!group.contains(a) && !group.contains(b)) {
            return false;
        }
        joined.insert(group.begin(), group.end());
        return true;
    });
    linkedMonths_.push_back(std::move(joined));
}

void KController::forgetCleanLinks() {
    // A group is needed as long as one of its months still has to be written. A month in decoding_
    // counts as such: it is not in listStock_ yet, and its records may be moving at this very
    // moment.
    std::erase_if(linkedMonths_, [&](const std::set<MonthKey>& group) {
        return std::none_of(group.begin(), group.end(), [&](MonthKey key) {
            const auto cached = listStock_.find(key);
            const auto decoding = decoding_.find(key);
            return (cached != listStock_.end() && cached->second->isEdited()) ||
                   decoding != decoding_.end();
        });
    });
}

void KController::forgetMonth(int year, int month) {
    listStock_.erase(monthKey(year, month));
    // Key 0 is the list of the whole year. It was built from the month lists and would go on
    // holding the one dropped here.
    listStock_.erase(monthKey(year, 0));
    for (std::set<MonthKey>& group : linkedMonths_) {
        group.erase(monthKey(year, month));
    }
    // A group reduced to one month links nothing.
    std::erase_if(linkedMonths_, [](const std::set<MonthKey>& group) { return group.size() < 2; });
}

// --- Conversion -----------------------------------------------------------------------

Errors KController::convert(const std::function<void(MonthDataList&)>& converter,
                            std::string_view reason) {
    // Read every month before changing any: decoding may move records between months, and
    // each record must be converted exactly once, in the month that finally holds it.
    // A folder that cannot be listed, or a month that cannot be read, stops it before anything
    // changes.
    Errors errors = readAllData();
    // Month lists that have no file yet are converted too, so no record keeps an old index.
    std::vector<std::shared_ptr<MonthDataList>> months;
    // readAllData has filled the cache. The cast passes over the year lists, which are built from
    // the same month lists and would have their records converted twice.
    for (const auto& [key, list] : listStock_) {
        auto month = std::dynamic_pointer_cast<MonthDataList>(list);
        if (!month) {
            continue;
        }
        const std::string path = filePathForYear(month->year(), month->month());
        // A month may be unreadable in the cache without being in the errors just returned, for
        // instance when its file has since gone from the folder. Comparing paths keeps a month
        // from being named twice.
        const bool listed = std::any_of(errors.begin(), errors.end(),
                                        [&](const Error& error) { return error.path == path; });
        if (month->isReadOnly() && !listed) {
            errors.push_back(Error{path, month->loadError()});
        }
        months.push_back(std::move(month));
    }
    // Unreadable months were put into months as well, but each has an error by now, so the
    // converter never meets one.
    if (!errors.empty()) {
        for (Error& error : errors) {
            error.message += "; nothing was converted";
        }
        return logged(std::move(errors));
    }
    // The whole folder as it was, so that the conversion can be undone as one step.
    if (auto snapshot = backups().takeSnapshot(reason); !snapshot) {
        const Error& error = snapshot.error();
        return logged(Errors{Error{error.path, error.message + "; nothing was converted"}});
    }
    for (const auto& month : months) {
        converter(*month);
    }
    // The snapshot already holds the former files, so no separate versions are kept. Only lists
    // marked as edited are written, so the converter must mark what it changes; edits that were
    // waiting for a save go out with them.
    Errors written = writeMonths(editedMonths(), KeepVersions::No);
    backups().pruneSnapshots();
    return logged(std::move(written));
}

Errors KController::convertCategory(const ConversionMap& map) {
    return convert([&map](MonthDataList& list) { list.convertCategory(map); },
                   "convert-categories");
}

Errors KController::convertPayway(const ConversionMap& map) {
    return convert([&map](MonthDataList& list) { list.convertPayway(map); }, "convert-payways");
}

// --- Lists and files ------------------------------------------------------------------

SettingsDictionary KController::settingsDictionary() const {
    return SettingsDictionary(dataFolder_, environment_.language);
}

std::string KController::filePathForYear(int year, int month) const {
    return monthFilePath(dataFolder_, year, month);
}

std::shared_ptr<DataList> KController::listForYear(int year, int month, bool changeLastDate) {
    // As unsigned, a negative month becomes a very large number, so one comparison refuses both -1
    // and 13. Month 0 passes and stands for the whole year.
    if (static_cast<unsigned>(month) > 12u) {
        consoleLog("month:" + std::to_string(month) + " is not available!!");
        return nullptr;
    }
    const MonthKey key = monthKey(year, month);
    std::shared_ptr<DataList> list;
    if (const auto cached = listStock_.find(key); cached != listStock_.end()) {
        list = cached->second;
    } else if (const auto inProgress = decoding_.find(key); inProgress != decoding_.end()) {
        // A record moved while a month is being decoded can ask for that same month. It gets the
        // list in progress; reading the file again would make a second list and could go on
        // without end.
        return inProgress->second;
    } else {
        list = readDataListOfYear(year, month);
        if (list) {
            listStock_.emplace(key, list);
        }
    }
    // The ordinary list has been read and stored by now. The changed one is made anew at each call
    // and not stored, so a new setting takes effect at the next call.
    if (changeLastDate && environment_.defaults.boolForKey("changeMonthLastDate")) {
        const auto lastDate = environment_.defaults.integerForKey("monthLastDate");
        return std::make_shared<ModifMonthList>(year, month, static_cast<int>(lastDate));
    }
    return list;
}

std::shared_ptr<MonthDataList> KController::monthListForYear(int year, int month) {
    // The cast below would turn a year list into null anyway; leaving here saves reading twelve
    // months for it.
    if (month == 0) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<MonthDataList>(listForYear(year, month, false));
}

std::shared_ptr<DataList> KController::readDataListOfYear(int year, int month) {
    if (month == 0) {
        std::vector<std::shared_ptr<MonthDataList>> months;
        for (int m = 1; m <= 12; ++m) {
            // Taken through the cache, so the year list is given the very month lists that are
            // edited and saved, not copies of the files.
            months.push_back(monthListForYear(year, m));
        }
        return std::make_shared<YearDataList>(year, months);
    }
    if (month < 1 || month > 12) {
        return nullptr;
    }
    return readMonthList(year, month);
}

std::shared_ptr<MonthDataList> KController::damagedMonth(int year, int month, const Error& error) {
    reportProblem(Error{error.path, error.message + "; the file is left as it is"});
    // An empty list with the error text takes the month's place, so the file is not tried again at
    // each request. The isReadOnly tests before adding and writing keep the file from being
    // overwritten.
    auto list = std::make_shared<MonthDataList>(year, month);
    list->setLoadError(error.message);
    return list;
}

// One of the two parts is set: failure when the file could not be read, otherwise decoded, which
// may itself hold a decoding error. No member is touched, so several threads can run this at once.
KController::FetchedMonth KController::fetchMonth(const std::string& path) {
    FileContents contents = readWholeFile(path);
    if (contents.failure) {
        return {std::move(contents.failure), std::nullopt};
    }
    return {std::nullopt, decodeMonthFile(contents.bytes)};
}

void KController::prefetchMonths(const std::vector<std::string>& names) {
    std::vector<std::pair<MonthKey, std::string>> wanted;
    std::set<MonthKey> seen;
    for (const std::string& name : names) {
        const auto month = isTemporaryFileName(name) || name.starts_with('.')
                               ? std::nullopt
                               : monthOfFileName(name);
        if (!month) {
            continue;
        }
        const MonthKey key = monthKey(month->year, month->month);
        // Months already cached or being decoded are left out, since their lists may be ahead of
        // the files. The insertion into seen comes last and drops a second name for the same
        // month.
        if (!listStock_.contains(key) && !decoding_.contains(key) && seen.insert(key).second) {
            wanted.emplace_back(key, filePathForYear(month->year, month->month));
        }
    }
    // hardware_concurrency may answer 0, which becomes 1; 16 cores become 8. With 8 and five files
    // there are five workers. Below two nothing is fetched ahead, and readMonthList reads each
    // file itself.
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    const std::size_t workers = std::min<std::size_t>(cores, wanted.size());
    if (workers < 2) {
        return;
    }
    // Each worker takes the next file; the results are filed once all have finished.
    std::vector<std::optional<FetchedMonth>> fetched(wanted.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The atomic counter gives each index to one worker only, and a worker writes only the
        // slot of that index. The vector has its full size beforehand, so no lock is needed.
        for (std::size_t i = next++; i < wanted.size(); i = next++) {
            fetched[i] = fetchMonth(wanted[i].second);
        }
    };
    {
        // A jthread joins when destroyed, so the end of this block waits for all workers, also
        // after a failed thread start. The results may be read only after it, and what the workers
        // refer to must be declared outside it.
        std::vector<std::jthread> pool;
        try {
            for (std::size_t i = 0; i < workers; ++i) {
                pool.emplace_back(work);
            }
        } catch (const std::system_error&) {
            // Fewer threads only make it slower; the rest is read one by one as it is needed.
        }
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (fetched[i]) {
            prefetched_.emplace(wanted[i].first, std::move(*fetched[i]));
        }
    }
}

std::shared_ptr<MonthDataList> KController::readMonthList(int year, int month) {
    const std::string path = filePathForYear(year, month);
    const MonthKey key = monthKey(year, month);
    FetchedMonth fetched;
    // A result fetched ahead is used once and then removed, so a later reading of the month goes
    // to the file again.
    if (auto ahead = prefetched_.find(key); ahead != prefetched_.end()) {
        fetched = std::move(ahead->second);
        prefetched_.erase(ahead);
    } else {
        fetched = fetchMonth(path);
    }
    if (fetched.failure) {
        // No file simply means that nothing was recorded yet: the month is empty and can be
        // written. Other failures give a list that is never written.
        if (fetched.failure->notFound) {
            return std::make_shared<MonthDataList>(year, month);
        }
        return damagedMonth(year, month, fetched.failure->error);
    }
    if (!fetched.decoded->ok()) {
        return damagedMonth(year, month,
                            Error{path, "could not be read as a month file (" +
                                            fetched.decoded->error().message + ")"});
    }
    const auto list =
        makeMonthDataList(std::move(fetched.decoded->value()), YearMonth{year, month});
    // finishDecoding can move records, and moveData may then look for this month before
    // listForYear has stored it. While it stands here, that search finds this list.
    decoding_.emplace(key, list);
    list->finishDecoding();
    decoding_.erase(key);
    return list;
}

std::shared_ptr<DataList> KController::readDataFromPath(const std::string& path) {
    const auto month = monthOfFileName(path);
    if (!month) {
        return nullptr;
    }
    // Only the file name decides: what is read is that month's file in the data folder, whatever
    // folder the path names.
    return listForYear(month->year, month->month);
}

Status KController::writeDataListToFile(MonthDataList& list) {
    const std::string path = filePathForYear(list.year(), list.month());
    if (list.isReadOnly()) {
        return Error{path, "could not be read, so it is not written (" + list.loadError() + ")"};
    }
    const MonthKey key = monthKey(list.year(), list.month());
    const auto cached = listStock_.find(key);
    const auto group = std::find_if(linkedMonths_.begin(), linkedMonths_.end(),
                                    [key](const std::set<MonthKey>& g) { return g.contains(key); });
    // Written alone when no records moved between it and other months, or when the list is not the
    // cached one, since the links speak of the cached lists.
    if (cached == listStock_.end() || cached->second.get() != &list ||
        group == linkedMonths_.end()) {
        return writeOneMonth(list);
    }
    // The months that records moved between are written with it, all in one step.
    std::vector<std::shared_ptr<MonthDataList>> months;
    for (const MonthKey member : *group) {
        const auto found = listStock_.find(member);
        if (found == listStock_.end()) {
            continue;
        }
        auto month = std::dynamic_pointer_cast<MonthDataList>(found->second);
        // The requested month is always written, its partners only when edited. With May, June and
        // July linked and June edited, writing May writes May and June.
        if (month && (member == key || month->isEdited())) {
            months.push_back(std::move(month));
        }
    }
    const Errors errors = writeMonths(months, KeepVersions::Yes);
    // The caller's own month comes first among the errors. If only a partner failed, its error is
    // returned, so the caller still learns that the joint step was not complete.
    for (const Error& error : errors) {
        if (error.path == path) {
            return error;
        }
    }
    return errors.empty() ? Status::success() : Status(errors.front());
}

Status KController::writeOneMonth(MonthDataList& list) {
    const std::string path = filePathForYear(list.year(), list.month());
    if (list.isReadOnly()) {
        return Error{path, "could not be read, so it is not written (" + list.loadError() + ")"};
    }
    const std::string name = fs::path(path).filename().string();
    const BackupStore store = backups();
    // The old file is kept before it is replaced. If that fails, the month is not written and
    // stays edited for the next save.
    if (Status kept = store.keepVersion(name); !kept) {
        return Error{path, "was not replaced, because its previous version could not be kept (" +
                               kept.error().describe() + ")"};
    }
    if (Status written = writeFileAtomically(path, encodeMonthDataList(list)); !written) {
        return written;
    }
    // Old versions are thinned out only after the new file is in place, so a failed write costs
    // none of them. The edited mark goes last for the same reason.
    store.pruneVersions(name);
    list.setIsEdited(false);
    // This may have been the last edited month of its group, which then has nothing left to hold
    // together.
    forgetCleanLinks();
    return Status::success();
}

Errors KController::writeMonths(const std::vector<std::shared_ptr<MonthDataList>>& months,
                                KeepVersions keep) {
    Errors errors;
    std::vector<std::shared_ptr<MonthDataList>> writable;
    for (const auto& month : months) {
        if (month->isReadOnly()) {
            // An unreadable month gives an error but does not stop the others.
            errors.push_back(
                Error{filePathForYear(month->year(), month->month()),
                      "could not be read, so it is not written (" + month->loadError() + ")"});
        } else {
            writable.push_back(month);
        }
    }
    // writeOneMonth always keeps a version, so a single month with KeepVersions::No still takes
    // the path below.
    if (writable.size() == 1 && keep == KeepVersions::Yes) {
        if (Status written = writeOneMonth(*writable.front()); !written) {
            errors.push_back(written.error());
        }
        return errors;
    }
    std::vector<FileToWrite> files;
    files.reserve(writable.size());
    for (const auto& month : writable) {
        files.push_back({fs::path(filePathForYear(month->year(), month->month())).filename(),
                         encodeMonthDataList(*month)});
    }
    const std::vector<Status> written = writeFilesTogether(dataFolder_, files, backups(), keep);
    // written answers by position, so files must be built from writable in the same order. A month
    // that failed keeps its edited mark and is tried again at the next save.
    for (std::size_t i = 0; i < writable.size(); ++i) {
        if (written[i]) {
            writable[i]->setIsEdited(false);
        } else {
            errors.push_back(written[i].error());
        }
    }
    forgetCleanLinks();
    return errors;
}

std::vector<std::shared_ptr<MonthDataList>> KController::editedMonths() {
    if (myListWinController_) {
        // Comes before the gathering, because what the list window still holds can make one more
        // month edited.
        myListWinController_->saveData();
    }
    std::vector<std::shared_ptr<MonthDataList>> months;
    for (const auto& [key, list] : listStock_) {
        auto month = std::dynamic_pointer_cast<MonthDataList>(list);
        if (month && month->isEdited()) {
            months.push_back(std::move(month));
        }
    }
    return months;
}

Errors KController::readAllData() {
    std::error_code ec;
    const std::vector<std::string> names = entryNamesIn(dataFolder_, ec);
    if (ec) {
        // A folder that does not exist yet holds no data, which is no error.
        if (ec == std::errc::no_such_file_or_directory) {
            return {};
        }
        return logged(Errors{Error{dataFolder_, "could not be listed (" + ec.message() + ")"}});
    }
    // Only reading and decoding of single files happens on other threads. The lists are made, and
    // records moved between them, in the loop below on this thread.
    prefetchMonths(names);
    // Damaged months were reported when they were read; here they are only gathered.
    Errors errors;
    std::set<MonthKey> damaged;
    for (const std::string& name : names) {
        // The store's own entries (temporary files, backups, journal) are never months.
        if (isTemporaryFileName(name) || name.starts_with('.')) {
            continue;
        }
        const auto list =
            std::dynamic_pointer_cast<MonthDataList>(readDataFromPath(dataFolder_ + "/" + name));
        // Two names can lead to the same month; the set lets its error in only once.
        if (list && list->isReadOnly() &&
            damaged.insert(monthKey(list->year(), list->month())).second) {
            errors.push_back(
                Error{filePathForYear(list->year(), list->month()), list->loadError()});
        }
    }
    // A month that entered the cache by another way leaves its result behind. Kept, it would be
    // taken for the file's contents at some later reading.
    prefetched_.clear();
    return errors;
}

Errors KController::saveAllEditedData() {
    return logged(writeMonths(editedMonths(), KeepVersions::Yes));
}

Errors KController::releaseAllDataWithSave(bool save) {
    if (save) {
        // A failed save leaves every list in place, so the edits can be saved again. With save
        // false they are dropped.
        if (Errors errors = saveAllEditedData(); !errors.empty()) {
            return errors;
        }
    }
    listStock_.clear();
    // The links belong to the lists just dropped; with no list left there is nothing to write
    // together.
    linkedMonths_.clear();
    return {};
}

Errors KController::resaveAllDataFile() {
    // Unlike a conversion, an unreadable month does not stop this: its error stays in the result,
    // and the other months are rewritten.
    Errors errors = readAllData();
    if (auto snapshot = backups().takeSnapshot("resave"); !snapshot) {
        const Error& error = snapshot.error();
        errors.push_back(logged(Error{error.path, error.message + "; nothing was rewritten"}));
        return errors;
    }
    std::vector<std::shared_ptr<MonthDataList>> months;
    for (const auto& [key, list] : listStock_) {
        auto month = std::dynamic_pointer_cast<MonthDataList>(list);
        // Edited or not, every readable month is taken, since the aim is to write all files anew.
        // The unreadable ones would only add errors.
        if (month && !month->isReadOnly()) {
            months.push_back(std::move(month));
        }
    }
    for (Error& error : writeMonths(months, KeepVersions::No)) {
        // Logged one by one because those from readAllData were logged when they arose; logging
        // the whole collection would repeat them.
        errors.push_back(logged(std::move(error)));
    }
    backups().pruneSnapshots();
    return errors;
}

Result<BackupVersion> KController::restoreMonthVersion(int year, int month,
                                                       std::optional<std::uint64_t> sequence) {
    const std::string path = filePathForYear(year, month);
    if (month < 1 || month > 12) {
        return logged(Error{{}, "there is no month " + std::to_string(month)});
    }
    const std::string name = fs::path(path).filename().string();
    const BackupStore store = backups();
    const std::vector<BackupVersion> versions = store.versionsOf(name);
    // Searched from the back: without a sequence number the last version in the list is taken,
    // with one only the version that bears it.
    const auto version = std::find_if(versions.rbegin(), versions.rend(), [&](const auto& v) {
        return !sequence || v.sequence == *sequence;
    });
    if (version == versions.rend()) {
        return logged(Error{path, sequence ? "has no kept version " + std::to_string(*sequence)
                                           : std::string("has no kept version")});
    }
    const BackupVersion chosen = *version;
    // Read and decoded before anything is replaced, so a damaged version is refused while the
    // present file still stands. With the bytes in memory, pruning below cannot take them away.
    const FileContents contents = readWholeFile(chosen.path);
    if (contents.failure) {
        return logged(contents.failure->error);
    }
    if (auto decoded = decodeMonthFile(contents.bytes); !decoded) {
        return logged(Error{chosen.path, "could not be read as a month file (" +
                                             decoded.error().message + "); nothing was restored"});
    }
    // The file about to be replaced becomes a version itself, so the restoration can be undone in
    // the same way.
    if (Status kept = store.keepVersion(name); !kept) {
        return logged(Error{path,
                            "was not replaced, because its previous version could not be "
                            "kept (" +
                                kept.error().describe() + ")"});
    }
    // The bytes are written as they were read, not encoded anew, so the file equals the kept
    // version exactly.
    if (Status written = writeFileAtomically(path, contents.bytes); !written) {
        return logged(written.error());
    }
    store.pruneVersions(name);
    // The cached list and its unsaved edits go; the next request reads the restored file.
    forgetMonth(year, month);
    return chosen;
}

Result<Snapshot> KController::restoreSnapshot(std::uint64_t sequence) {
    const BackupStore store = backups();
    const std::vector<Snapshot> all = store.snapshots();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&](const Snapshot& s) { return s.sequence == sequence; });
    if (found == all.end()) {
        return logged(Error{store.folder(), "has no snapshot " + std::to_string(sequence)});
    }
    std::vector<FileToWrite> files;
    // Every file is read and checked before the first one is written, so one unreadable file means
    // that none is restored. The settings file is checked as a property list, the others as month
    // files.
    for (const std::string& name : found->files) {
        const std::string path = found->path + "/" + name;
        FileContents contents = readWholeFile(path);
        if (contents.failure) {
            return logged(contents.failure->error);
        }
        const bool readable = name == kSettingsFileName ? readPropertyListFile(path).ok()
                                                        : decodeMonthFile(contents.bytes).ok();
        if (!readable) {
            return logged(Error{path, "cannot be read; nothing was restored"});
        }
        files.push_back({name, std::move(contents.bytes)});
    }
    // The present state is kept first and returned, so the caller can undo the restoration with
    // its sequence number. It also makes separate versions of each month unnecessary below.
    auto before = store.takeSnapshot("before-restore");
    if (!before) {
        return logged(
            Error{before.error().path, before.error().message + "; nothing was restored"});
    }
    for (const Status& written : writeFilesTogether(dataFolder_, files, store, KeepVersions::No)) {
        if (!written) {
            return logged(written.error());
        }
    }
    // The cached lists describe the files before the restoration and could be written over the
    // restored ones. The names are read again because the settings file may have been restored
    // too.
    listStock_.clear();
    linkedMonths_.clear();
    [[maybe_unused]] const Status lists = readListPreference();
    store.pruneSnapshots();
    return before;
}

bool KController::applicationOpenFile(const std::string& path) {
    const std::string extension = fs::path(path).extension().string();
    // A name without an extension, or with only a dot, has fewer than two characters here;
    // substr(1) then leaves out the dot for the comparison.
    if (extension.size() < 2 || std::string_view(extension).substr(1) != kMonthFileExtension) {
        return false;
    }
    const auto month = monthOfFileName(path);
    if (!month) {
        reportProblem(Error{path, "is not named as a month file (Data_<year>_<month>.Ledgora)"});
        return false;
    }
    readDataFromPath(path);
    showListOfYear(month->year, month->month);
    return true;
}

std::vector<std::shared_ptr<DataList>> KController::dataLists() {
    // The errors can be dropped: they were reported or logged when they arose, and an unreadable
    // month is in the result as an empty list.
    [[maybe_unused]] const Errors unreadable = readAllData();
    std::vector<std::shared_ptr<DataList>> lists;
    lists.reserve(listStock_.size());
    // Whatever the cache holds is returned in key order, so year lists built earlier are among the
    // month lists.
    for (const auto& [key, list] : listStock_) {
        lists.push_back(list);
    }
    return lists;
}

}  // namespace ledgora
