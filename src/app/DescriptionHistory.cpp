/*
 * Remembers the descriptions of records and offers the most frequent and the most recent ones
 * again. A database counts the uses of each description, and the common list is a short extract of
 * it ordered by count. A new description goes to the common list first and then to the recent
 * list, which passes over whatever the common list holds. Readers see both as one sequence, common
 * entries before recent ones. The user defaults carry all three between runs, and damaged entries
 * are dropped on loading.
 */
#include "app/DescriptionHistory.h"

#include "model/PaymentData.h"
#include "store/Config.h"
#include "store/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <utility>

namespace ledgora {

namespace {

// A number outside the range of int gives no value instead of a wrapped one, so 3000000000 makes
// its entry invalid.
std::optional<int> int32From(const PlistValue* value) {
    if (!value || !(value->isInteger() || value->isReal())) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> number = value->asInteger();
    if (!number || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

// The stored form is written only by this class, so an entry that lacks a key or holds a value
// no commit could have produced is damage, and dropping it beats guessing its meaning.
DescriptionEntryPtr entryFrom(const PlistValue& value) {
    if (!value.isDict()) {
        return nullptr;
    }
    const PlistValue* details = value.find("details");
    const std::string* text = details ? details->asString() : nullptr;
    const std::optional<int> category = int32From(value.find("category"));
    const std::optional<int> count = int32From(value.find("count"));
    const PlistValue* amountValue = value.find("amount");
    if (!amountValue || !(amountValue->isReal() || amountValue->isInteger())) {
        return nullptr;
    }
    const double amount = amountValue->asReal().value_or(0.0);
    // A finite amount beyond the range of float, such as 1e39, is refused because converting it
    // would be undefined. Infinity and NaN pass, since a float can hold them.
    if (!text || text->empty() || !category || !count || *count < 1 ||
        (std::isfinite(amount) && std::fabs(amount) > std::numeric_limits<float>::max())) {
        return nullptr;
    }
    return std::make_shared<DescriptionEntry>(
        DescriptionEntry{*text, *category, static_cast<float>(amount), *count});
}

// A missing value or one that is not an array gives an empty list. A damaged item is left out
// alone, and the others keep their order.
std::vector<DescriptionEntryPtr> listFrom(const PlistValue* value) {
    std::vector<DescriptionEntryPtr> entries;
    const PlistArray* array = value ? value->asArray() : nullptr;
    if (!array) {
        return entries;
    }
    for (const PlistValue& item : *array) {
        if (DescriptionEntryPtr entry = entryFrom(item)) {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

// The keys must stay the same as those entryFrom looks up, or stored entries would be dropped as
// damaged. Widening the amount to double loses nothing, so it reads back as the same float.
PlistValue valueOf(const DescriptionEntry& entry) {
    PlistDict dict;
    dict.emplace_back("details", PlistValue(entry.details));
    dict.emplace_back("category", PlistValue(entry.category));
    dict.emplace_back("amount", PlistValue(static_cast<double>(entry.amount)));
    dict.emplace_back("count", PlistValue(entry.count));
    return PlistValue(std::move(dict));
}

PlistValue valueOf(const std::vector<DescriptionEntryPtr>& entries) {
    PlistArray array;
    array.reserve(entries.size());
    for (const DescriptionEntryPtr& entry : entries) {
        array.push_back(valueOf(*entry));
    }
    return PlistValue(std::move(array));
}

void trim(std::vector<DescriptionEntryPtr>& entries, int max) {
    // Without the lower bound of 0, a negative limit would become a huge size and nothing would be
    // cut.
    const auto capacity = static_cast<std::size_t>(std::max(max, 0));
    if (entries.size() > capacity) {
        entries.resize(capacity);
    }
}

}  // namespace

// The new limit takes effect when the next description is added; the list is not shortened here.
void DescriptionHistory::setMaxOfCommonDescriptions(int max) {
    maxOfCommonDescriptions_ = std::max(max, 0);
}

void DescriptionHistory::setMaxOfRecentDescriptions(int max) {
    maxOfRecentDescriptions_ = std::max(max, 0);
}

// Replaces everything held so far. If there is no stored database, it stays empty and counting
// starts again from 1, even for descriptions in the loaded lists.
void DescriptionHistory::readRecentItemsFromDefault(const UserDefaults& defaults) {
    recentDescriptions_ = listFrom(settingValue(defaults, Setting::RecentDescriptions));
    commonDescriptions_ = listFrom(settingValue(defaults, Setting::CommonDescriptions));
    commonDescriptionsDB_.clear();
    const PlistValue* database = settingValue(defaults, Setting::CommonDescriptionsDatabase);
    const PlistDict* dict = database ? database->asDict() : nullptr;
    if (!dict) {
        return;
    }
    for (const auto& [key, value] : *dict) {
        // Lookups go by the entry's own description, so a key that disagrees with it is damage.
        DescriptionEntryPtr entry = entryFrom(value);
        if (entry && entry->details == key) {
            commonDescriptionsDB_[key] = std::move(entry);
        }
    }
}

// An entry shared by a list and the database is written out in both places, and reading makes
// separate objects of it.
void DescriptionHistory::storeToDefaults(UserDefaults& defaults) const {
    setSetting(defaults, Setting::RecentDescriptions, valueOf(recentDescriptions_));
    setSetting(defaults, Setting::CommonDescriptions, valueOf(commonDescriptions_));
    PlistDict database;
    for (const auto& [details, entry] : commonDescriptionsDB_) {
        database.emplace_back(details, valueOf(*entry));
    }
    setSetting(defaults, Setting::CommonDescriptionsDatabase, PlistValue(std::move(database)));
}

void DescriptionHistory::addNewDescription(const PaymentData& record) {
    if (record.details().empty()) {
        return;
    }
    // The count of 1 is provisional: addNewDescriptionToCommon sets the real one on this same
    // object, so it must run first. The recent list also needs the updated common list to decide
    // whether to take the entry.
    auto entry = std::make_shared<DescriptionEntry>(
        DescriptionEntry{record.details(), record.category(), record.amount(), 1});
    addNewDescriptionToCommon(entry);
    addNewDescriptionToRecent(entry);
}

void DescriptionHistory::addNewDescriptionToCommon(const DescriptionEntryPtr& entry) {
    if (!entry) {
        return;
    }
    // The count comes from the database and not from the list, so a description that fell off the
    // common list goes on from its old count. A new description gets an empty slot here, filled
    // below.
    DescriptionEntryPtr& stored = commonDescriptionsDB_[entry->details];
    int count = 1;
    if (stored) {
        // At the largest int the count stays put, since adding one would overflow.
        count = stored->count < std::numeric_limits<int>::max() ? stored->count + 1 : stored->count;
    }
    entry->count = count;
    // The new object replaces the old one, so the category and amount offered are those of the
    // latest use.
    stored = entry;

    // Going before entries of an equal count keeps the most recently used of equally frequent
    // descriptions when the full list drops its last entry.
    std::vector<DescriptionEntryPtr> common;
    common.reserve(commonDescriptions_.size() + 1);
    bool inserted = false;
    // Rebuilds the list in one pass, putting the entry before the first one that is not more
    // frequent and leaving out its older self. With A 5, B 3, C 3, D 1, a further use of C counts
    // 4 and gives A 5, C 4, B 3, D 1.
    for (DescriptionEntryPtr& other : commonDescriptions_) {
        if (!inserted && other->count <= count) {
            common.push_back(entry);
            inserted = true;
        }
        if (other->details != entry->details) {
            common.push_back(std::move(other));
        }
    }
    // Here every listed entry is more frequent, so the new one goes last if there is room. In a
    // full list it does not appear, but the database has counted it.
    if (!inserted && common.size() < static_cast<std::size_t>(maxOfCommonDescriptions_)) {
        common.push_back(entry);
    }
    trim(common, maxOfCommonDescriptions_);
    commonDescriptions_ = std::move(common);
}

void DescriptionHistory::addNewDescriptionToRecent(const DescriptionEntryPtr& entry) {
    if (!entry || commonDescriptionsContain(*entry)) {
        return;
    }
    // The older entry goes before the new one is put in front, so a description is listed once
    // here, at the place of its latest use.
    std::erase_if(recentDescriptions_, [&](const DescriptionEntryPtr& other) {
        return other->details == entry->details;
    });
    recentDescriptions_.insert(recentDescriptions_.begin(), entry);
    trim(recentDescriptions_, maxOfRecentDescriptions_);
}

bool DescriptionHistory::commonDescriptionsContain(const DescriptionEntry& entry) const {
    return std::any_of(
        commonDescriptions_.begin(), commonDescriptions_.end(),
        [&](const DescriptionEntryPtr& other) { return other->details == entry.details; });
}

int DescriptionHistory::numberOfItems() const {
    return static_cast<int>(commonDescriptions_.size() + recentDescriptions_.size());
}

std::string DescriptionHistory::objectValueForItemAtIndex(int index) const {
    const DescriptionEntryPtr entry = dataDictionaryForItemAtIndex(index);
    return entry ? entry->details : std::string();
}

// The index runs through the common entries and then the recent ones. With 10 common and 5 recent
// entries, 12 becomes position 2 of the recent list, while 15 becomes 5, is past the end and gives
// null.
DescriptionEntryPtr DescriptionHistory::dataDictionaryForItemAtIndex(int index) const {
    if (index < 0) {
        return nullptr;
    }
    auto position = static_cast<std::size_t>(index);
    if (position < commonDescriptions_.size()) {
        return commonDescriptions_[position];
    }
    position -= commonDescriptions_.size();
    return position < recentDescriptions_.size() ? recentDescriptions_[position] : nullptr;
}

}  // namespace ledgora
