// The invariants of a book's cached lists.
#include "app/Book.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ledgora {

namespace {

std::string nameOf(MonthKey key) {
    return std::to_string(key / 100) + "/" + std::to_string(key % 100);
}

// Sums are accumulated in record order and the records are sorted afterwards, so a sum
// recomputed now may differ in its last bits; an integer sum truncates at each step, by less
// than one per record.
struct Accumulated {
    double total = 0;
    double magnitude = 0;
    std::size_t count = 0;

    void add(float amount) {
        total += amount;
        magnitude += std::fabs(amount);
        ++count;
    }
    bool agreesWithTotal(float sum) const {
        const double slack = 1e-6 * static_cast<double>(count + 1) * (magnitude + 1);
        return std::fabs(static_cast<double>(sum) - total) <= slack;
    }
    bool agreesWithTruncatedSum(int sum) const {
        if (std::fabs(total) >= static_cast<double>(std::numeric_limits<int>::max())) {
            return true;  // saturated
        }
        return std::fabs(static_cast<double>(sum) - total) <= static_cast<double>(count) + 1e-6;
    }
};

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

}  // namespace

bool Book::valid(std::string* why) const {
    const auto broken = [why](std::string text) {
        if (why) {
            *why = std::move(text);
        }
        return false;
    };
    if (!decoding_.empty()) {
        return broken("month " + nameOf(decoding_.begin()->first) + " is still being decoded");
    }

    // Every record in exactly one month list, its own where that can hold it.
    std::map<const PaymentData*, MonthKey> holders;
    for (const auto& [key, month] : monthLists_) {
        if (key != monthKey(month->year(), month->month())) {
            return broken("the list of " + nameOf(monthKey(month->year(), month->month())) +
                          " is cached as " + nameOf(key));
        }
        if (month->isReadOnly() && !month->dataListArray().empty()) {
            return broken(nameOf(key) + " could not be read but holds records");
        }
        for (const RecordPtr& record : month->dataListArray()) {
            const auto [held, first] = holders.emplace(record.get(), key);
            if (!first) {
                return broken("the record \"" + record->details() + "\" is in " +
                              nameOf(held->second) + " and in " + nameOf(key));
            }
            const MonthKey own = monthKey(record->year(), record->month());
            if (own == key) {
                continue;
            }
            const auto ownList = monthLists_.find(own);
            if (ownList != monthLists_.end() && !ownList->second->isReadOnly()) {
                return broken("the record \"" + record->details() + "\" of " + nameOf(own) +
                              " is in " + nameOf(key));
            }
        }
        if (const auto disagreement = sumsDisagree(*month)) {
            return broken(nameOf(key) + ": " + *disagreement);
        }
    }

    std::set<MonthKey> linked;
    for (const std::set<MonthKey>& group : linkedMonths_) {
        for (const MonthKey key : group) {
            if (!linked.insert(key).second) {
                return broken(nameOf(key) + " is in two groups of linked months");
            }
        }
    }

    // A year list is a snapshot of its months, dropped whenever one of them changes.
    for (const auto& [year, list] : yearLists_) {
        std::vector<const PaymentData*> expected;
        for (int month = 1; month <= 12; ++month) {
            const auto found = monthLists_.find(monthKey(year, month));
            if (found == monthLists_.end()) {
                return broken("the year list of " + std::to_string(year) + " outlived month " +
                              std::to_string(month));
            }
            for (const RecordPtr& record : found->second->dataListArray()) {
                expected.push_back(record.get());
            }
        }
        std::vector<const PaymentData*> held;
        for (const RecordPtr& record : list->dataListArray()) {
            held.push_back(record.get());
        }
        std::sort(expected.begin(), expected.end());
        std::sort(held.begin(), held.end());
        if (held != expected) {
            return broken("the year list of " + std::to_string(year) +
                          " does not hold the records of its months");
        }
    }
    return true;
}

}  // namespace ledgora
