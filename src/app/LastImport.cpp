/*
 * Keeps one dictionary in the user defaults, with an entry of two integers per data folder, and
 * decides from a backup listing whether an entry can still be undone. Reads, writes and removals
 * go through the same folder key, so they meet at the same entry. A write copies the whole
 * dictionary, changes one entry and stores it back, which leaves other folders' entries as they
 * were.
 */
#include "app/LastImport.h"

#include "store/Config.h"

#include <algorithm>
#include <filesystem>

namespace ledgora {

namespace {

// The same folder named another way (a trailing slash, "..", a link) is the same entry.
std::string folderKey(const std::string& folder) {
    std::error_code ec;
    // Also works when the last parts of the path don't exist yet. On an error the key is the
    // absolute path tidied as text only, with links left unresolved.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
    return ec ? std::filesystem::absolute(folder, ec).lexically_normal().string()
              : canonical.string();
}

}  // namespace

std::optional<LastImport> storedLastImport(const UserDefaults& defaults,
                                           const std::string& folder) {
    const PlistValue* all = settingValue(defaults, Setting::LastImports);
    const PlistValue* entry = all ? all->find(folderKey(folder)) : nullptr;
    if (!entry) {
        return std::nullopt;
    }
    const PlistValue* snapshot = entry->find("snapshot");
    const PlistValue* records = entry->find("records");
    // -1 for an entry that is absent or no number: neither can be a snapshot or a count.
    const std::int64_t sequence = snapshot ? snapshot->asInteger().value_or(-1) : -1;
    const std::int64_t count = records ? records->asInteger().value_or(-1) : -1;
    if (sequence < 0 || count < 0) {
        return std::nullopt;
    }
    return LastImport{static_cast<std::uint64_t>(sequence), count};
}

void rememberLastImport(UserDefaults& defaults, const std::string& folder, LastImport import) {
    const PlistValue* stored = settingValue(defaults, Setting::LastImports);
    // A stored value that is no dictionary is replaced by a fresh one.
    PlistValue all = stored && stored->isDict() ? *stored : PlistValue();
    PlistValue entry;
    entry.set("snapshot", PlistValue(static_cast<std::int64_t>(import.snapshot)));
    entry.set("records", PlistValue(import.records));
    all.set(folderKey(folder), std::move(entry));
    setSetting(defaults, Setting::LastImports, std::move(all));
}

bool forgetLastImport(UserDefaults& defaults, const std::string& folder) {
    const PlistValue* stored = settingValue(defaults, Setting::LastImports);
    if (!stored || !stored->isDict()) {
        return false;
    }
    PlistValue all = *stored;
    if (!all.remove(folderKey(folder))) {
        return false;
    }
    // With the last entry gone the setting itself is removed, so no empty dictionary stays behind.
    if (all.asDict()->empty()) {
        removeSetting(defaults, Setting::LastImports);
    } else {
        setSetting(defaults, Setting::LastImports, std::move(all));
    }
    return true;
}

bool canStillUndo(const LastImport& import, const BackupStore& backups) {
    const auto snapshots = backups.snapshots(BackupStore::SnapshotFiles::Omitted);
    const auto own = std::find_if(snapshots.begin(), snapshots.end(),
                                  [&](const Snapshot& s) { return s.sequence == import.snapshot; });
    // The number alone isn't enough: the snapshot must also have been taken for an import.
    if (own == snapshots.end() || own->reason != "import") {
        return false;
    }
    // Relies on the listing running from oldest to newest. With 5 "import" and 7 "before-restore",
    // import 5 can't be undone; a later snapshot with another reason doesn't matter.
    return std::none_of(std::next(own), snapshots.end(), [](const Snapshot& later) {
        return later.reason == "import" || later.reason == "before-restore";
    });
}

}  // namespace ledgora
