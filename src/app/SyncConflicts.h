#pragma once

#include "store/MonthFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora {

// A copy that a sync engine kept beside a file of the data folder when two devices changed
// the file before they synced: the engine names it after the file it copies, with a mark of
// its own. Such copies are never read as months; they wait to be merged.
struct ConflictCopy {
    std::string name;      // the copy's name in the data folder
    std::string original;  // the name of the file it copies ("Data_2025_3.Ledgora")
    std::string engine;    // "Syncthing", "Nextcloud", "ownCloud", "Dropbox"
    std::string device;    // the device the name tells of, when it tells one
    std::string when;      // the time (or day) in the name, as written there
    // The month of a month file's copy; nothing for a copy of the settings dictionary.
    std::optional<YearMonth> month;
};

// One way an engine names its conflict copies.
struct ConflictNamePattern {
    std::string_view engine;
    // An ECMAScript regular expression over the whole file name with the groups `stem`,
    // `when`, `device` and `extension` at the places the fields below give (0: none).
    std::string_view expression;
    int stem = 0;
    int when = 0;
    int device = 0;
    int extension = 0;
    std::string_view example;  // what the engine makes of "Data_2025_3.Ledgora"
};
const std::vector<ConflictNamePattern>& conflictNamePatterns();

// The conflict copy `name` is, when it is one of a month file ("Data_<year>_<month>.Ledgora",
// as the store writes it) or of the settings dictionary.
std::optional<ConflictCopy> conflictCopyOfName(std::string_view name);

// Every conflict copy in `folder` (by the file it copies, then by name). Only regular files
// count: an engine makes no links, and a link planted there is never followed.
std::vector<ConflictCopy> conflictCopiesIn(const std::string& folder);

}  // namespace ledgora
