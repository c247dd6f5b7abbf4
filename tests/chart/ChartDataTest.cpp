// What every chart draws from: totals and maxima under the check flags, the months each chart
// shows, the number of bars, the table's shares and the label colour.
#include "chart/ChartClicks.h"
#include "chart/ChartData.h"

#include "chart/ChartSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ledgora::chart {
namespace {

using test::defaultChecks;
using test::entry;

TEST(ChartDataTest, TotalsCountOnlyCheckedCategories) {
    const SumDict sums{{0, 100}, {1, 250}, {2, -30}, {9, 1000}, {14, 500}};
    // The default flags leave the last category, the income, unchecked, so the size passed here
    // decides which index that is.
    std::vector<bool> checks = defaultChecks(10);
    // Income (9) is unchecked; 14 is no category of a list of ten.
    EXPECT_EQ(calculateTotalOfData(&sums, checks), 320);
    // The drawn total skips negative sums, which have no length or angle to draw: 100 + 250 = 350.
    // The plain total above still subtracts the 30 and gives 320.
    EXPECT_EQ(calculateDrawnTotalOfData(&sums, checks), 350);
    checks[1] = false;
    // With category 1 unchecked, 100 - 30 = 70 remains; checking the income then adds its 1000.
    EXPECT_EQ(calculateTotalOfData(&sums, checks), 70);
    checks[9] = true;
    EXPECT_EQ(calculateTotalOfData(&sums, checks), 1070);
    // A null pointer stands for a month without sums and counts as 0, so callers need no test of
    // their own.
    EXPECT_EQ(calculateTotalOfData(nullptr, checks), 0);
}

TEST(ChartDataTest, MaximaStartAtZeroAndFollowTheChecks) {
    ChartInput input{{entry(2007, 1, {{0, 300}, {1, 700}}), entry(2007, 2, {{0, 900}, {2, 50}}),
                      entry(2007, 3, {}, false)},
                     defaultChecks(4),
                     -1};
    // The largest month total is January's 300 + 700 = 1000, against 950 in February. The largest
    // single category is February's 900, so the two maxima can come from different months.
    EXPECT_EQ(calculateMaxTotal(input), 1000);
    EXPECT_EQ(maxAmountOfCategories(input), 900);
    input.checks[0] = false;  // unchecking removes its values at once
    // Without category 0, January keeps 700 and February 50, so both maxima now come from
    // January's category 1.
    EXPECT_EQ(calculateMaxTotal(input), 700);
    EXPECT_EQ(maxAmountOfCategories(input), 700);

    // A month without sums, and negative values, never make a maximum.
    const ChartInput empty{{entry(2007, 4, {})}, defaultChecks(4), -1};
    EXPECT_EQ(calculateMaxTotal(empty), 0);
    EXPECT_EQ(maxAmountOfCategories(empty), 0);
    const ChartInput negative{{entry(2007, 4, {{0, -500}, {1, -2}})}, defaultChecks(4), -1};
    // The month's total is -502, yet the result is 0, because the search starts at zero and only a
    // larger value replaces it.
    EXPECT_EQ(calculateMaxTotal(negative), 0);
    EXPECT_EQ(maxAmountOfCategories(negative), 0);
}

TEST(ChartDataTest, LeftOutCountsNegativeAndUnknownCategoriesOnce) {
    // Categories are counted, not entries. Category 0 is negative in both months but counts once,
    // and with category 2 that makes two negatives. Indices 12 and -1 lie outside the list of four
    // and make two unknowns, 12 again counted once. The -9 of category 3 is not counted because
    // that category is unchecked.
    const ChartInput input{{entry(2007, 1, {{0, -5}, {1, 10}, {12, 40}}),
                            entry(2007, 2, {{0, -7}, {2, -1}, {3, -9}, {12, 1}, {-1, 3}})},
                           defaultChecks(4),
                           -1};
    // 3 is the unchecked income.
    EXPECT_EQ(leftOutOf(input), (LeftOut{2, 2}));
}

TEST(ChartDataTest, MonthsOfEachChart) {
    // Reduces the months to plain pairs, which GoogleTest can print by itself when a comparison
    // fails.
    const auto months = [](const std::vector<ChartMonth>& list) {
        std::vector<std::pair<int, int>> pairs;
        for (const ChartMonth& m : list) {
            pairs.emplace_back(m.year, m.month);
        }
        return pairs;
    };
    using Pairs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(months(pieMonths({2007, 3})), (Pairs{{2007, 3}}));
    EXPECT_EQ(months(barMonths({2007, 3}, 3)), (Pairs{{2007, 1}, {2007, 2}, {2007, 3}}));
    // The given month is the last one and the count runs backwards from it, so five bars up to
    // March 2007 start in November 2006.
    EXPECT_EQ(months(barMonths({2007, 3}, 5)),
              (Pairs{{2006, 11}, {2006, 12}, {2007, 1}, {2007, 2}, {2007, 3}}));
    EXPECT_EQ(months(barMonths({2007, 1}, 3)), (Pairs{{2006, 11}, {2006, 12}, {2007, 1}}));
    // A count out of range is clamped, not refused: 0 gives one month and 500 gives 120.
    EXPECT_EQ(barMonths({2007, 1}, 0).size(), 1u);
    EXPECT_EQ(barMonths({2007, 1}, 500).size(), 120u);
    // The line chart shows the calendar year of the given month, January to December, not the
    // twelve months that end with it.
    const std::vector<ChartMonth> year = lineMonths({2006, 6});
    ASSERT_EQ(year.size(), 12u);
    EXPECT_EQ(year.front(), (ChartMonth{2006, 1}));
    EXPECT_EQ(year.back(), (ChartMonth{2006, 12}));
}

TEST(ChartDataTest, BarCountIsAtLeastOneAndAtMost120) {
    EXPECT_EQ(barCountFromStored(std::nullopt), 3);
    // A stored value below one is treated like a missing one and yields the default of 3, whereas
    // barMonths clamps 0 to 1. Too large a value is cut to 120.
    EXPECT_EQ(barCountFromStored(0), 3);
    EXPECT_EQ(barCountFromStored(-4), 3);
    EXPECT_EQ(barCountFromStored(1), 1);
    EXPECT_EQ(barCountFromStored(24), 24);
    EXPECT_EQ(barCountFromStored(121), 120);
    EXPECT_EQ(addBar(3), 4);
    // Adding and deleting a bar stop at the limits, so repeated steps cannot leave the range 1 to
    // 120.
    EXPECT_EQ(addBar(120), 120);
    EXPECT_EQ(deleteBar(4), 3);
    EXPECT_EQ(deleteBar(1), 1);
}

TEST(ChartDataTest, RatioHasNoValueWhereTheTotalTruncatesBelowOne) {
    struct Case {
        int sum;
        double total;
        std::optional<double> expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The total loses its fraction before the division: 1.9 becomes 1, so a sum of 1 is 100
    // percent, and 200.75 becomes 200, so 300 is 150 percent. A total of 0.99 becomes 0 and gives
    // no value instead of a division by zero.
    const Case cases[] = {
        {250, 1000.0f, 25.0},    {1, 1.9f, 100.0},         {300, 200.75f, 150.0},
        {0, 0.0f, std::nullopt}, {5, 0.99f, std::nullopt}, {5, -40.0f, std::nullopt},
        {5, nan, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> ratio = categoryRatio(c.sum, c.total);
        // This must be fatal: past it, a ratio with a value guarantees that the expected one may
        // be dereferenced too.
        ASSERT_EQ(ratio.has_value(), c.expected.has_value()) << c.sum << "/" << c.total;
        if (ratio) {
            EXPECT_NEAR(*ratio, *c.expected, 1e-4);
            EXPECT_TRUE(std::isfinite(*ratio));
        }
    }
}

TEST(ChartDataTest, LabelColourIsTheOneThatReadsBetter) {
    struct Case {
        Rgb colour;
        bool black;
    };
    // The channels do not weigh alike. Pure red and pure blue have the same plain average, yet red
    // takes a black label and blue does not; brown has a higher average than red and still takes
    // no black one. A simple mean of the three would fail these rows.
    const Case cases[] = {
        {{1, 1, 0}, true},         // yellow
        {{0, 0, 1}, false},        // blue
        {{0.5, 0, 0.5}, false},    // purple
        {{1, 0, 0}, true},         // red
        {{1, 0.5, 0}, true},       // orange
        {{0, 1, 0}, true},         // green
        {{0.6, 0.4, 0.2}, false},  // brown
        {{0.5, 0.5, 0.5}, true},   // the income's gray
        {{0, 0, 0}, false},       {{1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(labelIsBlack(c.colour), c.black)
            << c.colour.red << "," << c.colour.green << "," << c.colour.blue;
    }
}

TEST(ChartDataTest, SharedSumsFollowTheList) {
    auto list = std::make_shared<YearDataList>(2007, std::vector<std::shared_ptr<MonthDataList>>{});
    const std::shared_ptr<const SumDict> sums = sharedSums(list);
    // Addresses are compared, not contents: the result has to point at the list's own sums, and an
    // equal copy would fail.
    EXPECT_EQ(sums.get(), &list->categorySum());
    // No list gives a null pointer, which calculateTotalOfData accepts as a total of 0.
    EXPECT_EQ(sharedSums(nullptr), nullptr);
}

}  // namespace
}  // namespace ledgora::chart
