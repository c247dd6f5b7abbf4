// Reading a book: month and year lists loaded on first use, month files read ahead several
// at a time, and damaged files standing in as read-only months.
#include "app/Book.h"

#include "app/BookErrors.h"
#include "model/ModifMonthList.h"
#include "store/AtomicFile.h"
#include "store/Config.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <system_error>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ledgora {

// Month 0 stands for the whole year and 1 to 12 for a single month; anything else is logged and
// gives null.
std::shared_ptr<DataList> Book::listForYear(int year, int month, bool changeLastDate) {
    // The cast turns a negative month into a huge number, so one comparison rejects both -1 and 13
    // while 0 passes.
    if (static_cast<unsigned>(month) > 12u) {
        context_.log(bookerror::monthNotAvailable(month));
        return nullptr;
    }
    std::shared_ptr<DataList> list;
    if (month == 0) {
        list = yearList(year);
    } else {
        const MonthKey key = monthKey(year, month);
        if (const auto inProgress = decoding_.find(key);
            inProgress != decoding_.end() && !monthLists_.contains(key)) {
            return inProgress->second;
        }
        list = monthListForYear(year, month);
    }
    // The replacement is built anew on each such call and is not cached. Callers that need the
    // book's own list pass false, as readDataFromPath does.
    if (changeLastDate && boolSetting(context_.defaults, Setting::ChangeMonthLastDate)) {
        const auto lastDate = integerSetting(context_.defaults, Setting::MonthLastDate);
        return std::make_shared<ModifMonthList>(year, month, static_cast<int>(lastDate));
    }
    return list;
}

// Each month is read once and then shared: later callers get the same object, edits included,
// until the lists are forgotten. A missing or damaged file yields a list too, and that is cached
// as well, so null means only that the month number was unusable.
std::shared_ptr<MonthDataList> Book::monthListForYear(int year, int month) {
    if (month == 0) {
        return nullptr;
    }
    if (static_cast<unsigned>(month) > 12u) {
        context_.log(bookerror::monthNotAvailable(month));
        return nullptr;
    }
    const MonthKey key = monthKey(year, month);
    if (const auto cached = monthLists_.find(key); cached != monthLists_.end()) {
        return cached->second;
    }
    // The month is in the middle of finishDecoding and not cached yet. Reading it again here would
    // recurse and leave two lists for one month, so the unfinished one is handed out.
    if (const auto inProgress = decoding_.find(key); inProgress != decoding_.end()) {
        return inProgress->second;
    }
    auto list = readMonthList(year, month);
    monthLists_.emplace(key, list);
    return list;
}

// Loads all twelve months through the cache, so the year is built from the very month objects that
// monthListForYear returns. Months without a file take part as empty lists.
std::shared_ptr<YearDataList> Book::yearList(int year) {
    if (const auto cached = yearLists_.find(year); cached != yearLists_.end()) {
        return cached->second;
    }
    std::vector<std::shared_ptr<MonthDataList>> months;
    for (int m = 1; m <= 12; ++m) {
        months.push_back(monthListForYear(year, m));
    }
    auto list = std::make_shared<YearDataList>(year, months);
    yearLists_.emplace(year, list);
    return list;
}

// Builds a list that is not cached: a single month is a separate object from the one in
// monthLists_, while a year is a new wrapper around the cached months.
std::shared_ptr<DataList> Book::readDataListOfYear(int year, int month) {
    if (month == 0) {
        std::vector<std::shared_ptr<MonthDataList>> months;
        for (int m = 1; m <= 12; ++m) {
            months.push_back(monthListForYear(year, m));
        }
        return std::make_shared<YearDataList>(year, months);
    }
    // Unlike listForYear, this refuses a bad month without a line in the log.
    if (month < 1 || month > 12) {
        return nullptr;
    }
    return readMonthList(year, month);
}

// Stands in for a file that could not be read: an empty month carrying the load error. Saving and
// conversion must be able to tell it from a month that is really empty, or the damaged file would
// be taken for one without records.
std::shared_ptr<MonthDataList> Book::damagedMonth(int year, int month, const Error& error) {
    context_.alert(bookerror::fileLeftAsItIs(error));
    auto list = std::make_shared<MonthDataList>(year, month);
    list->setLoadError(error.message);
    return list;
}

// Runs on several threads at once, so it must not touch the book's maps or its context; reporting
// is left to readMonthList. Exactly one part of the result is set: the read failure, or the
// decoding result, which may itself hold an error.
Book::FetchedMonth Book::fetchMonth(const std::string& path) {
    FileContents contents = readWholeFile(path);
    if (contents.failure) {
        return {std::move(contents.failure), std::nullopt};
    }
    return {std::nullopt, decodeMonthFile(contents.bytes)};
}

// Does only the reading and decoding ahead of time and leaves the results in prefetched_, where
// readMonthList picks them up. Linking them into the book stays on the calling thread.
void Book::prefetchMonths(const std::vector<std::string>& names) {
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
        // Skips months that are loaded or being decoded, and keeps one entry when several names
        // stand for the same month.
        if (!monthLists_.contains(key) && !decoding_.contains(key) && seen.insert(key).second) {
            wanted.emplace_back(key, filePathForYear(month->year, month->month));
        }
    }
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1, and
    // then nothing is read ahead. With 8 cores and 3 files there are 3 workers.
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    const std::size_t workers = std::min<std::size_t>(cores, wanted.size());
    if (workers < 2) {
        return;
    }
#if defined(__GLIBC__)
    // Each worker's records come from a heap of its own, which by default grows by a few
    // pages at a time; every step changes the process's memory map, which the other workers'
    // page faults then wait for (in the kernel, most of a whole-folder load went there).
    // Growing in large steps removes the contention; pages are mapped only when used, so the
    // resident memory stays the same.
    static const bool largeHeapSteps = mallopt(M_TOP_PAD, 16 << 20) == 1;
    (void)largeHeapSteps;
#endif
    // Each worker takes the next file; the results are filed once all have finished.
    std::vector<std::optional<FetchedMonth>> fetched(wanted.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The atomic increment gives each index to one worker, so each slot of fetched has a
        // single writer and needs no lock.
        for (std::size_t i = next++; i < wanted.size(); i = next++) {
            fetched[i] = fetchMonth(wanted[i].second);
        }
    };
    {
        // The jthreads join when this block ends, also after a failed start, so the loop below
        // sees finished results.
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

std::shared_ptr<MonthDataList> Book::readMonthList(int year, int month) {
    const std::string path = filePathForYear(year, month);
    const MonthKey key = monthKey(year, month);
    FetchedMonth fetched;
    // The entry is taken out as it is used, so a later read of the same month goes to the disk
    // again.
    if (auto ahead = prefetched_.find(key); ahead != prefetched_.end()) {
        fetched = std::move(ahead->second);
        prefetched_.erase(ahead);
    } else {
        fetched = fetchMonth(path);
    }
    if (fetched.failure) {
        // No file simply means a month without records, not damage: no alert and no load error.
        if (fetched.failure->notFound) {
            return std::make_shared<MonthDataList>(year, month);
        }
        return damagedMonth(year, month, fetched.failure->error);
    }
    if (!fetched.decoded->ok()) {
        return damagedMonth(year, month, bookerror::notAMonthFile(path, fetched.decoded->error()));
    }
    const auto list =
        makeMonthDataList(std::move(fetched.decoded->value()), YearMonth{year, month});
    // The list must be registered before finishDecoding, so that a lookup of this month meanwhile
    // finds it. The caller caches it only after this returns.
    decoding_.emplace(key, list);
    list->finishDecoding();
    decoding_.erase(key);
    return list;
}

// The path only tells the year and month; the list itself comes from the book's cache or folder.
std::shared_ptr<DataList> Book::readDataFromPath(const std::string& path) {
    const auto month = monthOfFileName(path);
    if (!month) {
        return nullptr;
    }
    return listForYear(month->year, month->month, false);
}

// Loads each month in the folder and returns one error per damaged month. A folder that does not
// exist counts as an empty book.
Errors Book::readAllData() {
    std::error_code ec;
    const std::vector<std::string> names = entryNamesIn(folder_, ec);
    if (ec) {
        if (ec == std::errc::no_such_file_or_directory) {
            return {};
        }
        return logged(Errors{bookerror::folderNotListed(folder_, ec)});
    }
    prefetchMonths(names);
    // Damaged months were reported when they were read; here they are only gathered.
    Errors errors;
    std::set<MonthKey> damaged;
    for (const std::string& name : names) {
        // The store's own entries (temporary files, backups, journal) are never months.
        if (isTemporaryFileName(name) || name.starts_with('.')) {
            continue;
        }
        const auto month = monthOfFileName(name);
        const auto list = month ? monthListForYear(month->year, month->month) : nullptr;
        if (list && list->isReadOnly() &&
            damaged.insert(monthKey(list->year(), list->month())).second) {
            errors.push_back(
                Error{filePathForYear(list->year(), list->month()), list->loadError()});
        }
    }
    // Leftovers must not outlive this pass, or a later read would take old contents instead of the
    // file's current ones.
    prefetched_.clear();
    checkValid();
    return errors;
}

// Loads the whole folder first, then returns the months together with the year lists already
// built, in key order. Years use month 0 in their key, which no cached month has, so neither
// displaces the other.
std::vector<std::shared_ptr<DataList>> Book::dataLists() {
    [[maybe_unused]] const Errors unreadable = readAllData();
    std::map<MonthKey, std::shared_ptr<DataList>> byKey(monthLists_.begin(), monthLists_.end());
    for (const auto& [year, list] : yearLists_) {
        byKey.emplace(monthKey(year, 0), list);
    }
    std::vector<std::shared_ptr<DataList>> lists;
    lists.reserve(byKey.size());
    for (const auto& [key, list] : byKey) {
        lists.push_back(list);
    }
    return lists;
}

}  // namespace ledgora
