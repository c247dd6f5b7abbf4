// Putting earlier versions of a book's files back: one month, or a whole snapshot.
#include "app/Book.h"

#include "app/BookErrors.h"
#include "store/AtomicFile.h"
#include "store/PropertyList.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ledgora {

namespace fs = std::filesystem;

namespace {

// The category names a settings dictionary's bytes hold, or nullopt when they hold no list.
std::optional<std::vector<std::string>> categoryNamesIn(const std::vector<std::uint8_t>& bytes) {
    const auto parsed = parsePropertyList(bytes);
    const PlistValue* list = parsed ? parsed->find(kCategoryListKey) : nullptr;
    if (!list || !list->asArray()) {
        return std::nullopt;
    }
    return stringListOf(*list);
}

// How the description history's categories move when the lists `from` give way to `to`: each
// name to the same name (the first one not taken), a name `to` lacks to no category. Empty
// when nothing moves.
ConversionMap historyMapByName(const std::vector<std::string>& from,
                               const std::vector<std::string>& to) {
    ConversionMap map;
    std::vector<bool> taken(to.size(), false);
    for (std::size_t i = 0; i < from.size(); ++i) {
        int found = -1;
        for (std::size_t j = 0; j < to.size(); ++j) {
            if (!taken[j] && to[j] == from[i]) {
                taken[j] = true;
                found = static_cast<int>(j);
                break;
            }
        }
        if (found != static_cast<int>(i)) {
            map[static_cast<int>(i)] = found;
        }
    }
    return map;
}

}  // namespace

Status Book::saveBeforeRestore() {
    // A restore drops the cached lists it replaces: what was edited in them, and the records
    // moved between them and others, reach their files first (and so become what the restore
    // keeps).
    const Errors unsaved = saveAllEditedData();
    return unsaved.empty() ? Status::success()
                           : Status(bookerror::nothingRestored(unsaved.front()));
}

Result<DecodedMonth> Book::readKeptMonth(const std::string& path) {
    // What lies in the backups is read as it is there: a link planted there could bring any
    // file of the user's into the book.
    const FileContents contents = readWholeFile(path, FinalLink::Refuse);
    if (contents.failure) {
        return contents.failure->error;
    }
    auto decoded = decodeMonthFile(contents.bytes);
    if (!decoded) {
        return bookerror::notAMonthFile(path, decoded.error());
    }
    return decoded;
}

Result<BackupVersion> Book::restoreMonthVersion(int year, int month,
                                                std::optional<std::uint64_t> sequence) {
    const std::string path = filePathForYear(year, month);
    if (month < 1 || month > 12) {
        return logged(bookerror::noMonth(month));
    }
    if (Status open = checkOpen(); !open) {
        return logged(open.error());
    }
    if (Status saved = saveBeforeRestore(); !saved) {
        return saved.error();
    }
    const std::string name = fs::path(path).filename().string();
    const BackupStore store = backups();
    const std::vector<BackupVersion> versions = store.versionsOf(name);
    const auto version = std::find_if(versions.rbegin(), versions.rend(), [&](const auto& v) {
        return !sequence || v.sequence == *sequence;
    });
    if (version == versions.rend()) {
        return logged(bookerror::noKeptVersion(path, sequence));
    }
    const BackupVersion chosen = *version;
    // What lies in the backups is read as it is there: a link planted there could bring any
    // file of the user's into the book.
    const FileContents contents = readWholeFile(chosen.path, FinalLink::Refuse);
    if (contents.failure) {
        return logged(contents.failure->error);
    }
    if (auto decoded = decodeMonthFile(contents.bytes); !decoded) {
        return logged(
            bookerror::nothingRestored(bookerror::notAMonthFile(chosen.path, decoded.error())));
    }
    if (Status kept = store.keepVersion(name); !kept) {
        return logged(bookerror::previousVersionNotKept(path, kept.error()));
    }
    if (Status written = writeFileAtomically(path, contents.bytes); !written) {
        return logged(written.error());
    }
    store.pruneVersions(name);
    forgetMonth(year, month);
    checkValid();
    return chosen;
}

Result<Snapshot> Book::restoreSnapshot(std::uint64_t sequence) {
    if (Status open = checkOpen(); !open) {
        return logged(open.error());
    }
    if (Status saved = saveBeforeRestore(); !saved) {
        return saved.error();
    }
    const BackupStore store = backups();
    const std::vector<Snapshot> all = store.snapshots();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&](const Snapshot& s) { return s.sequence == sequence; });
    if (found == all.end()) {
        return logged(bookerror::noSnapshot(store.folder(), sequence));
    }
    std::vector<FileToWrite> files;
    for (const std::string& name : found->files) {
        const std::string path = found->path + "/" + name;
        FileContents contents = readWholeFile(path, FinalLink::Refuse);
        if (contents.failure) {
            return logged(contents.failure->error);
        }
        const bool readable = name == kSettingsFileName ? readPropertyListFile(path).ok()
                                                        : decodeMonthFile(contents.bytes).ok();
        if (!readable) {
            return logged(bookerror::snapshotFileUnreadable(path));
        }
        files.push_back({name, std::move(contents.bytes)});
    }
    // Lists of other names renumber the description history (kept outside the folder) by
    // name, in the same step as the files, as a conversion of the lists does.
    ConversionMap historyMap;
    for (const FileToWrite& file : files) {
        if (file.name == kSettingsFileName) {
            if (const auto restored = categoryNamesIn(file.bytes)) {
                historyMap = historyMapByName(categoryList_, *restored);
            }
        }
    }
    if (!historyMap.empty()) {
        files.push_back(pendingHistoryConversion(historyMap));
    }
    auto before = store.takeSnapshot("before-restore");
    if (!before) {
        return logged(bookerror::nothingRestored(before.error()));
    }
    for (const Status& written : writeFilesTogether(folder_, files, store, KeepVersions::No)) {
        if (!written) {
            return logged(written.error());
        }
    }
    forgetAllLists();
    [[maybe_unused]] const Status lists = readLists();
    if (Status history = finishHistoryConversion(); !history) {
        context_.log(history.error().describe());
    }
    store.pruneSnapshots();
    return before;
}

}  // namespace ledgora
