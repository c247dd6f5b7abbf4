// Opening a book, its lists of names, and the bookkeeping of its caches.
#include "app/Book.h"

#include "app/BookErrors.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace ledgora {

Result<std::unique_ptr<Book>> Book::open(BookContext context, std::string folder) {
    // The folder is made first (several first runs may make it at once), then locked; from
    // there on this process alone works in it. Nothing is read or written without the lock:
    // another process could be writing the same files, and its records would be lost.
    if (Status made = makeDataFolder(folder); !made) {
        return made.error();
    }
    auto lock = FolderLock::acquire(folder);
    if (!lock) {
        return lock.error();
    }
    auto book = std::make_unique<Book>(std::move(context), std::move(folder), std::move(*lock));
    // A save or backup cut short by a crash is finished or dropped before anything is read,
    // and only now: another process's temporary files are never taken for leftovers.
    if (Status recovered = recoverDataFolder(book->folder_); !recovered) {
        book->context_.alert(recovered.error());
    }
    // A new folder gets its settings dictionary under the lock too; one that another process
    // wrote before is used as it is.
    if (auto settings = book->settingsDictionary().dataDictionaryPath(); !settings) {
        return settings.error();
    }
    return Result<std::unique_ptr<Book>>(std::move(book));
}

Book::Book(BookContext context, std::string folder, FolderLock lock)
    : context_(std::move(context)), folder_(std::move(folder)), lock_(std::move(lock)) {
    if (!context_.log) {
        context_.log = [](std::string_view line) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        };
    }
    if (!context_.alert) {
        context_.alert = [log = context_.log](const Error& error) { log(error.describe()); };
    }
}

Book::~Book() {
    // Every write of this run is finished or undone: the next start need not search for
    // leftovers.
    if (holdsLock()) {
        markCleanEnd(folder_);
    }
}

Status Book::checkOpen() const {
    if (holdsLock()) {
        return Status::success();
    }
    // The error says who holds the folder, when another process does.
    if (!folder_.empty()) {
        if (auto busy = FolderLock::heldElsewhere(folder_)) {
            return *busy;
        }
    }
    return bookerror::bookNotOpen(folder_);
}

Error Book::logged(Error error) const {
    context_.log(error.describe());
    return error;
}

Errors Book::logged(Errors errors) const {
    for (const Error& error : errors) {
        context_.log(error.describe());
    }
    return errors;
}

// --- Lists of names -------------------------------------------------------------------

SettingsDictionary Book::settingsDictionary() const {
    return SettingsDictionary(folder_, context_.language);
}

Status Book::readLists() {
    // A closed book has no lists: reading them would make a missing dictionary, unlocked.
    if (Status open = checkOpen(); !open) {
        categoryList_.clear();
        paywayList_.clear();
        return open;
    }
    const SettingsDictionary settings = settingsDictionary();
    const auto dictionary = settings.read();
    if (!dictionary) {
        categoryList_.clear();
        paywayList_.clear();
        context_.alert(dictionary.error());
        return dictionary.error();
    }
    categoryList_ = settings.stringListForKey(kCategoryListKey);
    paywayList_ = settings.stringListForKey(kPaywayListKey);
    return Status::success();
}

// --- The caches -----------------------------------------------------------------------

std::string Book::filePathForYear(int year, int month) const {
    return monthFilePath(folder_, year, month);
}

void Book::linkMonths(MonthKey a, MonthKey b) {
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

void Book::forgetCleanLinks() {
    std::erase_if(linkedMonths_, [&](const std::set<MonthKey>& group) {
        return std::none_of(group.begin(), group.end(), [&](MonthKey key) {
            const auto cached = monthLists_.find(key);
            return (cached != monthLists_.end() && cached->second->isEdited()) ||
                   decoding_.contains(key);
        });
    });
}

void Book::forgetMonth(int year, int month) {
    monthLists_.erase(monthKey(year, month));
    yearLists_.erase(year);
    for (std::set<MonthKey>& group : linkedMonths_) {
        group.erase(monthKey(year, month));
    }
    std::erase_if(linkedMonths_, [](const std::set<MonthKey>& group) { return group.size() < 2; });
}

void Book::forgetAllLists() {
    monthLists_.clear();
    yearLists_.clear();
    linkedMonths_.clear();
}

void Book::forgetYearOf(const DataList* changedList) {
    // A year list gathers the records of its months once: after a change of one of them it
    // would show deleted records and miss added ones. The next request gathers it again.
    if (changedList && changedList->month() != 0) {
        yearLists_.erase(changedList->year());
    }
}

void Book::checkValid() const {
#ifndef NDEBUG
    std::string why;
    if (!valid(&why)) {
        context_.log("the cached lists of " + folder_ + " disagree: " + why);
        assert(false && "Book::valid()");
    }
#endif
}

}  // namespace ledgora
