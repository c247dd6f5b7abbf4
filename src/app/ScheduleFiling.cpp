// Filing a book's schedules: the records due filed into their months together with the
// schedules' dates of the last record filed, in one journaled step, so that nothing is filed
// twice whatever stops the process.
#include "app/Book.h"

#include "app/BookErrors.h"
#include "store/AtomicFile.h"
#include "store/DataFolder.h"

#include <filesystem>
#include <set>

namespace ledgora {

namespace fs = std::filesystem;

// Only a closed book or an unreadable dictionary comes back as an error. A single entry that
// cannot be read does not fail the call; it travels in the list's `unreadable` and `problems`.
Result<ScheduleList> Book::readSchedules() const {
    if (Status open = checkOpen(); !open) {
        return open.error();
    }
    auto dictionary = settingsDictionary().read();
    if (!dictionary) {
        return dictionary.error();
    }
    return readScheduleList(*dictionary);
}

// Replaces the whole value under the key. Pass a list that came from readSchedules, with its
// changes made in place: a list built afresh lacks the unreadable entries, and they would be lost
// from the file.
Status Book::writeSchedules(const ScheduleList& list) {
    if (Status open = checkOpen(); !open) {
        return open;
    }
    return settingsDictionary().setPreferenceDataListForKey(scheduleListValue(list),
                                                            std::string(kScheduleListKey));
}

// Works in two passes: the first finds what is due and changes nothing, the second adds the
// records and moves `lastFiled` forward in the local list. Month files and settings are then
// written in one step. Errors do not by themselves mean that nothing was filed, since an
// unreadable month stops only its own schedule.
ScheduleFiling Book::fileDueSchedules(CivilDate today, int closingDay) {
    ScheduleFiling filing;
    if (Status open = checkOpen(); !open) {
        filing.errors.push_back(open.error());
        return filing;
    }
    const SettingsDictionary settings = settingsDictionary();
    auto dictionary = settings.read();
    if (!dictionary) {
        filing.errors.push_back(logged(dictionary.error()));
        return filing;
    }
    ScheduleList list = readScheduleList(*dictionary);
    for (const std::string& problem : list.problems) {
        filing.problems.push_back(settings.dictionaryPathString() + ": " + problem);
        context_.log(filing.problems.back());
    }

    // Runs parallel to `list.schedules`. A schedule that is held or has nothing due keeps an empty
    // entry, so the second pass goes over it without a test of its own.
    std::vector<std::vector<CivilDate>> due(list.schedules.size());
    bool anyDue = false;
    for (std::size_t i = 0; i < list.schedules.size(); ++i) {
        const Schedule& schedule = list.schedules[i];
        std::vector<CivilDate> dates = dueDates(schedule, today, closingDay);
        if (dates.empty()) {
            continue;
        }
        // Asked only after dates were found, so a schedule with a missing category is reported as
        // held only when it has something to file.
        if (std::string why = heldBecause(schedule, categoryList_.size(), paywayList_.size());
            !why.empty()) {
            filing.held.push_back(schedule.details + ": " + why);
            context_.log("schedule \"" + schedule.details + "\" is held: " + why);
            continue;
        }
        due[i] = std::move(dates);
        anyDue = true;
    }
    // Leaves before the save below, so a call with nothing due writes no file.
    if (!anyDue) {
        return filing;
    }
    // What is edited reaches its files first, so that a failed step can drop every list and
    // read the folder again as it is on disk.
    if (Errors unsaved = saveAllEditedData(); !unsaved.empty()) {
        filing.errors = std::move(unsaved);
        return filing;
    }

    // Each month is listed once, however many records it gets. Two schedules due in January 2027
    // both give key 202701, and only the first insert adds the month, so its file is written once.
    std::vector<std::shared_ptr<MonthDataList>> months;
    std::set<MonthKey> touched;
    for (std::size_t i = 0; i < list.schedules.size(); ++i) {
        Schedule& schedule = list.schedules[i];
        for (const CivilDate date : due[i]) {
            const auto month = monthListForYear(date.year, date.month);
            if (!month || month->isReadOnly()) {
                // The rest of this schedule stays due for when the month can be read.
                const std::string path = filePathForYear(date.year, date.month);
                filing.errors.push_back(logged(bookerror::nothingAddedToUnreadable(
                    path, month ? month->loadError() : std::string("is not available"))));
                // Going on to later dates would move `lastFiled` past the one left out, and that
                // one would never fall due again. With January to March due and February
                // unreadable, January is filed and February and March stay due. Other schedules
                // carry on.
                break;
            }
            const RecordPtr record = scheduledRecord(schedule, date);
            month->addData({record});
            if (touched.insert(monthKey(date.year, date.month)).second) {
                months.push_back(month);
            }
            filing.filed.push_back({i, date, record});
            // `schedule` refers into `list`, so this date is part of what scheduleListValue stores
            // below.
            schedule.lastFiled = date;
        }
    }
    if (filing.filed.empty()) {
        return filing;
    }

    std::vector<FileToWrite> files;
    const BackupStore store = backups();
    Errors failures;
    for (const auto& month : months) {
        const std::string name =
            fs::path(filePathForYear(month->year(), month->month())).filename().string();
        // A version that could not be kept counts as a failure and stops the write below. Because
        // the versions are kept here, writeFilesTogether is called with KeepVersions::No.
        if (Status kept = store.keepVersion(name); !kept) {
            failures.push_back(bookerror::previousVersionNotKept(
                filePathForYear(month->year(), month->month()), kept.error()));
        }
        files.push_back({name, encodeMonthDataList(*month)});
    }
    PlistValue stored = std::move(*dictionary);
    stored.set(std::string(kScheduleListKey), scheduleListValue(list));
    files.push_back({std::string(kSettingsFileName), toXmlPropertyList(stored)});
    if (failures.empty()) {
        for (const Status& status : writeFilesTogether(folder_, files, store, KeepVersions::No)) {
            if (!status) {
                failures.push_back(status.error());
            }
        }
    }
    if (failures.empty()) {
        for (const auto& month : months) {
            // Cleared only once the files are in place; before that, the month would count as
            // saved without its new records being on disk.
            month->setIsEdited(false);
            store.pruneVersions(
                fs::path(filePathForYear(month->year(), month->month())).filename().string());
        }
        forgetCleanLinks();
    } else {
        // Either every file was replaced or none was: finish a step that could not be put
        // fully in place, then read the folder again from what is on disk.
        if (Status recovered = recoverDataFolder(folder_); !recovered) {
            failures.push_back(recovered.error());
        }
        forgetAllLists();
        // These records belong to the lists just dropped, so they must not be handed out.
        filing.filed.clear();
        for (Error& failure : failures) {
            filing.errors.push_back(logged(std::move(failure)));
        }
    }
    checkValid();
    return filing;
}

// Hands back the converted settings file instead of writing it, which leaves the caller to write
// it along with other files. An unreadable dictionary, one without schedules and two empty maps
// all give nothing, and the caller cannot tell them apart.
std::optional<FileToWrite> Book::settingsWithSchedulesConverted(
    const ConversionMap& categoryMap, const ConversionMap& paywayMap) const {
    auto dictionary = settingsDictionary().read();
    if (!dictionary || !dictionary->find(kScheduleListKey) ||
        (categoryMap.empty() && paywayMap.empty())) {
        return std::nullopt;
    }
    convertStoredSchedules(*dictionary, categoryMap, paywayMap);
    return FileToWrite{std::string(kSettingsFileName), toXmlPropertyList(*dictionary)};
}

// Takes the filed records out of their months again. The schedules' `lastFiled` is not touched, so
// the dates taken back do not fall due a second time.
Errors Book::unfileSchedules(const ScheduleFiling& filing) {
    std::vector<std::shared_ptr<MonthDataList>> months;
    std::set<MonthKey> touched;
    for (const FiledRecord& filed : filing.filed) {
        // Asks the record for its year and month instead of using `filed.date`, because an edit
        // since the filing may have moved it.
        const auto month = monthListForYear(filed.record->year(), filed.record->month());
        if (!month) {
            continue;
        }
        const RecordArray& records = month->dataListArray();
        // Compares pointers, so only the very record that was filed is removed, not another with
        // equal values. One already deleted is passed over.
        if (std::find(records.begin(), records.end(), filed.record) == records.end()) {
            continue;
        }
        month->deleteData({filed.record});
        if (touched.insert(monthKey(month->year(), month->month())).second) {
            months.push_back(month);
        }
    }
    Errors errors = logged(writeMonths(months, KeepVersions::Yes));
    checkValid();
    return errors;
}

}  // namespace ledgora
