#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ledgora {

class PaymentData;
class UserDefaults;

// One description as it was last committed, with how many committed records carried it.
struct DescriptionEntry {
    std::string details;
    int category = -1;  // -1: the row had no category
    float amount = 0.0f;
    int count = 1;
};
// The very entry of the map may also stand in one of the lists.
using DescriptionEntryPtr = std::shared_ptr<DescriptionEntry>;

// The descriptions offered by the input window's description combo boxes: the most used ones
// (common) and the last used ones that are not common (recent), behind them the use count of
// every description ever committed. Descriptions compare as exact texts.
class DescriptionHistory {
public:
    static constexpr int kDefaultMaxOfCommonDescriptions = 8;
    static constexpr int kDefaultMaxOfRecentDescriptions = 5;

    // The capacities apply from the next addition on: loaded lists are used as they are.
    int maxOfCommonDescriptions() const { return maxOfCommonDescriptions_; }
    int maxOfRecentDescriptions() const { return maxOfRecentDescriptions_; }
    void setMaxOfCommonDescriptions(int max);
    void setMaxOfRecentDescriptions(int max);

    // Replaces the three containers with those of the settings RecentDescriptions,
    // CommonDescriptions and CommonDescriptionsDatabase. An absent or malformed container is
    // empty; an entry without a description, or with values out of range, is skipped.
    void readRecentItemsFromDefault(const UserDefaults& defaults);
    // Writes the three containers under those keys; the caller synchronizes the defaults.
    void storeToDefaults(UserDefaults& defaults) const;

    // Records one use of the record's description (none for an empty description).
    void addNewDescription(const PaymentData& record);
    // Counts the use of the entry's description (setting its count) and places it in the
    // common list by count, before every entry of the same or a lower count.
    void addNewDescriptionToCommon(const DescriptionEntryPtr& entry);
    // Puts the entry at the front of the recent list, unless its description is common.
    void addNewDescriptionToRecent(const DescriptionEntryPtr& entry);
    bool commonDescriptionsContain(const DescriptionEntry& entry) const;

    // The combo box's items: the common entries, then the recent ones. An index out of range
    // answers "" and null.
    int numberOfItems() const;
    std::string objectValueForItemAtIndex(int index) const;
    DescriptionEntryPtr dataDictionaryForItemAtIndex(int index) const;

    const std::vector<DescriptionEntryPtr>& commonDescriptions() const {
        return commonDescriptions_;
    }
    const std::vector<DescriptionEntryPtr>& recentDescriptions() const {
        return recentDescriptions_;
    }
    const std::map<std::string, DescriptionEntryPtr>& commonDescriptionsDB() const {
        return commonDescriptionsDB_;
    }

private:
    std::vector<DescriptionEntryPtr> commonDescriptions_;
    std::vector<DescriptionEntryPtr> recentDescriptions_;
    std::map<std::string, DescriptionEntryPtr> commonDescriptionsDB_;
    int maxOfCommonDescriptions_ = kDefaultMaxOfCommonDescriptions;
    int maxOfRecentDescriptions_ = kDefaultMaxOfRecentDescriptions;
};

}  // namespace ledgora
