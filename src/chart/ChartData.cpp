/*
 * Supplies the arithmetic the charts share: which months to show, the totals and maxima that set
 * their scales, the count of what is left out, category shares and label colours. The sums are
 * read through shared pointers and may be absent, which counts as an empty month. Sums under keys
 * outside the check flags are skipped in the totals and maxima and are counted separately by
 * leftOutOf.
 */
#include "chart/ChartData.h"

#include "model/CivilDate.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace ledgora::chart {

// The month handed on may lie outside 1 to 12, and the normalisation carries it into the year:
// November 2023 plus 3 is month 14 of 2023, so February 2024. Day 1 exists in every month, so no
// day can spill over into the next one. The sum is made in 64 bits to keep it from overflowing.
ChartMonth addMonths(ChartMonth from, int offset) {
    const CivilDate date =
        normalizedDate(from.year, static_cast<std::int64_t>(from.month) + offset, 1);
    return {date.year, date.month};
}

std::shared_ptr<const SumDict> sharedSums(std::shared_ptr<const DataList> list) {
    if (!list) {
        return nullptr;
    }
    // The address is taken before the list is moved from. The returned pointer points at the sums
    // but shares ownership of the whole list, so the sums live as long as any chart holds them.
    const SumDict* sums = &list->categorySum();
    return {std::move(list), sums};
}

// --- Totals and maxima -------------------------------------------------------------------

namespace {

bool checkedIn(const std::vector<bool>& checks, int category) {
    return category >= 0 && category < static_cast<int>(checks.size()) && checks[category];
}

}  // namespace

std::int64_t calculateTotalOfData(const SumDict* data, const std::vector<bool>& checks) {
    std::int64_t total = 0;
    if (data) {
        for (const auto& [category, value] : *data) {
            if (checkedIn(checks, category)) {
                total += value;
            }
        }
    }
    return total;
}

// Differs from calculateTotalOfData in dropping negative values instead of letting them reduce the
// sum: checked values 500 and −200 give 500 here and 300 there.
std::int64_t calculateDrawnTotalOfData(const SumDict* data, const std::vector<bool>& checks) {
    std::int64_t total = 0;
    if (data) {
        for (const auto& [category, value] : *data) {
            if (checkedIn(checks, category) && value > 0) {
                total += value;
            }
        }
    }
    return total;
}

std::int64_t calculateMaxTotal(const ChartInput& input) {
    std::int64_t most = 0;
    for (const MonthEntry& entry : input.months) {
        most = std::max(most, calculateDrawnTotalOfData(entry.data.get(), input.checks));
    }
    return most;
}

std::int64_t maxAmountOfCategories(const ChartInput& input) {
    std::int64_t most = 0;
    for (const MonthEntry& entry : input.months) {
        if (!entry.data) {
            continue;
        }
        for (const auto& [category, value] : *entry.data) {
            if (input.isChecked(category)) {
                most = std::max(most, static_cast<std::int64_t>(value));
            }
        }
    }
    return most;
}

// The sets make a category that is negative in several months count once. An unknown key counts
// whatever its value, as it has no check flag to consult.
LeftOut leftOutOf(const ChartInput& input) {
    std::set<int> negative;
    std::set<int> unknown;
    for (const MonthEntry& entry : input.months) {
        if (!entry.data) {
            continue;
        }
        for (const auto& [category, value] : *entry.data) {
            if (category < 0 || category >= input.categoryCount()) {
                unknown.insert(category);
            } else if (input.isChecked(category) && value < 0) {
                negative.insert(category);
            }
        }
    }
    return {static_cast<int>(negative.size()), static_cast<int>(unknown.size())};
}

// --- The months each chart draws ---------------------------------------------------------

std::vector<ChartMonth> pieMonths(ChartMonth target) {
    return {addMonths(target, 0)};
}

std::vector<ChartMonth> barMonths(ChartMonth target, int count) {
    std::vector<ChartMonth> months;
    const int n = std::clamp(count, 1, kMaxBarCount);
    months.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // For 3 bars the offsets are −2, −1 and 0, which puts the target month last. Code that
        // treats the final bar as the target relies on this order.
        months.push_back(addMonths(target, i - n + 1));
    }
    return months;
}

std::vector<ChartMonth> lineMonths(ChartMonth target) {
    std::vector<ChartMonth> months;
    months.reserve(12);
    for (int m = 1; m <= 12; ++m) {
        months.push_back({target.year, m});
    }
    return months;
}

// --- The number of bars ------------------------------------------------------------------

int barCountFromStored(std::optional<std::int64_t> stored) {
    if (!stored || *stored < 1) {
        return kDefaultBarCount;
    }
    // The limit is applied in 64 bits before narrowing, so a huge stored number becomes the
    // maximum instead of wrapping.
    return static_cast<int>(std::min<std::int64_t>(*stored, kMaxBarCount));
}

int addBar(int count) {
    return std::clamp(count + 1, 1, kMaxBarCount);
}

// Never goes below one bar: 2 becomes 1, 1 stays, and 0 or a negative count is lifted to 1.
int deleteBar(int count) {
    return count < 2 ? std::max(count, 1) : count - 1;
}

// --- The category table ------------------------------------------------------------------

std::optional<double> categoryRatio(int sum, double expendTotal) {
    // The whole part of the total, as the share has always been computed; a total that is
    // not a number has no share either.
    if (!std::isfinite(expendTotal) || std::trunc(expendTotal) < 1.0) {
        return std::nullopt;
    }
    // A sum of 50 against a total of 200.9 is divided by 200 and gives 25 percent. A total of 0.9
    // truncates to 0 and has been turned away above.
    return static_cast<double>(sum) / std::trunc(expendTotal) * 100.0;
}

// --- Labels ------------------------------------------------------------------------------

namespace {

// Undoes the sRGB transfer curve, since luminance weights apply to linear light. Out-of-range
// channels are clamped first.
double linear(double channel) {
    const double c = std::clamp(channel, 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

bool labelIsBlack(Rgb colour) {
    const double luminance =
        0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
    // Contrast ratios against black (luminance 0) and white (luminance 1), each with 0.05 added to
    // both sides. They meet at a luminance of about 0.18, and a tie goes to black.
    const double onBlack = (luminance + 0.05) / 0.05;
    const double onWhite = 1.05 / (luminance + 0.05);
    return onBlack >= onWhite;
}

}  // namespace ledgora::chart
