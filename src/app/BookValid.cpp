// The invariants of a book's cached lists.
#include "app/Book.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ledgora {

namespace {

// The last two decimal digits are taken as the month and are not padded, so key 202403 reads
// "2024/3".
std::string nameOf(MonthKey key) {
    return std::to_string(key / 100) + "/" + std::to_string(key % 100);
}

// Sums are accumulated in record order and the records are sorted afterwards, so a sum
// recomputed now may differ in its last bits; an integer sum truncates at each step, by less
// than one per record.
struct Accumulated {
    double total = 0;
    // Sum of absolute amounts: 100 and -100 leave total at 0 but magnitude at 200, so the
    // tolerance follows the size of what was added, not of what remained.
    double magnitude = 0;
    std::size_t count = 0;

    void add(float stored) {
        const double amount = summedAmount(stored);
        total += amount;
        magnitude += std::fabs(amount);
        ++count;
    }
    bool agreesWithTotal(double sum) const {
        // Both additions of 1 keep the slack above zero for an empty month, where it is 1e-6. Two
        // records of 500 give 1e-6 * 3 * 1001, about 0.003.
        const double slack = 1e-6 * static_cast<double>(count + 1) * (magnitude + 1);
        return std::fabs(static_cast<double>(sum) - total) <= slack;
    }
    bool agreesWithTruncatedSum(int sum) const {
        // Once the total reaches the limit of int, an integer sum can no longer follow it, so any
        // value is accepted.
        if (std::fabs(total) >= static_cast<double>(std::numeric_limits<int>::max())) {
            return true;  // saturated
        }
        // Three amounts of 0.9 make 2.7, while an integer sum truncated at each step stays at 0.
        // The gap of 2.7 is within the 3 allowed for three records.
        return std::fabs(static_cast<double>(sum) - total) <= static_cast<double>(count) + 1e-6;
    }
};

// Rebuilds the total and both sets of sums from the records and compares them with what the list
// has cached. Returns the first disagreement as the tail of a sentence, which recordsMisplaced
// prefixes with the month.
std::optional<std::string> sumsDisagree(const MonthDataList& month) {
    Accumulated grand;
    std::map<int, Accumulated> categories;
    std::map<int, Accumulated> payways;
    for (const RecordPtr& record : month.dataListArray()) {
        grand.add(record->amount());
        categories[record->category()].add(record->amount());
        payways[record->payway()].add(record->amount());
    }
    if (!grand.agreesWithTotal(month.grandTotal())) {
        return "its total is " + std::to_string(month.grandTotal()) + ", its records make " +
               std::to_string(grand.total);
    }
    const auto agree = [](const SumDict& sums, const std::map<int, Accumulated>& expected) {
        // Equal sizes and a match for each cached entry together mean the same keys on both sides.
        // A cached entry whose category has no record left therefore fails even if its sum is 0.
        return sums.size() == expected.size() &&
               std::all_of(sums.begin(), sums.end(), [&](const auto& entry) {
                   const auto found = expected.find(entry.first);
                   return found != expected.end() &&
                          found->second.agreesWithTruncatedSum(entry.second);
               });
    };
    if (!agree(month.categorySum(), categories)) {
        return std::string("its category sums do not match its records");
    }
    if (!agree(month.paywaySum(), payways)) {
        return std::string("its payway sums do not match its records");
    }
    return std::nullopt;
}

using MonthLists = std::map<MonthKey, std::shared_ptr<MonthDataList>>;

// Every record in exactly one month list, its own where that can hold it.
std::optional<std::string> recordsMisplaced(const MonthLists& monthLists) {
    // Keyed by the record's address, so two separate records with equal contents are not taken for
    // duplicates.
    std::map<const PaymentData*, MonthKey> holders;
    for (const auto& [key, month] : monthLists) {
        if (key != monthKey(month->year(), month->month())) {
            return "the list of " + nameOf(monthKey(month->year(), month->month())) +
                   " is cached as " + nameOf(key);
        }
        if (month->isReadOnly() && !month->dataListArray().empty()) {
            return nameOf(key) + " could not be read but holds records";
        }
        for (const RecordPtr& record : month->dataListArray()) {
            // When the record is already known, emplace changes nothing and held points at the
            // earlier entry, which gives the message the first month that holds it.
            const auto [held, first] = holders.emplace(record.get(), key);
            if (!first) {
                return "the record \"" + record->details() + "\" is in " + nameOf(held->second) +
                       " and in " + nameOf(key);
            }
            const MonthKey own = monthKey(record->year(), record->month());
            // A record dated in another month is tolerated only while that month has no cached
            // list or its list is read-only; moveData leaves a record behind in the second case.
            // For a record in its own month, end() stands for "nothing to object to".
            const auto ownList = own == key ? monthLists.end() : monthLists.find(own);
            if (ownList != monthLists.end() && !ownList->second->isReadOnly()) {
                return "the record \"" + record->details() + "\" of " + nameOf(own) + " is in " +
                       nameOf(key);
            }
        }
        if (const auto disagreement = sumsDisagree(*month)) {
            return nameOf(key) + ": " + *disagreement;
        }
    }
    return std::nullopt;
}

std::optional<std::string> linksOverlap(const std::vector<std::set<MonthKey>>& groups) {
    std::set<MonthKey> linked;
    for (const std::set<MonthKey>& group : groups) {
        for (const MonthKey key : group) {
            // insert reports false for a key already taken from an earlier group. A month may be
            // in one group at most, because writeDataListToFile uses the first group that contains
            // it.
            if (!linked.insert(key).second) {
                return nameOf(key) + " is in two groups of linked months";
            }
        }
    }
    return std::nullopt;
}

// A year list is a snapshot of its months, dropped whenever one of them changes.
std::optional<std::string> yearListsStale(const std::map<int, std::shared_ptr<YearDataList>>& years,
                                          const MonthLists& monthLists) {
    for (const auto& [year, list] : years) {
        std::vector<const PaymentData*> expected;
        // A year list is valid only while all twelve of its months are cached, months without
        // records included.
        for (int month = 1; month <= 12; ++month) {
            const auto found = monthLists.find(monthKey(year, month));
            if (found == monthLists.end()) {
                return "the year list of " + std::to_string(year) + " outlived month " +
                       std::to_string(month);
            }
            for (const RecordPtr& record : found->second->dataListArray()) {
                expected.push_back(record.get());
            }
        }
        std::vector<const PaymentData*> held;
        for (const RecordPtr& record : list->dataListArray()) {
            held.push_back(record.get());
        }
        // Sorting the addresses makes the comparison ignore the order of the records, while a
        // record missing or held twice still shows.
        std::sort(expected.begin(), expected.end());
        std::sort(held.begin(), held.end());
        if (held != expected) {
            return "the year list of " + std::to_string(year) +
                   " does not hold the records of its months";
        }
    }
    return std::nullopt;
}

}  // namespace

// The checks run in turn and stop at the first broken rule, so the text names one problem even if
// there are several. A month still in decoding_ already makes the book invalid, before the lists
// are looked at.
bool Book::valid(std::string* why) const {
    std::optional<std::string> broken;
    if (!decoding_.empty()) {
        broken = "month " + nameOf(decoding_.begin()->first) + " is still being decoded";
    }
    if (!broken) {
        broken = recordsMisplaced(monthLists_);
    }
    if (!broken) {
        broken = linksOverlap(linkedMonths_);
    }
    if (!broken) {
        broken = yearListsStale(yearLists_, monthLists_);
    }
    // The caller may pass null when only the answer matters.
    if (broken && why) {
        *why = std::move(*broken);
    }
    // Moving the text out leaves the optional engaged, so the result is still false after why has
    // been filled.
    return !broken;
}

}  // namespace ledgora
