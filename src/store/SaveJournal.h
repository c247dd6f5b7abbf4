#pragma once

#include "store/Backups.h"
#include "store/Result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora {

// Several files of a data folder replaced as one step: after a crash at any moment, once
// recoverDataFolder has run, either every file holds its new content or every file its old
// one. The new contents are first written and flushed into ".ledgora-journal/pending"; the
// rename of that folder to ".ledgora-journal/commit" is the moment the save happens; then
// each file is renamed into place. A commit folder found later is finished, a pending one
// thrown away.
inline constexpr std::string_view kJournalFolderName = ".ledgora-journal";

struct FileToWrite {
    std::string name;  // a file name within the data folder
    std::vector<std::uint8_t> bytes;
};

enum class KeepVersions { Yes, No };

// Writes the files into `folder` together; with KeepVersions::Yes each old file is kept as a
// version (BackupStore) before the save happens. Answers one status per file, in order;
// errors name the file in the data folder. A file that failed still holds its old content,
// or its new content waits in the journal and is put in place by the next save or start
// (the error says which).
std::vector<Status> writeFilesTogether(const std::string& folder,
                                       const std::vector<FileToWrite>& files,
                                       const BackupStore& backups, KeepVersions keep);

// What a killed process may have left in a data folder (whose lock is held): a committed
// save is finished, an uncommitted one removed; and unless the last run ended cleanly
// (markCleanEnd), every temporary file removed and half-made backups dropped.
Status recoverDataFolder(const std::string& folder);

// Records, as the run holding the lock of `folder` ends, that it left nothing half-made (no
// leftover was noted, noteLeftover), so that the next start need not search the folder.
void markCleanEnd(const std::string& folder);

}  // namespace ledgora
