// Converting a book to edited lists of names: every month, the settings dictionary and the
// description history renumbered in one journaled step, after a snapshot.
#include "app/Book.h"

#include "app/BookErrors.h"
#include "app/DescriptionHistory.h"
#include "app/ListConversion.h"
#include "store/AtomicFile.h"
#include "store/Config.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>

namespace ledgora {

namespace fs = std::filesystem;

namespace {

// The pending conversion whose history part the defaults have taken, so that a crash after
// the defaults were written and before the pending file was removed converts nothing twice.
constexpr std::string_view kHistoryConversionDoneKey = "LGRHistoryConversionDone";
// Month files read per batch between two reports of progress.
constexpr std::size_t kMonthsPerStep = 16;

std::string randomToken() {
    std::random_device device;
    std::mt19937_64 generator((static_cast<std::uint64_t>(device()) << 32) ^ device());
    return std::to_string(generator());
}

PlistValue mapValue(const ConversionMap& map) {
    PlistArray pairs;
    for (const auto& [from, to] : map) {
        PlistDict pair;
        pair.emplace_back("Old", PlistValue(from));
        pair.emplace_back("New", PlistValue(to));
        pairs.emplace_back(std::move(pair));
    }
    return PlistValue(std::move(pairs));
}

std::optional<ConversionMap> mapFrom(const PlistValue* value) {
    const PlistArray* pairs = value ? value->asArray() : nullptr;
    if (!pairs) {
        return std::nullopt;
    }
    ConversionMap map;
    for (const PlistValue& pair : *pairs) {
        const PlistValue* from = pair.find("Old");
        const PlistValue* to = pair.find("New");
        const std::int64_t oldIndex = from ? from->asInteger().value_or(-1) : -1;
        // A new index of -1 is no category: the name is gone (a restore of other lists).
        const std::int64_t newIndex = to ? to->asInteger().value_or(-2) : -2;
        constexpr std::int64_t kMaxIndex = 1'000'000;
        if (oldIndex < 0 || newIndex < -1 || oldIndex > kMaxIndex || newIndex > kMaxIndex) {
            return std::nullopt;
        }
        map[static_cast<int>(oldIndex)] = static_cast<int>(newIndex);
    }
    return map;
}

}  // namespace

void convertDescriptionHistory(UserDefaults& defaults, const ConversionMap& categoryMap) {
    if (categoryMap.empty()) {
        return;
    }
    DescriptionHistory history;
    history.readRecentItemsFromDefault(defaults);
    // The lists may share entries with the counted descriptions: each is converted once.
    std::set<DescriptionEntry*> entries;
    for (const auto& entry : history.commonDescriptions()) {
        entries.insert(entry.get());
    }
    for (const auto& entry : history.recentDescriptions()) {
        entries.insert(entry.get());
    }
    for (const auto& [details, entry] : history.commonDescriptionsDB()) {
        entries.insert(entry.get());
    }
    for (DescriptionEntry* entry : entries) {
        if (const auto moved = categoryMap.find(entry->category); moved != categoryMap.end()) {
            entry->category = moved->second;
        }
    }
    history.storeToDefaults(defaults);
}

Errors Book::convertLists(const ListConversion& conversion, const ConversionProgress& progress) {
    const auto report = [&](std::size_t done, std::size_t total) {
        if (progress) {
            progress(done, total);
        }
    };
    if (Status open = checkOpen(); !open) {
        return logged(Errors{bookerror::nothingConverted(open.error())});
    }
    // What is edited reaches its files first, so that a failure later can drop every list
    // and read the folder again as it is on disk.
    if (Errors unsaved = saveAllEditedData(); !unsaved.empty()) {
        for (Error& error : unsaved) {
            error = bookerror::nothingConverted(error);
        }
        return unsaved;
    }
    const bool recordsChange = !conversion.categoryMap.empty() || !conversion.paywayMap.empty();
    if (!recordsChange) {
        const SettingsDictionary settings = settingsDictionary();
        if (settings.read() &&
            settings.stringListForKey(kCategoryListKey) == conversion.categoryList &&
            settings.stringListForKey(kPaywayListKey) == conversion.paywayList &&
            settings.preferenceDataListForKey(kColorListKey) == PlistValue(conversion.colorList)) {
            report(1, 1);
            return {};
        }
    }

    // Every month is read before any changes: decoding may move records between months, and
    // each record must be converted once, in the month that finally holds it.
    std::error_code listed;
    std::vector<std::string> names = entryNamesIn(folder_, listed);
    if (listed && listed != std::errc::no_such_file_or_directory) {
        return logged(
            Errors{bookerror::nothingConverted(bookerror::folderNotListed(folder_, listed))});
    }
    std::erase_if(names, [](const std::string& name) {
        return isTemporaryFileName(name) || name.starts_with('.') || !monthOfFileName(name);
    });
    if (!recordsChange) {
        names.clear();
    }
    // Reading, then converting and encoding each month, then writing them all (flushing every
    // file takes about as long as reading them).
    const std::size_t total = 3 * names.size() + 1;
    const std::size_t beforeWriting = 2 * names.size();
    std::size_t done = 0;
    report(done, total);
    Errors errors;
    std::set<MonthKey> damaged;
    for (std::size_t first = 0; first < names.size(); first += kMonthsPerStep) {
        const std::vector<std::string> batch(
            names.begin() + static_cast<std::ptrdiff_t>(first),
            names.begin() +
                static_cast<std::ptrdiff_t>(std::min(names.size(), first + kMonthsPerStep)));
        prefetchMonths(batch);
        for (const std::string& name : batch) {
            const auto month = monthOfFileName(name);
            const auto list = monthListForYear(month->year, month->month);
            if (list && list->isReadOnly() &&
                damaged.insert(monthKey(list->year(), list->month())).second) {
                errors.push_back(bookerror::nothingConverted(
                    Error{filePathForYear(list->year(), list->month()), list->loadError()}));
            }
            report(++done, total);
        }
    }
    prefetched_.clear();
    if (recordsChange) {
        // A month read earlier whose file has gone, or never was, holds records all the same.
        for (const auto& [key, month] : monthLists_) {
            if (month->isReadOnly() && !damaged.contains(key)) {
                damaged.insert(key);
                errors.push_back(bookerror::nothingConverted(
                    Error{filePathForYear(month->year(), month->month()), month->loadError()}));
            }
        }
    }
    if (!errors.empty()) {
        return logged(std::move(errors));
    }

    // The settings dictionary as it is, with the new lists in it.
    const SettingsDictionary settings = settingsDictionary();
    auto dictionary = settings.read();
    if (!dictionary) {
        return logged(Errors{bookerror::nothingConverted(dictionary.error())});
    }
    PlistValue stored = std::move(*dictionary);
    const auto strings = [](const std::vector<std::string>& list) {
        PlistArray array;
        for (const std::string& name : list) {
            array.emplace_back(name);
        }
        return PlistValue(std::move(array));
    };
    stored.set(std::string(kCategoryListKey), strings(conversion.categoryList));
    stored.set(std::string(kPaywayListKey), strings(conversion.paywayList));
    stored.set(std::string(kColorListKey), PlistValue(conversion.colorList));
    // The schedules' categories and payways are renumbered as the records are (Schedule.cpp).
    convertStoredSchedules(stored, conversion.categoryMap, conversion.paywayMap);

    // The whole folder as it was, so that the conversion can be undone as one step.
    if (auto snapshot = backups().takeSnapshot("convert-lists"); !snapshot) {
        return logged(Errors{bookerror::nothingConverted(snapshot.error())});
    }

    std::vector<std::shared_ptr<MonthDataList>> months;
    std::vector<FileToWrite> files;
    if (recordsChange) {
        for (const auto& [key, month] : monthLists_) {
            if (!conversion.categoryMap.empty()) {
                month->convertCategory(conversion.categoryMap);
            }
            if (!conversion.paywayMap.empty()) {
                month->convertPayway(conversion.paywayMap);
            }
            if (month->isEdited()) {
                months.push_back(month);
                files.push_back(
                    {fs::path(filePathForYear(month->year(), month->month())).filename().string(),
                     encodeMonthDataList(*month)});
            }
            report(std::min(++done, beforeWriting), total);
        }
    }
    files.push_back({std::string(kSettingsFileName), toXmlPropertyList(stored)});
    if (!conversion.categoryMap.empty()) {
        files.push_back(pendingHistoryConversion(conversion.categoryMap));
    }

    report(beforeWriting, total);
    const std::vector<Status> written =
        writeFilesTogether(folder_, files, backups(), KeepVersions::No);
    Errors failures;
    for (const Status& status : written) {
        if (!status) {
            failures.push_back(status.error());
        }
    }
    if (failures.empty()) {
        for (const auto& month : months) {
            month->setIsEdited(false);
        }
        forgetCleanLinks();
    } else {
        // Either every file was replaced or none was: finish a save that could not be put
        // fully in place, then read the folder again from what is on disk.
        if (Status recovered = recoverDataFolder(folder_); !recovered) {
            failures.push_back(recovered.error());
        }
        forgetAllLists();
    }
    [[maybe_unused]] const Status lists = readLists();
    if (Status history = finishHistoryConversion(); !history) {
        failures.push_back(history.error());
    }
    backups().pruneSnapshots();
    report(total, total);
    checkValid();
    return logged(std::move(failures));
}

FileToWrite Book::pendingHistoryConversion(const ConversionMap& categoryMap) {
    PlistDict pending;
    pending.emplace_back("Token", PlistValue(randomToken()));
    pending.emplace_back("CategoryMap", mapValue(categoryMap));
    return {std::string(kPendingHistoryFileName),
            toXmlPropertyList(PlistValue(std::move(pending)))};
}

Status Book::finishHistoryConversion() {
    // Only the process that holds the folder finishes what was left in it.
    if (!holdsLock()) {
        return Status::success();
    }
    const std::string path = folder_ + "/" + std::string(kPendingHistoryFileName);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return Status::success();
    }
    // The store's own file: never read through a link, never anything but a plain file.
    if (!S_ISREG(info.st_mode)) {
        return Error{path, "is not a regular file; the description history was not converted"};
    }
    const FileContents contents = readWholeFile(path, FinalLink::Refuse);
    if (contents.failure) {
        return contents.failure->error;
    }
    const auto parsed = parsePropertyList(contents.bytes);
    const PlistValue* token = parsed ? parsed->find("Token") : nullptr;
    const auto map = parsed ? mapFrom(parsed->find("CategoryMap")) : std::nullopt;
    UserDefaults& defaults = context_.defaults;
    if (token && token->asString() && map) {
        const std::string* done = defaults.object(kHistoryConversionDoneKey)
                                      ? defaults.object(kHistoryConversionDoneKey)->asString()
                                      : nullptr;
        if (!done || *done != *token->asString()) {
            convertDescriptionHistory(defaults, *map);
            defaults.set(std::string(kHistoryConversionDoneKey), PlistValue(*token->asString()));
        }
        // Written before the pending file goes; otherwise the file stays for the next start,
        // which converts the history as stored (the token tells it whether that was done).
        if (Status synced = defaults.synchronize(); !synced) {
            return synced;
        }
    } else {
        context_.log(path + ": is damaged; the description history was not converted");
    }
    std::error_code ignored;
    fs::remove(path, ignored);
    if (ignored) {
        return Error{path, "could not be removed (" + ignored.message() + ")"};
    }
    return flushFolder(folder_);
}

}  // namespace ledgora
