/*
 * Judges a data folder after the child working on it was killed, by comparing what is on disk with
 * a model of what was announced and filed. The harness calls restart first, because the controller
 * started there finishes or drops what the kill left half done; Checker::check then decodes the
 * month files itself, without a controller. Mismatches go through Checker::fault into the figures
 * shared with the harness, so one bad file or record does not keep the others from being examined.
 * As it goes, check sets the model to what it found, which is where the next child starts.
 */
#include "CrashChecker.h"

#include "app/DescriptionHistory.h"
#include "app/ListConversion.h"

#include "model/CivilDate.h"
#include "store/AtomicFile.h"
#include "store/Backups.h"
#include "store/DataFolder.h"
#include "store/MonthFile.h"
#include "store/Resources.h"
#include "store/SaveJournal.h"
#include "store/UserDefaults.h"

#include <cstdio>

namespace ledgora::crash {

namespace fs = std::filesystem;

// The kill number is the harness's own count, which it raises before it runs the checks, so a line
// names the kill that led to it.
void Checker::fault(const std::string& what) {
    ++figures_.otherFaults;
    if (printed_++ < 20) {
        std::printf("kill %llu: %s\n", static_cast<unsigned long long>(figures_.kills),
                    what.c_str());
    }
}

// An empty result has already been reported as a fault, so callers only have to skip the file.
std::optional<DecodedMonth> Checker::decode(const std::string& path) {
    const FileContents contents = readWholeFile(path);
    if (contents.failure) {
        fault(contents.failure->error.describe());
        return std::nullopt;
    }
    auto decoded = decodeMonthFile(contents.bytes);
    if (!decoded) {
        fault(path + ": " + decoded.error().message);
        return std::nullopt;
    }
    // The decoder's result is a different wrapper from the optional returned here, so the month is
    // moved out of it instead of copied.
    return std::move(*decoded);
}

// Gathers without judging duplicates: each copy of a record is appended under its id, and check
// counts them. A record in a file that does not decode is missing from the result, so check sees
// it as gone.
Found Checker::readFolder() {
    Found found;
    for (const std::string& name : entryNamesIn(folder_)) {
        const auto month = monthOfFileName(name);
        if (!month || name.starts_with('.')) {
            continue;
        }
        const auto decoded = decode(folder_ + "/" + name);
        if (!decoded) {
            continue;
        }
        // Set for each month that decodes, even with an empty note; check reads a month without an
        // entry as an empty note too.
        found.notes[monthKey(month->year, month->month)] = decoded->summary;
        for (const RecordPtr& record : decoded->records) {
            const auto id = idOf(record->details());
            if (!id) {
                fault(name + ": a record the test never made: " + record->details());
                continue;
            }
            found.records[*id].push_back(stateOf(*record));
        }
    }
    return found;
}

// Looks only at the backups' own rules, not at the model: the limits on their number, that each
// file decodes, and that it belongs where it is kept.
void Checker::checkBackups() {
    const BackupStore store(folder_);
    for (const MonthBackups& month : store.months()) {
        if (month.versions.size() > kVersionsKept) {
            fault("month " + std::to_string(month.month.year) + "/" +
                  std::to_string(month.month.month) + " has " +
                  std::to_string(month.versions.size()) + " versions");
        }
        for (const BackupVersion& version : month.versions) {
            // A version that cannot be decoded is reported inside decode; the condition adds the
            // case of a readable file that holds the wrong month.
            if (const auto decoded = decode(version.path);
                decoded && decoded->month != month.month) {
                fault(version.path + " holds another month");
            }
        }
    }
    const std::vector<Snapshot> snapshots = store.snapshots();
    if (snapshots.size() > kSnapshotsKept) {
        fault(std::to_string(snapshots.size()) + " snapshots");
    }
    for (const Snapshot& snapshot : snapshots) {
        bool settings = false;
        for (const std::string& file : snapshot.files) {
            if (file == kSettingsFileName) {
                settings = true;
            } else {
                // Called only for the fault it raises when the file is unreadable; the content is
                // not compared with anything.
                [[maybe_unused]] const auto decoded = decode(snapshot.path + "/" + file);
            }
        }
        if (!settings) {
            fault(snapshot.path + " holds no settings dictionary");
        }
    }
    // Read from the directory itself, since a snapshot still being made has a name starting with a
    // dot and must be gone after a restart.
    for (const std::string& name : entryNamesIn(store.folder() + "/snapshots")) {
        if (name.starts_with('.')) {
            fault("a half-made snapshot was left: " + name);
        }
    }
}

// Expects restart to have run on the folder. A change is announced before it is made, so a kill
// may land on either side of it: a record or note may hold its filed value or one announced since.
// The model is then overwritten even where a fault was found, so that one fault is not reported
// again after each later kill.
void Checker::check(Model& model) {
    Found found = readFolder();
    // The lists of names are those before a conversion under way or after it, and the
    // records agree with them.
    const SettingsDictionary settings(folder_, Language::English);
    const std::vector<std::string> categories = settings.stringListForKey(kCategoryListKey);
    const std::vector<std::string> payways = settings.stringListForKey(kPaywayListKey);
    bool converted = false;
    if (model.conversion) {
        const PendingConversion& c = *model.conversion;
        std::vector<std::string> swapped = c.field == 'c' ? model.categories : model.payways;
        // With a = 0 and b = 2, the names A, B, C become C, B, A. The swap is made on a copy, as
        // the model's own lists are still needed for the comparison below.
        std::swap(swapped.at(static_cast<std::size_t>(c.a)),
                  swapped.at(static_cast<std::size_t>(c.b)));
        converted = (c.field == 'c' ? categories : payways) == swapped;
    }
    if (!converted && (categories != model.categories || payways != model.payways)) {
        fault("the lists of names are neither those before the conversion nor after it");
    }
    for (auto& [id, record] : model.records) {
        const auto at = found.records.find(id);
        // No copy at all is a valid state: it matches a record that was never filed or whose
        // deletion was announced.
        const std::size_t copies = at == found.records.end() ? 0 : at->second.size();
        if (copies > 1) {
            fault("record r" + std::to_string(id) + " is stored " + std::to_string(copies) +
                  " times");
        }
        const std::optional<State> actual =
            copies ? std::optional(at->second.front()) : std::nullopt;
        if (record.filed) {
            ++figures_.recordsChecked;
        }
        bool acceptable = false;
        if (model.conversion && record.conversionChange && converted) {
            // Converted with the lists, and nothing changed it since.
            acceptable = actual == record.changes[*record.conversionChange];
        } else {
            // With the lists unconverted, a record must not show its converted state either. If
            // its changes are two edits and then the conversion, conversionChange is 2, so the
            // filed state and changes 0 and 1 are accepted and change 2 is refused. A record the
            // conversion did not touch may hold any of its changes.
            const std::size_t before = model.conversion && record.conversionChange
                                           ? *record.conversionChange
                                           : record.changes.size();
            acceptable = actual == record.filed;
            for (std::size_t i = 0; i < before; ++i) {
                acceptable = acceptable || actual == record.changes[i];
            }
        }
        // Only a filed record that has vanished counts as lost; one with wrong values is just a
        // fault. A lost record raises both figures, since fault is called for it as well.
        if (!acceptable) {
            if (record.filed && !actual) {
                ++figures_.recordsLost;
            }
            std::string expected = describe(record.filed);
            for (const auto& change : record.changes) {
                expected += " | " + describe(change);
            }
            fault("record r" + std::to_string(id) + " is " + describe(actual) + ", expected " +
                  expected);
        }
        // The found state becomes the filed one, and the changes announced before the kill are
        // dropped, because the child that would have filed them is dead.
        record.filed = actual;
        record.changes.clear();
        record.conversionChange.reset();
    }
    model.categories = categories;
    model.payways = payways;
    model.conversion.reset();
    // The loop above walks the model's records, so an id that is only on disk would go unnoticed
    // without this pass.
    for (const auto& [id, states] : found.records) {
        if (!model.records.contains(id)) {
            fault("record r" + std::to_string(id) + " was never announced");
        }
    }
    for (auto& [key, note] : model.notes) {
        const auto at = found.notes.find(key);
        const std::string actual = at == found.notes.end() ? std::string() : at->second;
        bool acceptable = actual == note.first;
        for (const std::string& change : note.second) {
            acceptable = acceptable || actual == change;
        }
        if (!acceptable) {
            fault("the note of " + std::to_string(key) + " is \"" + actual + "\", filed \"" +
                  note.first + "\"");
        }
        note.first = actual;
        note.second.clear();
    }
    model.pendingOperations = 0;
    checkBackups();
}

// The error_code overloads keep a failing directory read from throwing; the walk then ends and the
// count covers what was seen so far.
std::size_t temporaryFilesUnder(const fs::path& folder) {
    std::size_t count = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator entries(folder, ec);
         !ec && entries != fs::recursive_directory_iterator(); entries.increment(ec)) {
        if (isTemporaryFileName(entries->path().filename().string())) {
            ++count;
        }
    }
    return count;
}

// Uses the same defaults file, beside the folder, as the child did. When the controller does not
// start, the remaining checks are left out, as they would only repeat that failure.
void restart(const std::string& folder, Checker& checker) {
    const std::string defaultsPath = fs::path(folder).parent_path().string() + "/defaults.plist";
    auto loaded = UserDefaults::load(defaultsPath);
    UserDefaults defaults = loaded ? std::move(*loaded) : UserDefaults(defaultsPath);
    defaults.set("Version", PlistValue(1));
    const ResourceLocalizer localizer(Language::English);
    const FixedClock clock(CivilDate{2005, 6, 15});
    std::vector<std::string> console;
    // What the controller prints is kept in console, and each line becomes a fault below: a start
    // after a kill has to be silent.
    KController controller(
        ControllerEnvironment{defaults, localizer, Language::English, clock, nullptr,
                              [&](std::string_view line) { console.emplace_back(line); }, folder});
    controller.confirmPassword();
    if (!controller.running()) {
        checker.fault("the next start failed: " +
                      (controller.startError() ? controller.startError()->describe() : ""));
        return;
    }
    for (const Error& error : controller.readAllData()) {
        checker.fault("unreadable after the kill: " + error.describe());
    }
    for (const std::string& line : console) {
        checker.fault("the next start said: " + line);
    }
    // Each description of the history was stored naming its category, and still does after
    // any conversion of the lists.
    const std::vector<std::string> categories =
        SettingsDictionary(folder, Language::English).stringListForKey(kCategoryListKey);
    // Loaded again from disk, so that the stored history is examined and not the copy in memory.
    // If the load fails, the history stays empty and is reported as gone.
    auto stored = UserDefaults::load(defaults.path());
    DescriptionHistory history;
    if (stored) {
        history.readRecentItemsFromDefault(*stored);
    }
    if (history.commonDescriptionsDB().empty()) {
        checker.fault("the description history is gone");
    }
    // The harness filed one description per category, "h" followed by its name, so "hFood" must
    // point at the index where Food stands now. A swap that moved the names but not the history
    // shows up here. The sign is tested before the index is used, since a negative category would
    // turn into a huge one.
    for (const auto& [details, entry] : history.commonDescriptionsDB()) {
        const auto index = static_cast<std::size_t>(entry->category);
        if (entry->category < 0 || index >= categories.size() ||
            "h" + categories[index] != details) {
            checker.fault("the description " + details + " is filed under category " +
                          std::to_string(entry->category));
        }
    }
    if (fs::exists(folder + "/" + std::string(kPendingHistoryFileName))) {
        checker.fault("the history of a conversion was not finished at the start");
    }
    // Either entry still there means that the start did not finish with the journal, and a later
    // start could act on it again.
    if (fs::exists(folder + "/" + std::string(kJournalFolderName) + "/commit") ||
        fs::exists(folder + "/" + std::string(kJournalFolderName) + "/pending")) {
        checker.fault("the journal was not cleared at the start");
    }
    if (temporaryFilesUnder(folder) != 0) {
        checker.fault("temporary files were left after the start");
    }
}

}  // namespace ledgora::crash
