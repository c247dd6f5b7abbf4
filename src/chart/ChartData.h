#pragma once

#include "model/DataList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ledgora::chart {

// A calendar month.
struct ChartMonth {
    int year = 0;
    int month = 0;
    bool operator==(const ChartMonth&) const = default;
};

// The month (year, month) moved by `offset` months, over years as the calendar does.
ChartMonth addMonths(ChartMonth from, int offset);

// One month a chart draws: the month and its category sums. The sums are the month list's
// own, shared with it, so a chart drawn again after the list changed shows the new sums; a
// month without a list has none.
struct MonthEntry {
    int year = 0;
    int month = 0;
    std::shared_ptr<const SumDict> data;
};

// The sums of a list, shared with the list.
std::shared_ptr<const SumDict> sharedSums(std::shared_ptr<const DataList> list);

// What every chart draws from: the months, one check flag per category (the count of flags is
// the count of categories, C) and the selected category, −1 for none. A sum whose key is not a
// category index (a month written with a longer category list) is never drawn nor counted.
struct ChartInput {
    std::vector<MonthEntry> months;
    std::vector<bool> checks;
    int selected = -1;

    int categoryCount() const { return static_cast<int>(checks.size()); }
    bool isChecked(int category) const {
        return category >= 0 && category < categoryCount() && checks[category];
    }
};

// --- Totals and maxima -------------------------------------------------------------------

// The sum of the checked categories' values of a month; an absent month sums to 0.
std::int64_t calculateTotalOfData(const SumDict* data, const std::vector<bool>& checks);
// The sum of the checked categories' values above 0: what a pie or a bar draws.
std::int64_t calculateDrawnTotalOfData(const SumDict* data, const std::vector<bool>& checks);
// The largest drawn total of any month, from 0.
std::int64_t calculateMaxTotal(const ChartInput& input);
// The largest single checked value of any month, from 0.
std::int64_t maxAmountOfCategories(const ChartInput& input);

// What a pie or a bar chart leaves out: checked categories whose value is below 0 in a month
// drawn (each category counted once), and sums under keys that are no category.
struct LeftOut {
    int negativeCategories = 0;
    int unknownCategories = 0;
    bool operator==(const LeftOut&) const = default;
};
LeftOut leftOutOf(const ChartInput& input);

// --- The months each chart draws ---------------------------------------------------------

// The pie: the target month alone.
std::vector<ChartMonth> pieMonths(ChartMonth target);
// The bars: the `count` months that end with the target month, oldest first.
std::vector<ChartMonth> barMonths(ChartMonth target, int count);
// The lines: January to December of the target's year.
std::vector<ChartMonth> lineMonths(ChartMonth target);

// --- The number of bars ------------------------------------------------------------------

inline constexpr int kDefaultBarCount = 3;
inline constexpr int kMaxBarCount = 120;
// A stored count: below 1 (or absent) reads as 3, above the most as the most.
int barCountFromStored(std::optional<std::int64_t> stored);
int addBar(int count);
int deleteBar(int count);

// --- The category table ------------------------------------------------------------------

// A category's share of the month's expenses in percent: the sum over the expense total
// truncated to a whole number. None when that whole number is below 1, where the share would
// be infinite or not a number.
std::optional<double> categoryRatio(int sum, double expendTotal);

// --- Labels ------------------------------------------------------------------------------

// A colour in red, green and blue from 0 to 1.
struct Rgb {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
};
// Whether a label drawn on an area of `colour` reads better in black than in white: the one
// of the two with the higher contrast to the area's luminance.
bool labelIsBlack(Rgb colour);

}  // namespace ledgora::chart
