// Filing an imported statement: every month it touches written in one journaled step, after
// a snapshot that takes the whole import back.
#include "app/Book.h"

#include "app/BookErrors.h"
#include "store/AtomicFile.h"

#include <sys/stat.h>
#include <filesystem>

namespace ledgora {

namespace fs = std::filesystem;

namespace {

Error nothingImported(const Error& cause) {
    return Error{cause.path, "nothing was imported: " + cause.message};
}

}  // namespace

Result<Snapshot> Book::importRecords(const RecordArray& records, const ImportProgress& progress) {
    if (Status open = checkOpen(); !open) {
        return logged(nothingImported(open.error()));
    }
    // What is edited reaches its files first, so that a failure later can drop every list and
    // read the folder again as it is on disk, and the snapshot holds it.
    if (Errors unsaved = saveAllEditedData(); !unsaved.empty()) {
        return nothingImported(unsaved.front());
    }
    const auto groups = assortDataArray(records);
    std::vector<std::shared_ptr<MonthDataList>> months;
    for (const auto& [key, group] : groups) {
        const int year = group.front()->year();
        const int month = group.front()->month();
        const auto list = monthListForYear(year, month);
        if (!list) {
            return logged(nothingImported(bookerror::noMonthToFileIn(month)));
        }
        if (list->isReadOnly()) {
            return logged(nothingImported(bookerror::nothingAddedToUnreadable(
                filePathForYear(year, month), list->loadError())));
        }
        months.push_back(list);
    }
    // A month without a file is given an empty one, so that the snapshot holds it as it was:
    // empty.
    for (const auto& month : months) {
        const std::string path = filePathForYear(month->year(), month->month());
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT &&
            month->dataListArray().empty()) {
            if (Status written = writeFileAtomically(path, encodeMonthDataList(*month)); !written) {
                return logged(nothingImported(written.error()));
            }
        }
    }
    auto snapshot = backups().takeSnapshot("import");
    if (!snapshot) {
        return logged(nothingImported(snapshot.error()));
    }
    const auto report = [&](std::size_t done) {
        if (progress) {
            progress(done, months.size());
        }
    };
    report(0);
    std::vector<FileToWrite> files;
    for (const auto& [key, group] : groups) {
        const auto list = monthListForYear(group.front()->year(), group.front()->month());
        list->addData(group);
    }
    for (const auto& month : months) {
        files.push_back(
            {fs::path(filePathForYear(month->year(), month->month())).filename().string(),
             encodeMonthDataList(*month)});
        // The last month is done when every file is in place.
        if (files.size() < months.size()) {
            report(files.size());
        }
    }
    const std::vector<Status> written =
        writeFilesTogether(folder_, files, backups(), KeepVersions::No);
    for (const Status& status : written) {
        if (!status) {
            // Either every file was replaced or none was: finish what could not be put fully in
            // place, then read the folder again as it is.
            const Error failure = status.error();
            [[maybe_unused]] const Status recovered = recoverDataFolder(folder_);
            forgetAllLists();
            return logged(nothingImported(failure));
        }
    }
    for (const auto& month : months) {
        month->setIsEdited(false);
    }
    report(months.size());
    forgetCleanLinks();
    backups().pruneSnapshots();
    checkValid();
    return snapshot;
}

}  // namespace ledgora
