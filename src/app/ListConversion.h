#pragma once

#include "model/PaymentData.h"
#include "store/PropertyList.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora {

class UserDefaults;

// Edited lists of names, confirmed: the lists to store in the settings dictionary and the maps
// that renumber every record (and the description history) to match them.
struct ListConversion {
    std::vector<std::string> categoryList;  // the income category last
    PlistArray colorList;                   // one archived colour per category
    std::vector<std::string> paywayList;
    ConversionMap categoryMap;  // old index -> new index, only the indices that change
    ConversionMap paywayMap;
};

// How far a long conversion has come: `done` of `total` steps.
using ConversionProgress = std::function<void(std::size_t done, std::size_t total)>;

// The file in the data folder that carries a confirmed conversion of the categories to the
// description history, which lives in the user defaults. It is written in the same journaled
// step as the months and the lists, and removed once the history is converted, so that a
// crash between the two is finished by the next start, exactly once.
inline constexpr std::string_view kPendingHistoryFileName = ".ledgora-history-conversion";

// Renumbers the categories of the description history (the recent, common and counted
// descriptions) in `defaults`; the caller synchronizes.
void convertDescriptionHistory(UserDefaults& defaults, const ConversionMap& categoryMap);

}  // namespace ledgora
