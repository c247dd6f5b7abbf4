#pragma once

#include "store/MonthFile.h"
#include "store/Result.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora {

// Earlier versions of the files of a data folder, kept in its folder ".ledgora-backups" so
// that a mistaken save, conversion or restore can be undone:
//
//   months/Data_<year>_<month>/<sequence>-<UTC time>.Ledgora   a month file before it was
//                                                              replaced, the last ten kept
//   snapshots/<sequence>-<UTC time>-<reason>/                  every month file and the
//                                                              settings dictionary before a
//                                                              conversion, resave or restore
//                                                              of the whole folder, the last
//                                                              five kept
//
// A version shares the old file's data (a hard link) where the file system allows it and is
// a flushed copy otherwise; a snapshot is built under a hidden name and renamed once complete,
// so a listed snapshot is always whole. Sequence numbers order the versions of a month, and
// the snapshots, whatever the clock says.
inline constexpr std::string_view kBackupFolderName = ".ledgora-backups";
inline constexpr std::size_t kVersionsKept = 10;
inline constexpr std::size_t kSnapshotsKept = 5;

struct BackupVersion {
    std::uint64_t sequence = 0;
    std::string time;  // "2025-03-14T10:15:02Z"
    std::string path;
};

struct MonthBackups {
    YearMonth month;
    std::vector<BackupVersion> versions;  // oldest first
};

struct Snapshot {
    std::uint64_t sequence = 0;
    std::string time;
    std::string reason;
    std::string path;                // the snapshot's folder
    std::vector<std::string> files;  // the names of the files it holds, sorted
};

class BackupStore {
public:
    using Now = std::function<std::chrono::system_clock::time_point()>;
    explicit BackupStore(std::string dataFolder, Now now = {});

    std::string folder() const;

    // Keeps the current content of the data folder's file `name` (a month file) as its newest
    // version, durably, unless the newest version already holds that content. Nothing is kept
    // for a file that does not exist. An error names the file whose version could not be made.
    Status keepVersion(const std::string& name) const;
    // Drops the oldest versions of `name` beyond kVersionsKept.
    void pruneVersions(const std::string& name) const;
    std::vector<BackupVersion> versionsOf(const std::string& name) const;
    // Every month that has versions, in order of year and month.
    std::vector<MonthBackups> months() const;

    // Keeps every month file of the data folder and the settings dictionary as one snapshot.
    Result<Snapshot> takeSnapshot(std::string_view reason) const;
    // Drops the oldest snapshots beyond kSnapshotsKept.
    void pruneSnapshots() const;
    // Oldest first; with SnapshotFiles::Omitted, without the names of their files (one
    // listing of the snapshots' folder, not one per snapshot).
    enum class SnapshotFiles { Listed, Omitted };
    std::vector<Snapshot> snapshots(SnapshotFiles files = SnapshotFiles::Listed) const;

    // Removes half-made copies and snapshots that a killed process left behind, and the
    // versions and snapshots beyond those kept.
    void removeLeftovers() const;

    // The backup folder and its two subfolders must be real folders or absent (an error names
    // the one that is not): nothing is created, renamed or removed through a symbolic link.
    Status checkFolders() const;

private:
    std::string versionFolder(const std::string& name) const;
    std::string snapshotFolder() const;
    std::string stamp() const;
    Status keepFile(const std::string& from, const std::string& to) const;

    std::string dataFolder_;
    Now now_;
};

}  // namespace ledgora
