#pragma once

#include "store/Backups.h"
#include "store/UserDefaults.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ledgora {

// The last statement imported into a data folder, which Undo Import takes back: the "import"
// snapshot taken just before it filed anything, and how many records it filed.
//
// It is kept in the user's defaults (LastImports, a dictionary keyed by the folder's absolute
// path), not in the folder: there it would be a second write beside the import's journaled
// step, and a folder synced to another device would carry the offer to undo to a user who
// imported nothing there.
struct LastImport {
    std::uint64_t snapshot = 0;
    std::int64_t records = 0;

    bool operator==(const LastImport&) const = default;
};

// The entry kept for `folder`, as stored (whether it can still be undone or not).
std::optional<LastImport> storedLastImport(const UserDefaults& defaults, const std::string& folder);
// Replaces the entry of `folder`.
void rememberLastImport(UserDefaults& defaults, const std::string& folder, LastImport import);
// Drops the entry of `folder`; false when it had none.
bool forgetLastImport(UserDefaults& defaults, const std::string& folder);

// Whether restoring the import's snapshot still takes back exactly that import and what came
// after it: the snapshot is kept (the oldest are pruned), and no later import or restore took
// a snapshot after it (Undo Import would then take back another one's work, or the restore
// has undone it already). One listing of the snapshots' folder.
bool canStillUndo(const LastImport& import, const BackupStore& backups);

}  // namespace ledgora
