// The month's pie: centre, radius, sweeps, the selected slice, label placement and scale, the
// hit test, and months whose sums would give negative or undefined sweeps.
#include "chart/ChartClicks.h"
#include "chart/PieChart.h"

#include "chart/ChartSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ledgora::chart {
namespace {

using test::defaultChecks;
using test::entry;

const std::vector<double> kWidths(10, 40.0);

TEST(PieChartTest, CentreRadiusAndLabelDistanceFollowTheView) {
    struct Case {
        RectF bounds;
        PointF centre;
        double radius;
        double labelDistance;
    };
    const Case cases[] = {
        {{0, 0, 400, 300}, {200, 150}, 134, 37},
        {{0, 0, 200, 200}, {100, 100}, 84, 30},
        {{0, 0, 300, 600}, {150, 300}, 134, 37},
    };
    const ChartInput input{{entry(2007, 3, {{0, 10}})}, defaultChecks(10), -1};
    for (const Case& c : cases) {
        const PieLayout pie = layoutPie(input, c.bounds, kWidths);
        EXPECT_EQ(pie.centre, c.centre);
        EXPECT_DOUBLE_EQ(pie.radius, c.radius);
        EXPECT_DOUBLE_EQ(pie.labelDistance, c.labelDistance);
    }
}

TEST(PieChartTest, OneCategoryIsAFullDiscLabelledStraightDown) {
    const ChartInput input{{entry(2007, 3, {{2, 500}})}, defaultChecks(10), -1};
    const PieLayout pie = layoutPie(input, {0, 0, 400, 300}, kWidths);
    ASSERT_EQ(pie.slices.size(), 1u);
    const PieSlice& slice = pie.slices[0];
    EXPECT_EQ(slice.category, 2);
    EXPECT_DOUBLE_EQ(slice.startAngle, 90.0);
    EXPECT_DOUBLE_EQ(slice.endAngle, -270.0);
    ASSERT_TRUE(slice.labelled);
    EXPECT_DOUBLE_EQ(slice.middleAngle, -90.0);
    // Not turned: the label's start runs from 37 below the centre downward.
    const PointF start = slice.labelTransform.map({0, 0});
    EXPECT_NEAR(start.x, 200.0, 1e-9);
    EXPECT_NEAR(start.y, 150.0 - 37.0, 1e-9);
    const PointF further = slice.labelTransform.map({10, 0});
    EXPECT_LT(further.y, start.y);
}

TEST(PieChartTest, SlicesRunClockwiseInCategoryOrderOverCheckedSums) {
    // 0 and 1 share the pie; 3 has no sum, 4 is unchecked, 9 is the unchecked income.
    ChartInput input{
        {entry(2007, 3, {{0, 300}, {1, 100}, {4, 999}, {9, 5000}})}, defaultChecks(10), -1};
    input.checks[4] = false;
    const PieLayout pie = layoutPie(input, {0, 0, 400, 400}, kWidths);
    ASSERT_EQ(pie.slices.size(), 2u);
    EXPECT_EQ(pie.slices[0].category, 0);
    EXPECT_DOUBLE_EQ(pie.slices[0].sweep, 270.0);
    EXPECT_DOUBLE_EQ(pie.slices[0].endAngle, -180.0);
    EXPECT_EQ(pie.slices[1].category, 1);
    EXPECT_DOUBLE_EQ(pie.slices[1].startAngle, -180.0);
    EXPECT_DOUBLE_EQ(pie.slices[1].endAngle, -270.0);
}

TEST(PieChartTest, OnlySlicesWiderThan20DegreesAreLabelled) {
    // 20 of 360 and 20.5 of 360.
    const ChartInput exact{{entry(2007, 3, {{0, 20}, {1, 340}})}, defaultChecks(10), -1};
    EXPECT_FALSE(layoutPie(exact, {0, 0, 400, 400}, kWidths).slices[0].labelled);
    const ChartInput wider{{entry(2007, 3, {{0, 205}, {1, 3395}})}, defaultChecks(10), -1};
    EXPECT_TRUE(layoutPie(wider, {0, 0, 400, 400}, kWidths).slices[0].labelled);
}

TEST(PieChartTest, TheSelectedSliceIsLargerButItsLabelIsNot) {
    const ChartInput input{{entry(2007, 3, {{0, 100}, {1, 100}, {2, 100}})}, defaultChecks(10), 1};
    const PieLayout pie = layoutPie(input, {0, 0, 400, 300}, kWidths);
    ASSERT_EQ(pie.slices.size(), 3u);
    EXPECT_DOUBLE_EQ(pie.slices[0].radius, 134.0);
    EXPECT_TRUE(pie.slices[1].selected);
    EXPECT_DOUBLE_EQ(pie.slices[1].radius, 144.0);
    EXPECT_DOUBLE_EQ(pie.slices[2].radius, 134.0);
    EXPECT_DOUBLE_EQ(pie.slices[1].labelScale, pie.slices[0].labelScale);
    // A click in the part only the selected slice covers hits it (its middle is at -90°).
    const double angle = -90.0 * 3.14159265358979323846 / 180.0;
    const PointF outer{200 + 140 * std::cos(angle), 150 + 140 * std::sin(angle)};
    EXPECT_EQ(pieHitIndex(pie, outer), 1);
    const double first = 30.0 * 3.14159265358979323846 / 180.0;
    EXPECT_EQ(pieHitIndex(pie, {200 + 140 * std::cos(first), 150 + 140 * std::sin(first)}), -1);
    EXPECT_EQ(pieHitIndex(pie, {200 + 100 * std::cos(first), 150 + 100 * std::sin(first)}), 0);
    EXPECT_EQ(pieHitIndex(pie, {5, 5}), -1);
}

TEST(PieChartTest, LabelsInTheLeftHalfAreTurnedAndScaledWithinLimits) {
    // Slices of 190° and 170°: their middles are at -5° (right) and -185° (left).
    const ChartInput input{{entry(2007, 3, {{0, 190}, {1, 170}})}, defaultChecks(10), -1};
    const std::vector<double> widths{20.0, 400.0};
    const PieLayout pie = layoutPie(input, {0, 0, 400, 300}, widths);
    ASSERT_EQ(pie.slices.size(), 2u);
    EXPECT_DOUBLE_EQ(pie.slices[0].middleAngle, -5.0);
    EXPECT_DOUBLE_EQ(pie.slices[1].middleAngle, -185.0);
    // A short name in a large pie is scaled up: (134 - 1.5 × 37) × 0.6 / 20.
    EXPECT_NEAR(pie.slices[0].labelScale, (134 - 55.5) * 0.6 / 20, 1e-5);
    // A long name is scaled down, never below 0.8.
    EXPECT_FLOAT_EQ(static_cast<float>(pie.slices[1].labelScale), 0.8f);
    // Turned half a turn: the label's start lies further out than its end, on the left.
    const Affine& turned = pie.slices[1].labelTransform;
    const PointF start = turned.map({0, 0});
    const PointF end = turned.map({400, 0});
    EXPECT_LT(start.x, end.x);
    EXPECT_LT(start.x, 200.0 - 37.0);
    EXPECT_NEAR(std::hypot(end.x - 200.0, end.y - 150.0), 37.0, 1e-6);
    // Upright: glyphs above the baseline (y up) stay above it on the page.
    EXPECT_GT(turned.map({200, 10}).y, turned.map({200, 0}).y - 1e-9);
}

TEST(PieChartTest, ALeftMiddleAngleOfMinus100IsTurned) {
    // A first slice of 20° and a second of 340°, whose middle is 70 - 170 = -100°.
    const ChartInput input{{entry(2007, 3, {{0, 20}, {1, 340}})}, defaultChecks(10), -1};
    const PieLayout pie = layoutPie(input, {0, 0, 400, 300}, kWidths);
    EXPECT_DOUBLE_EQ(pie.slices[1].middleAngle, -100.0);
    const Affine& t = pie.slices[1].labelTransform;
    // Reading toward the centre: x grows from the label's start to its end.
    EXPECT_LT(t.map({0, 0}).x, t.map({40, 0}).x);
}

TEST(PieChartTest, NegativeZeroAndUnknownValuesGetNoSlice) {
    struct Case {
        const char* what;
        MonthEntry month;
        std::size_t slices;
        LeftOut leftOut;
    };
    const Case cases[] = {
        {"negative total", entry(2007, 3, {{0, -100}, {1, 40}}), 1, {1, 0}},
        {"zero total", entry(2007, 3, {{0, 0}, {1, 0}}), 0, {0, 0}},
        {"only negative", entry(2007, 3, {{0, -100}, {2, -1}}), 0, {2, 0}},
        {"no sums", entry(2007, 3, {}, false), 0, {0, 0}},
        {"old categories", entry(2007, 3, {{12, 100}, {1, 40}}), 1, {0, 1}},
    };
    for (const Case& c : cases) {
        const PieLayout pie =
            layoutPie({{c.month}, defaultChecks(10), -1}, {0, 0, 400, 300}, kWidths);
        EXPECT_EQ(pie.slices.size(), c.slices) << c.what;
        EXPECT_EQ(pie.leftOut, c.leftOut) << c.what;
        double swept = 0;
        for (const PieSlice& slice : pie.slices) {
            EXPECT_TRUE(std::isfinite(slice.sweep) && slice.sweep > 0) << c.what;
            swept += slice.sweep;
        }
        if (!pie.slices.empty()) {
            EXPECT_NEAR(swept, 360.0, 1e-3) << c.what;
        }
    }
}

TEST(PieChartTest, AnEmptyNameGetsNoLabel) {
    const ChartInput input{{entry(2007, 3, {{0, 100}, {1, 100}})}, defaultChecks(10), -1};
    const PieLayout pie = layoutPie(input, {0, 0, 400, 300}, {0.0, 30.0});
    EXPECT_FALSE(pie.slices[0].labelled);
    EXPECT_TRUE(pie.slices[1].labelled);
    EXPECT_TRUE(std::isfinite(pie.slices[1].labelScale));
}

TEST(PieChartTest, ClicksSelectOrOpenOnlyCategories) {
    EXPECT_EQ(pieClick(3, 10, 1), (ChartClick{ChartClick::Action::SelectCategory, 3, {}}));
    EXPECT_EQ(pieClick(3, 10, 2), (ChartClick{ChartClick::Action::OpenCategory, 3, {}}));
    EXPECT_EQ(pieClick(10, 10, 1), ChartClick{});
    EXPECT_EQ(pieClick(-1, 10, 2), ChartClick{});
    EXPECT_EQ(pieItem(12, 10), ChartItem{});
}

}  // namespace
}  // namespace ledgora::chart
