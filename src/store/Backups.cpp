/*
 * Keeps earlier contents of month files, and snapshots of the whole folder, by linking or copying
 * files into the backup folder, and finds them again by parsing entry names. No index or counter
 * is held in memory: each listing is rebuilt from the folder, and the next sequence number is one
 * above the highest found there. Methods that write or delete call checkFolders first; the writing
 * ones then make folders from parent to child, fill them through keepFile and flush the folder
 * last. Pruning is a separate step that keepVersion and takeSnapshot leave to their caller.
 */
#include "store/Backups.h"

#include "store/AtomicFile.h"
#include "store/DataFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace ledgora {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMonthsFolder = "months";
constexpr std::string_view kSnapshotsFolder = "snapshots";
// Names with either of these two prefixes do not start with a digit, so parseName rejects them and
// snapshots() never lists them. removeLeftovers finds them by the prefix.
constexpr std::string_view kIncompletePrefix = ".incomplete-";
constexpr std::string_view kRemovedPrefix = ".removed-";

// "000017-20250314T101502Z..." → 17, the time as "2025-03-14T10:15:02Z" and the rest.
struct ParsedName {
    std::uint64_t sequence = 0;
    std::string time;
    std::string rest;
};

std::optional<ParsedName> parseName(std::string_view name) {
    std::uint64_t sequence = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), sequence);
    const std::size_t digits = static_cast<std::size_t>(end - name.data());
    // from_chars fails on a name without a leading digit and on a number too large for 64 bits.
    // The size test must come before name[digits], which would read past the end of a name made of
    // digits alone.
    if (ec != std::errc() || digits == 0 || digits >= name.size() || name[digits] != '-') {
        return std::nullopt;
    }
    // In "000017-20250314T101502Z.Ledgora" digits is 6, so the stamp is the 16 characters from
    // index 7, with T at its index 8 and Z at 15. A name that ends early gives a shorter stamp,
    // hence the size test before the indexing.
    const std::string_view stamp = name.substr(digits + 1, 16);
    if (stamp.size() != 16 || stamp[8] != 'T' || stamp[15] != 'Z') {
        return std::nullopt;
    }
    ParsedName parsed;
    parsed.sequence = sequence;
    parsed.time = std::string(stamp.substr(0, 4)) + "-" + std::string(stamp.substr(4, 2)) + "-" +
                  std::string(stamp.substr(6, 2)) + "T" + std::string(stamp.substr(9, 2)) + ":" +
                  std::string(stamp.substr(11, 2)) + ":" + std::string(stamp.substr(13, 2)) + "Z";
    // Skips the digits, the dash and the stamp: 6 + 17 = 23 in the example, which leaves
    // ".Ledgora". Callers tell versions from snapshots by this rest.
    parsed.rest = std::string(name.substr(digits + 17));
    return parsed;
}

// Pads to at least six digits: 17 gives "000017", while 1000000 takes seven. Listings sort by the
// parsed number, not the text, so the longer name still comes last.
std::string sequenceText(std::uint64_t sequence) {
    char text[32];
    std::snprintf(text, sizeof text, "%06llu", static_cast<unsigned long long>(sequence));
    return text;
}

bool sameContent(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) {
        return false;
    }
    // The same device and inode mean that both names are hard links to one file, or lead to it, so
    // nothing needs to be read.
    if (first.st_dev == second.st_dev && first.st_ino == second.st_ino) {
        return true;
    }
    if (first.st_size != second.st_size) {
        return false;
    }
    // `a` is the store's own version, where a link is refused; `b` is the user's file, which may
    // be one. A failed read counts as different, so keepVersion goes on to keep a version instead
    // of skipping it.
    const FileContents one = readWholeFile(a, FinalLink::Refuse);
    const FileContents other = readWholeFile(b);
    return !one.failure && !other.failure && one.bytes == other.bytes;
}

// With these codes the link cannot be made between these two places or for this file, though a
// copy may still work. Other failures, such as a full disk or a name already taken, are returned
// by keepFile as errors.
bool linksAreUnsupported(int code) {
    return code == EPERM || code == EXDEV || code == EMLINK || code == ENOTSUP ||
           code == EOPNOTSUPP || code == ENOSYS;
}

}  // namespace

BackupStore::BackupStore(std::string dataFolder, Now now)
    : dataFolder_(std::move(dataFolder)), now_(std::move(now)) {
    if (!now_) {
        now_ = [] { return std::chrono::system_clock::now(); };
    }
}

std::string BackupStore::folder() const {
    return dataFolder_ + "/" + std::string(kBackupFolderName);
}

// The extension is dropped, so "Data_2025_12.Ledgora" has its versions in "months/Data_2025_12".
std::string BackupStore::versionFolder(const std::string& name) const {
    return folder() + "/" + std::string(kMonthsFolder) + "/" + fs::path(name).stem().string();
}

std::string BackupStore::snapshotFolder() const {
    return folder() + "/" + std::string(kSnapshotsFolder);
}

// The time is UTC and in the fixed 16-character shape that parseName expects; a change here must
// be matched there.
std::string BackupStore::stamp() const {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now_());
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// The old file's data under a second name, durable once the caller flushes the new name's
// folder.
Status BackupStore::keepFile(const std::string& from, const std::string& to) const {
    // A month file that is a symbolic link is copied: a link to the link would follow the
    // target's later changes and keep nothing.
    struct stat info {};
    const bool symbolic = ::lstat(from.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
    // A hard link adds a name to data already on disk (the store flushes every file before
    // putting it in place), so the file itself needs no flush: the caller's flush of the
    // folder makes the new name durable, one flush for all the links of a snapshot.
    if (!symbolic && fileSystemOps().link(from.c_str(), to.c_str()) == 0) {
        return Status::success();
    }
    // errno still holds the failure of link, as nothing was called in between. For a symbolic link
    // no call was made, so ENOTSUP is put in to reach the copy below.
    const int code = symbolic ? ENOTSUP : errno;
    if (!linksAreUnsupported(code)) {
        return Error{to, std::string("could not be made (link: ") + std::strerror(code) + ")"};
    }
    const FileContents contents = readWholeFile(from);
    if (contents.failure) {
        return contents.failure->error;
    }
    return writeFileAtomically(to, contents.bytes, 0600, FolderFlush::ByCaller);
}

Status BackupStore::checkFolders() const {
    for (const std::string& own :
         {folder(), folder() + "/" + std::string(kMonthsFolder), snapshotFolder()}) {
        if (Status checked = checkOwnFolder(own); !checked) {
            return checked;
        }
    }
    return Status::success();
}

Status BackupStore::keepVersion(const std::string& name) const {
    const std::string path = dataFolder_ + "/" + name;
    struct stat info {};
    // stat follows a symbolic link, so a linked month file is judged by its target. A link whose
    // target is gone gives ENOENT and counts as a missing file.
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return Status::success();
        }
    } else if (!S_ISREG(info.st_mode)) {
        return Error{path, "is not a regular file, so no version of it was kept"};
    }
    if (Status own = checkFolders(); !own) {
        return own;
    }
    const std::vector<BackupVersion> versions = versionsOf(name);
    // Only the newest version is compared: content that returns to an older state, A then B then
    // A, is kept again as a new version.
    if (!versions.empty() && sameContent(versions.back().path, path)) {
        return Status::success();
    }
    const std::string months = folder() + "/" + std::string(kMonthsFolder);
    const std::string target = versionFolder(name);
    // Parents come first, because makeFolder needs the parent to exist. It also rejects a symbolic
    // link in place of the month's own folder, which checkFolders does not look at.
    for (const std::string& made : {folder(), months, target}) {
        if (Status status = makeFolder(made); !status) {
            return status;
        }
    }
    // Counts on from the highest number, not from how many there are: with 3 to 12 on disk the
    // next is 13, so pruning old versions never causes a number to be reused while a newer one
    // remains.
    const std::uint64_t sequence = versions.empty() ? 1 : versions.back().sequence + 1;
    const std::string version = target + "/" + sequenceText(sequence) + "-" + stamp() + "." +
                                std::string(kMonthFileExtension);
    if (Status kept = keepFile(path, version); !kept) {
        return kept;
    }
    // keepFile leaves its new name unflushed, so success can be reported only after this flush.
    return flushFolder(target);
}

void BackupStore::pruneVersions(const std::string& name) const {
    if (!checkFolders() || !checkOwnFolder(versionFolder(name))) {
        return;
    }
    const std::vector<BackupVersion> versions = versionsOf(name);
    // The list is oldest first, so with 12 versions and 10 kept, indexes 0 and 1 go. Adding on the
    // left avoids size() - kVersionsKept, which would wrap to a huge unsigned number for a shorter
    // list.
    for (std::size_t i = 0; i + kVersionsKept < versions.size(); ++i) {
        fileSystemOps().unlink(versions[i].path.c_str());
    }
}

std::vector<BackupVersion> BackupStore::versionsOf(const std::string& name) const {
    const std::string target = versionFolder(name);
    std::vector<BackupVersion> versions;
    for (const std::string& entry : entryNamesIn(target)) {
        const auto parsed = parseName(entry);
        if (parsed && parsed->rest == "." + std::string(kMonthFileExtension)) {
            versions.push_back({parsed->sequence, parsed->time, target + "/" + entry});
        }
    }
    std::sort(versions.begin(), versions.end(),
              [](const auto& a, const auto& b) { return a.sequence < b.sequence; });
    return versions;
}

std::vector<MonthBackups> BackupStore::months() const {
    std::vector<MonthBackups> all;
    for (const std::string& entry : entryNamesIn(folder() + "/" + std::string(kMonthsFolder))) {
        const auto month = monthOfFileName(entry);
        // Builds the file name back from the parsed month and demands an exact match, so a folder
        // whose name is merely another spelling of a month is passed over.
        if (!month || "/" + entry + "." + std::string(kMonthFileExtension) !=
                          monthFilePath("", month->year, month->month)) {
            continue;
        }
        auto versions = versionsOf(entry + "." + std::string(kMonthFileExtension));
        if (!versions.empty()) {
            all.push_back({*month, std::move(versions)});
        }
    }
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return std::pair(a.month.year, a.month.month) < std::pair(b.month.year, b.month.month);
    });
    return all;
}

Result<Snapshot> BackupStore::takeSnapshot(std::string_view reason) const {
    std::vector<std::string> names;
    for (const std::string& entry : entryNamesIn(dataFolder_)) {
        const auto month = monthOfFileName(entry);
        const bool monthFile = month && "/" + entry == monthFilePath("", month->year, month->month);
        // A month the user linked elsewhere is kept too, as a copy of what the link leads to.
        std::error_code ec;
        const bool regular = fs::is_regular_file(fs::status(dataFolder_ + "/" + entry, ec));
        if (regular && (monthFile || entry == kSettingsFileName)) {
            names.push_back(entry);
        }
    }
    std::sort(names.begin(), names.end());

    const std::vector<Snapshot> existing = snapshots();
    // Half-made snapshots are not listed and so do not count; a new attempt can therefore get the
    // number, and the hidden folder name, of one that was cut short.
    const std::uint64_t sequence = existing.empty() ? 1 : existing.back().sequence + 1;
    const std::string parent = snapshotFolder();
    const std::string building =
        parent + "/" + std::string(kIncompletePrefix) + sequenceText(sequence);
    // Must precede the remove_all below, which would otherwise delete through a linked backup
    // folder.
    if (Status own = checkFolders(); !own) {
        return own.error();
    }
    Snapshot snapshot;
    snapshot.sequence = sequence;
    snapshot.reason = std::string(reason);
    const std::string name = sequenceText(sequence) + "-" + stamp() + "-" + snapshot.reason;
    // The name was just built in the shape parseName reads, so the optional holds a value, and the
    // time equals the one a later listing will show.
    snapshot.time = parseName(name)->time;
    snapshot.path = parent + "/" + name;
    snapshot.files = names;

    std::error_code ignored;
    // Clears what an earlier attempt left under the same hidden name, so that its files cannot end
    // up in this snapshot.
    fs::remove_all(building, ignored);
    // Whatever cut this snapshot short, its half-made folder is left for the next start if it
    // cannot be removed now.
    const auto dropBuilding = [&] {
        if (fs::remove_all(building, ignored) == static_cast<std::uintmax_t>(-1) || ignored) {
            noteLeftover();
        }
    };
    for (const std::string& made : {folder(), parent}) {
        if (Status status = makeFolder(made); !status) {
            return status.error();
        }
    }
    // The half-made snapshot's name need not be durable: it is renamed when complete, and
    // that rename is flushed.
    if (Status status = makeFolder(building, FolderFlush::ByCaller); !status) {
        return status.error();
    }
    for (const std::string& file : names) {
        if (Status kept = keepFile(dataFolder_ + "/" + file, building + "/" + file); !kept) {
            dropBuilding();
            return kept.error();
        }
    }
    // Makes the file names inside durable before the folder gets its final name; otherwise a crash
    // could leave a listed snapshot with files missing.
    if (Status flushed = flushFolder(building); !flushed) {
        dropBuilding();
        return flushed.error();
    }
    if (fileSystemOps().rename(building.c_str(), snapshot.path.c_str()) != 0) {
        // Saved at once, since dropBuilding makes system calls that can overwrite errno.
        const int code = errno;
        dropBuilding();
        return Error{snapshot.path,
                     std::string("could not be made (rename: ") + std::strerror(code) + ")"};
    }
    // The hidden folder is gone by now, so there is nothing to drop if this fails.
    if (Status flushed = flushFolder(parent); !flushed) {
        return flushed.error();
    }
    return snapshot;
}

void BackupStore::pruneSnapshots() const {
    if (!checkFolders()) {
        return;
    }
    const std::vector<Snapshot> all = snapshots();
    for (std::size_t i = 0; i + kSnapshotsKept < all.size(); ++i) {
        // Renamed first, so that a snapshot cut short by a crash is never listed half gone.
        const std::string removed = snapshotFolder() + "/" + std::string(kRemovedPrefix) +
                                    fs::path(all[i].path).filename().string();
        // If the rename fails, the snapshot stays whole and listed, and a later prune tries again.
        if (fileSystemOps().rename(all[i].path.c_str(), removed.c_str()) == 0) {
            std::error_code ignored;
            fs::remove_all(removed, ignored);
        }
    }
}

std::vector<Snapshot> BackupStore::snapshots(SnapshotFiles files) const {
    const std::string parent = snapshotFolder();
    std::vector<Snapshot> all;
    for (const std::string& entry : entryNamesIn(parent)) {
        const auto parsed = parseName(entry);
        // A snapshot's rest is a dash and the reason: "000004-20250314T101502Z-resave" gives
        // "resave". A name ending in ".Ledgora" straight after the stamp is skipped.
        if (!parsed || !parsed->rest.starts_with("-")) {
            continue;
        }
        Snapshot snapshot{
            parsed->sequence, parsed->time, parsed->rest.substr(1), parent + "/" + entry, {}};
        if (files == SnapshotFiles::Omitted) {
            all.push_back(std::move(snapshot));
            continue;
        }
        snapshot.files = entryNamesIn(snapshot.path);
        std::erase_if(snapshot.files,
                      [](const std::string& file) { return isTemporaryFileName(file); });
        std::sort(snapshot.files.begin(), snapshot.files.end());
        all.push_back(std::move(snapshot));
    }
    std::sort(all.begin(), all.end(),
              [](const auto& a, const auto& b) { return a.sequence < b.sequence; });
    return all;
}

void BackupStore::removeLeftovers() const {
    if (!checkFolders()) {
        return;
    }
    std::error_code ignored;
    // This local hides the method months(), hence the explicit this-> further down.
    const std::string months = folder() + "/" + std::string(kMonthsFolder);
    for (const std::string& month : entryNamesIn(months)) {
        if (!checkOwnFolder(months + "/" + month)) {
            continue;
        }
        for (const std::string& entry : entryNamesIn(months + "/" + month)) {
            if (isTemporaryFileName(entry)) {
                fs::remove(months + "/" + month + "/" + entry, ignored);
            }
        }
    }
    for (const std::string& entry : entryNamesIn(snapshotFolder())) {
        if (entry.starts_with(kIncompletePrefix) || entry.starts_with(kRemovedPrefix)) {
            fs::remove_all(snapshotFolder() + "/" + entry, ignored);
        }
    }
    // A crash between a save and the dropping of the oldest versions left one too many.
    for (const MonthBackups& month : this->months()) {
        // pruneVersions takes a file name with its extension, so the month is turned back into
        // one.
        pruneVersions(
            fs::path(monthFilePath("", month.month.year, month.month.month)).filename().string());
    }
    pruneSnapshots();
}

}  // namespace ledgora
