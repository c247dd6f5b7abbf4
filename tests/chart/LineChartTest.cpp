// The year's lines: month positions, the rounded scale and its labels, the points, the hit
// test by distance to the stroke, and what a click means.
#include "chart/ChartClicks.h"
#include "chart/LineChart.h"

#include "chart/ChartSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace ledgora::chart {
namespace {

using test::defaultChecks;

// Twelve months of 2006 in which category `category` has `values[m - 1]` (0: no sum).
ChartInput year(const std::vector<std::pair<int, std::vector<int>>>& series, int selected = -1) {
    // Ten categories, 0 to 9, with 9 as the unchecked income. The hit and click tests below rely
    // on this count, since month indices start at 10.
    ChartInput input{{}, defaultChecks(10), selected};
    for (int m = 1; m <= 12; ++m) {
        // Each month gets a dictionary, if only an empty one, so these inputs cover months without
        // sums but not months whose pointer is null.
        auto sums = std::make_shared<SumDict>();
        for (const auto& [category, values] : series) {
            // `values` is indexed without a bounds check, so each series must bring twelve
            // numbers.
            if (values[m - 1] != 0) {
                (*sums)[category] = values[m - 1];
            }
        }
        input.months.push_back({2006, m, sums});
    }
    return input;
}

std::vector<std::int64_t> scaleValues(const LineLayout& layout) {
    std::vector<std::int64_t> values;
    for (const ScaleLabel& label : layout.scaleLabels) {
        values.push_back(label.value);
    }
    return values;
}

TEST(LineChartTest, MonthsSpreadOverTheWidth) {
    const LineLayout lines = layoutLines(year({}), 450, 300, 6);
    // The twelve months share the stretch from the vertical axis at 50 to the end of the
    // horizontal one at 440: 390 / 12 = 32.5.
    EXPECT_DOUBLE_EQ(lines.monthWidth, 32.5);
    // Of the 300, 60 lie under the axis and 10 above the vertical axis's end at 290.
    EXPECT_DOUBLE_EQ(lines.graphHeight, 230.0);
    EXPECT_DOUBLE_EQ(lineMonthX(1, lines.monthWidth), 56.25);
    // Eleven steps after January: 56.25 + 11 × 32.5.
    EXPECT_DOUBLE_EQ(lineMonthX(12, lines.monthWidth), 413.75);
    ASSERT_EQ(lines.monthLabelBoxes.size(), 12u);
    // The box is centred on its month, 56.25 - 8 = 48.25, and its height of 55 keeps it below the
    // axis at 60.
    EXPECT_EQ(lines.monthLabelBoxes[0], (RectF{48.25, 0, 16, 55}));
    EXPECT_EQ(lines.redMonth, 6);
    EXPECT_EQ(lines.horizontalAxisFrom, (PointF{0, 60}));
    EXPECT_EQ(lines.horizontalAxisTo, (PointF{440, 60}));
    EXPECT_EQ(lines.verticalAxisFrom, (PointF{50, 0}));
    EXPECT_EQ(lines.verticalAxisTo, (PointF{50, 290}));
    // Below 450 the width stops shrinking; a wider view is used as it is.
    EXPECT_DOUBLE_EQ(lineViewWidth(300), 450.0);
    EXPECT_DOUBLE_EQ(lineViewWidth(800), 800.0);
}

TEST(LineChartTest, ScaleLabelsAreRoundedAndStandAtTheirValues) {
    struct Case {
        int largest;
        double height;
        std::int64_t top;
        std::vector<std::int64_t> labels;
    };
    // Labels are equal parts of the top, then rounded: 57000 / 8 = 7125 gives 7100, and 28500
    // gives 29000. Their number agrees with height / 50 rounded down, so 400 has eight, 100 two
    // and 49 none. A year without sums gets the top 1, which keeps a division by the top defined.
    const Case cases[] = {
        {56789, 400, 57000, {7100, 14000, 21000, 29000, 36000, 42000, 50000, 57000}},
        {7, 400, 8, {1, 2, 3, 4, 6, 7, 8, 8}},
        {0, 400, 1, {0, 0, 0, 0, 0, 0, 0, 1}},
        {500, 49, 510, {}},
        // Near 2^31 the top label stays positive.
        {2147483000, 100, 2200000000, {1100000000, 2200000000}},
    };
    for (const Case& c : cases) {
        std::vector<int> values(12, 0);
        values[2] = c.largest;
        const LineLayout lines = layoutLines(year({{1, values}}), 450, c.height, 3);
        EXPECT_EQ(lines.scaleMax, c.top) << c.largest;
        EXPECT_EQ(scaleValues(lines), c.labels) << c.largest;
        for (const ScaleLabel& label : lines.scaleLabels) {
            EXPECT_GT(label.value, -1);
            // The position follows the rounded value that is shown: at height 400, 7100 of 57000
            // gives 330 / 57000 × 7100 + 52, about 93.1, where the unrounded 7125 would stand at
            // 93.25.
            const double at =
                lines.graphHeight / static_cast<double>(c.top) * static_cast<double>(label.value) +
                60.0 - 8.0;
            EXPECT_NEAR(label.box.y, at, 1e-3 * at + 1e-3) << label.value;
            EXPECT_EQ(label.box.x, 0.0);
            EXPECT_EQ(label.box.width, 45.0);
        }
    }
}

TEST(LineChartTest, LinesJoinTheMonthsOfCheckedCategories) {
    std::vector<int> march(12, 0);
    march[2] = 500;
    // 0 has sums only in March, 1 none at all, 4 is unchecked.
    ChartInput input = year({{0, march}, {4, std::vector<int>(12, 900)}}, 1);
    input.checks[4] = false;
    const LineLayout lines = layoutLines(input, 450, 300, 3);
    ASSERT_EQ(lines.lines.size(), 8u);  // categories 0..8 checked but 4 and the income
    const LineSeries& peak = lines.lines[0];
    EXPECT_EQ(peak.category, 0);
    EXPECT_EQ(peak.width, 3.0);
    ASSERT_EQ(peak.points.size(), 12u);
    EXPECT_EQ(peak.points[0].y, 60.0);
    EXPECT_EQ(peak.points[1].y, 60.0);
    // 500 is raised to 510; the 900 of the unchecked category 4 has no part in the scale.
    EXPECT_EQ(lines.scaleMax, 510);
    // March rises 500 × 230 / 510, about 225.49, above the axis at 60.
    EXPECT_FLOAT_EQ(static_cast<float>(peak.points[2].y), 500.0f * 230.0f / 510.0f + 60.0f);
    EXPECT_EQ(peak.points[3].y, 60.0);
    // A checked category without sums still has its line, flat on the axis.
    EXPECT_EQ(lines.lines[1].category, 1);
    EXPECT_EQ(lines.lines[1].width, 5.0);  // selected
    EXPECT_EQ(amountForCategory(input, 0, 3), 500);
    EXPECT_EQ(amountForCategory(input, 0, 4), 0);
    // Months count from 1, and one past December yields 0 instead of a read beyond the twelve
    // entries.
    EXPECT_EQ(amountForCategory(input, 0, 13), 0);
    EXPECT_EQ(pointOfCategory(0, 1, 32.5, 510, 230), (PointF{56.25, 60}));
    // A negative total stays on the axis instead of running under the month labels.
    EXPECT_EQ(pointOfCategory(-300, 1, 32.5, 510, 230), (PointF{56.25, 60}));
    std::vector<int> refunds(12, 0);
    refunds[0] = -1'000;
    refunds[1] = 200;
    const LineLayout refunded = layoutLines(year({{0, refunds}}, -1), 450, 300, 1);
    ASSERT_FALSE(refunded.lines.empty());
    EXPECT_EQ(refunded.lines[0].points[0].y, 60.0);
    EXPECT_GT(refunded.lines[0].points[1].y, 60.0);
}

TEST(LineChartTest, AFlatLineIsHitNearItsStroke) {
    // Every checked category runs along the axis; the first in index order wins the tie.
    const LineLayout flat = layoutLines(year({}), 450, 300, 3);
    // One unit from the strokes at y 60 is a hit, six units are a miss.
    EXPECT_EQ(lineHitIndex(flat, {200, 61}), 0);
    EXPECT_EQ(lineHitIndex(flat, {200, 66}), -1);

    std::vector<int> march(12, 0);
    march[2] = 500;
    const LineLayout lines = layoutLines(year({{2, march}}), 450, 300, 3);
    const PointF peak = lines.lines[2].points[2];
    EXPECT_EQ(lineHitIndex(lines, {peak.x, peak.y - 2}), 2);
    EXPECT_EQ(lineHitIndex(lines, {peak.x, peak.y + 20}), -1);
    // The month label boxes come after the lines: index C + m - 1.
    EXPECT_EQ(lineHitIndex(lines, {lineMonthX(9, lines.monthWidth), 20}), 10 + 8);
    // Left of January's box, which starts at 48.25, and 40 below the flat lines.
    EXPECT_EQ(lineHitIndex(lines, {20, 20}), -1);
}

TEST(LineChartTest, ClicksSelectLinesAndMoveToMonths) {
    using A = ChartClick::Action;
    // Only the year of the target shows in the results: index 18 means month 18 - 10 + 1 = 9, so
    // September 2006 and not June.
    const ChartMonth target{2006, 6};
    EXPECT_EQ(lineClick(4, 10, 1, target), (ChartClick{A::SelectCategory, 4, {}}));
    EXPECT_EQ(lineClick(4, 10, 2, target), (ChartClick{A::OpenCategory, 4, {}}));
    EXPECT_EQ(lineClick(18, 10, 1, target), (ChartClick{A::MoveToMonth, -1, {2006, 9}}));
    EXPECT_EQ(lineClick(18, 10, 2, target), (ChartClick{A::ShowList, -1, {2006, 9}}));
    // December is index 21, so 22 means nothing and gives the empty click.
    EXPECT_EQ(lineClick(22, 10, 1, target), ChartClick{});
    EXPECT_EQ(lineItem(18, 10, target), (ChartItem{-1, true, {2006, 9}}));
    EXPECT_EQ(lineItem(3, 10, target), (ChartItem{3, false, {}}));
}

}  // namespace
}  // namespace ledgora::chart
