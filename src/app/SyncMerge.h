#pragma once

#include "app/Merge.h"
#include "app/SyncConflicts.h"
#include "store/Result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora {

// The file, in the data folder, that lists the conflict copies whose merge has been written,
// so that one a kill left in place after its merge is put away and never merged twice.
inline constexpr std::string_view kSyncMergedFileName = ".ledgora-sync-merged";
// Where merged conflict copies are kept, inside the backups.
inline constexpr std::string_view kConflictCopiesFolder = "conflicts";

// One entry of a list of names in the settings dictionary as the two copies have it.
struct ListMerge {
    std::string key;  // "CategoryList", "PaywayList", "ColorList"
    bool differ = false;
    // When one list only adds entries at the end of the other, the longer one; nothing when
    // they collide (an entry renamed, removed or moved on one side).
    std::optional<std::size_t> mergedSize;
    std::size_t fileSize = 0;
    std::size_t copySize = 0;
};

// What merging a conflict copy into its file would do.
struct ConflictReview {
    ConflictCopy copy;
    // A month's copy: the record merge, and the kept version taken as the common ancestor.
    MonthMerge merge;
    std::string ancestor;  // its path; empty without one
    // The settings dictionary's copy: each list.
    std::vector<ListMerge> lists;
    // Whether Merge can go ahead without the user choosing (a settings copy whose lists
    // collide cannot be merged: they are shown, and the copy stays).
    bool mergeable = true;
    std::string why;  // why not
};

std::string_view mergeSideText(MergeSide side);

}  // namespace ledgora
