// Writing a book: records filed into the months of their dates, month files written alone or
// together with the months records moved between, saves, conversions and resaves.
#include "app/Book.h"

#include "app/BookErrors.h"
#include "store/AtomicFile.h"

#include <algorithm>
#include <filesystem>

namespace ledgora {

namespace fs = std::filesystem;

// --- Records --------------------------------------------------------------------------

std::map<MonthKey, RecordArray> Book::assortDataArray(const RecordArray& records) {
    // Groups come out in key order, and records keep their given order within a group. A group
    // exists only once a record is put in it, so callers may use front() unchecked.
    std::map<MonthKey, RecordArray> groups;
    for (const RecordPtr& record : records) {
        groups[monthKey(record->year(), record->month())].push_back(record);
    }
    return groups;
}

// Each month is filed and written on its own, so a failure in one is collected and the remaining
// months still go ahead.
Errors Book::addData(const RecordArray& records) {
    Errors errors;
    for (const auto& [key, group] : assortDataArray(records)) {
        const RecordPtr& first = group.front();
        if (Status filed = addData(group, first->year(), first->month()); !filed) {
            errors.push_back(filed.error());
        }
    }
    return logged(std::move(errors));
}

// The records enter the list before the file is written. If the write fails they stay in memory
// and the error is returned.
Status Book::addData(const RecordArray& records, int year, int month) {
    const auto list = monthListForYear(year, month);
    if (!list) {
        return bookerror::noMonthToFileIn(month);
    }
    // Refused before anything is added, which keeps the rule checked by valid() that an unreadable
    // month holds no records.
    if (list->isReadOnly()) {
        return bookerror::nothingAddedToUnreadable(filePathForYear(year, month), list->loadError());
    }
    list->addData(records);
    Status written = writeDataListToFile(*list);
    checkValid();
    return written;
}

// Takes the records out of their lists and, unlike addData, makes no write call itself.
void Book::deleteData(const RecordArray& records) {
    for (const auto& [key, group] : assortDataArray(records)) {
        deleteData(group, group.front()->year(), group.front()->month());
    }
}

void Book::deleteData(const RecordArray& records, int year, int month) {
    // A month without a list is passed over silently.
    if (const auto list = monthListForYear(year, month)) {
        list->deleteData(records);
    }
    checkValid();
}

// One record stands for its whole group, so ten edited records of one month lead to a single
// change notice for that month.
void Book::editData(const RecordArray& records) {
    for (const auto& [key, group] : assortDataArray(records)) {
        editData(*group.front());
    }
}

void Book::editData(PaymentData& record) {
    const auto list = monthListForYear(record.year(), record.month());
    // A month whose file could not be read holds no record and is never written.
    if (list && !list->isReadOnly()) {
        list->dataHasChangedAndNotify();
    }
}

void Book::moveData(const RecordPtr& record, MonthDataList& from) {
    // No check of the invariants here: a list hands its records of other months over one at a
    // time, so until the last one has moved the others are still where they were.
    const auto target = monthListForYear(record->year(), record->month());
    // Nothing to move when the date has no list or the record is already where it belongs.
    if (!target || target.get() == &from) {
        return;
    }
    // The record stays in the list it came from, since a read-only month is never written and
    // would lose it. recordsMisplaced accepts this one case of a record outside its month.
    if (target->isReadOnly()) {
        context_.log(bookerror::recordStaysIn(filePathForYear(record->year(), record->month()),
                                              filePathForYear(from.year(), from.month())));
        return;
    }
    // Added to the target before it leaves the source, so that some list holds the record
    // throughout.
    target->addData({record});
    from.deleteData({record});
    // Both files now depend on each other: writing one alone could leave the record in both files
    // or in neither. The link makes writeDataListToFile write them together.
    linkMonths(monthKey(from.year(), from.month()), monthKey(target->year(), target->month()));
}

// --- Writing --------------------------------------------------------------------------

Status Book::writeDataListToFile(MonthDataList& list) {
    const std::string path = filePathForYear(list.year(), list.month());
    if (list.isReadOnly()) {
        return bookerror::unreadableNotWritten(path, list.loadError());
    }
    const MonthKey key = monthKey(list.year(), list.month());
    const auto cached = monthLists_.find(key);
    const auto group = std::find_if(linkedMonths_.begin(), linkedMonths_.end(),
                                    [key](const std::set<MonthKey>& g) { return g.contains(key); });
    // The group is used only if this very object is the cached list of its month. Another list for
    // the same month, or a month without links, is written alone.
    if (cached == monthLists_.end() || cached->second.get() != &list ||
        group == linkedMonths_.end()) {
        return writeOneMonth(list);
    }
    // The months that records moved between are written with it, all in one step.
    std::vector<std::shared_ptr<MonthDataList>> months;
    for (const MonthKey member : *group) {
        const auto found = monthLists_.find(member);
        // The requested month is written even if unedited, its partners only if edited. With
        // March, April and May linked, a call for March while only April is edited writes March
        // and April.
        if (found != monthLists_.end() && (member == key || found->second->isEdited())) {
            months.push_back(found->second);
        }
    }
    const Errors errors = writeMonths(months, KeepVersions::Yes);
    for (const Error& error : errors) {
        // An error of the requested month goes first; otherwise the first error of a partner is
        // returned, so that a failed partner is not reported as success.
        if (error.path == path) {
            return error;
        }
    }
    return errors.empty() ? Status::success() : Status(errors.front());
}

// The order matters: the previous version is kept, then the file is replaced, and only then are
// versions pruned and the edited flag cleared. A failure at any step returns early with the list
// still marked as edited, so a later save picks it up again.
Status Book::writeOneMonth(MonthDataList& list) {
    const std::string path = filePathForYear(list.year(), list.month());
    if (list.isReadOnly()) {
        return bookerror::unreadableNotWritten(path, list.loadError());
    }
    if (Status open = checkOpen(); !open) {
        return open;
    }
    const std::string name = fs::path(path).filename().string();
    const BackupStore store = backups();
    // Without a kept version the file is left untouched rather than overwritten.
    if (Status kept = store.keepVersion(name); !kept) {
        return bookerror::previousVersionNotKept(path, kept.error());
    }
    if (Status written = writeFileAtomically(path, encodeMonthDataList(list)); !written) {
        return written;
    }
    store.pruneVersions(name);
    list.setIsEdited(false);
    forgetCleanLinks();
    return Status::success();
}

Errors Book::writeMonths(const std::vector<std::shared_ptr<MonthDataList>>& months,
                         KeepVersions keep, const std::vector<FileToWrite>& alongside) {
    Errors errors;
    // With no months given, a failing checkOpen is not reported, so saving a book without edits
    // does not fail on it.
    if (Status open = checkOpen(); !open && !months.empty()) {
        return {open.error()};
    }
    std::vector<std::shared_ptr<MonthDataList>> writable;
    for (const auto& month : months) {
        if (month->isReadOnly()) {
            // Unreadable months are reported but do not stop the others from being written.
            errors.push_back(bookerror::unreadableNotWritten(
                filePathForYear(month->year(), month->month()), month->loadError()));
        } else {
            writable.push_back(month);
        }
    }
    // The short way fits only this combination, because writeOneMonth always keeps a version and
    // knows nothing of further files.
    if (writable.size() == 1 && keep == KeepVersions::Yes && alongside.empty()) {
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
    // The extra files go behind the months, so index i below writable.size() is the same month in
    // files, written and writable. With two months and one extra file, results 0 and 1 belong to
    // months and 2 to the extra file.
    files.insert(files.end(), alongside.begin(), alongside.end());
    const std::vector<Status> written = writeFilesTogether(folder_, files, backups(), keep);
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (!written[i]) {
            errors.push_back(written[i].error());
        } else if (i < writable.size()) {
            // Cleared month by month, so a month whose write failed remains edited.
            writable[i]->setIsEdited(false);
        }
    }
    forgetCleanLinks();
    return errors;
}

std::vector<std::shared_ptr<MonthDataList>> Book::editedMonths() {
    // Runs before the flags are read, so a change it makes to a list is included in the result.
    if (context_.commitEditing) {
        context_.commitEditing();
    }
    std::vector<std::shared_ptr<MonthDataList>> months;
    for (const auto& [key, month] : monthLists_) {
        if (month->isEdited()) {
            months.push_back(month);
        }
    }
    return months;
}

Errors Book::saveAllEditedData() {
    Errors errors = logged(writeMonths(editedMonths(), KeepVersions::Yes));
    checkValid();
    return errors;
}

Errors Book::releaseAllDataWithSave(bool save) {
    if (save) {
        // A failed save returns before the lists are dropped, so unsaved changes survive in
        // memory. With save false the lists are dropped whatever their state.
        if (Errors errors = saveAllEditedData(); !errors.empty()) {
            return errors;
        }
    }
    forgetAllLists();
    return {};
}

// --- Conversion and resaving ------------------------------------------------------------

Errors Book::convert(const std::function<void(MonthDataList&)>& converter, std::string_view reason,
                     const ConversionMap& historyMap, const ConversionMap& paywayMap) {
    // Read every month before changing any: decoding may move records between months, and
    // each record must be converted exactly once, in the month that finally holds it.
    // A folder that cannot be listed, or a month that cannot be read, stops it before anything
    // changes.
    if (Status open = checkOpen(); !open) {
        return logged(Errors{open.error()});
    }
    Errors errors = readAllData();
    // Month lists that have no file yet are converted too, so no record keeps an old index.
    std::vector<std::shared_ptr<MonthDataList>> months;
    for (const auto& [key, month] : monthLists_) {
        const std::string path = filePathForYear(month->year(), month->month());
        // Errors already reported by readAllData are matched by path, so an unreadable month
        // appears once and not twice.
        const bool listed = std::any_of(errors.begin(), errors.end(),
                                        [&](const Error& error) { return error.path == path; });
        if (month->isReadOnly() && !listed) {
            errors.push_back(Error{path, month->loadError()});
        }
        months.push_back(month);
    }
    if (!errors.empty()) {
        for (Error& error : errors) {
            error = bookerror::nothingConverted(error);
        }
        return logged(std::move(errors));
    }
    // The whole folder as it was, so that the conversion can be undone as one step.
    if (auto snapshot = backups().takeSnapshot(reason); !snapshot) {
        // No snapshot means no conversion: up to here no list has been changed by the converter.
        return logged(Errors{bookerror::nothingConverted(snapshot.error())});
    }
    for (const auto& month : months) {
        converter(*month);
    }
    std::vector<FileToWrite> alongside;
    // The history conversion is written as a pending file in the same step as the months, and
    // carried out below only after that step has succeeded. This keeps the history from running
    // ahead of records that were not converted.
    if (!historyMap.empty()) {
        alongside.push_back(pendingHistoryConversion(historyMap));
    }
    if (auto settings = settingsWithSchedulesConverted(historyMap, paywayMap)) {
        alongside.push_back(std::move(*settings));
    }
    // No single versions are kept, since the snapshot already holds the whole folder. Only months
    // marked as edited after the converter ran are written.
    Errors written = writeMonths(editedMonths(), KeepVersions::No, alongside);
    if (written.empty() && !historyMap.empty()) {
        if (Status history = finishHistoryConversion(); !history) {
            written.push_back(history.error());
        }
    }
    backups().pruneSnapshots();
    checkValid();
    return logged(std::move(written));
}

// The same map serves as history map, so converting categories also carries the description
// history and the schedules along.
Errors Book::convertCategory(const ConversionMap& map) {
    return convert([&map](MonthDataList& list) { list.convertCategory(map); }, "convert-categories",
                   map);
}

// The empty history map means that no pending history file is written and no history step follows.
Errors Book::convertPayway(const ConversionMap& map) {
    return convert([&map](MonthDataList& list) { list.convertPayway(map); }, "convert-payways", {},
                   map);
}

// Unlike convert, this goes on after read errors: unreadable months are skipped, the readable ones
// are rewritten, and the read errors are returned with any from writing.
Errors Book::resaveAllDataFile() {
    if (Status open = checkOpen(); !open) {
        return logged(Errors{open.error()});
    }
    Errors errors = readAllData();
    // Every readable file is about to be replaced without keeping versions, so a failed snapshot
    // ends the run before the first write.
    if (auto snapshot = backups().takeSnapshot("resave"); !snapshot) {
        errors.push_back(logged(bookerror::nothingRewritten(snapshot.error())));
        return errors;
    }
    std::vector<std::shared_ptr<MonthDataList>> months;
    for (const auto& [key, month] : monthLists_) {
        // Edited or not, each readable month is taken, as the aim is to write the files anew.
        if (!month->isReadOnly()) {
            months.push_back(month);
        }
    }
    for (Error& error : writeMonths(months, KeepVersions::No)) {
        errors.push_back(logged(std::move(error)));
    }
    backups().pruneSnapshots();
    checkValid();
    return errors;
}

}  // namespace ledgora
