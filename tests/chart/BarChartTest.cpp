// The bars of the last months: tops, height, scale, segments, labels that fit, the hit
// indices and what a click on each means.
#include "chart/BarChart.h"
#include "chart/ChartClicks.h"

#include "chart/ChartSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ledgora::chart {
namespace {

using test::defaultChecks;
using test::entry;

ChartInput threeMonths(int selected = -1) {
    return {{entry(2006, 11, {{0, 500}, {1, 1500}}), entry(2006, 12, {{0, 1000}}),
             entry(2007, 1, {{0, 500}, {2, 300}, {9, 8000}})},
            defaultChecks(10),
            selected};
}

TEST(BarChartTest, BarsStandOneBelowTheOtherOldestFirst) {
    const BarLayout bars = layoutBars(threeMonths(), 500, std::vector<double>(10, 30.0));
    EXPECT_DOUBLE_EQ(bars.viewHeight, 265.0);
    ASSERT_EQ(bars.monthLabelBoxes.size(), 3u);
    const double tops[] = {40, 115, 190};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bars.monthLabelBoxes[i], (RectF{7, tops[i] - 23, 90, 23}));
    }
    // The largest checked total, 2000, fills 500 - 20: q = 0.24, so 500 is 120 long.
    EXPECT_FLOAT_EQ(static_cast<float>(bars.scale), 0.24f);
    ASSERT_EQ(bars.segments.size(), 5u);
    EXPECT_EQ(bars.segments[0].rect, (RectF{10, 40, bars.segments[0].rect.width, 35}));
    EXPECT_NEAR(bars.segments[0].rect.width, 120.0, 1e-4);
    EXPECT_NEAR(bars.segments[1].rect.x, 130.0, 1e-4);
    EXPECT_NEAR(bars.segments[1].rect.width, 360.0, 1e-4);
    EXPECT_DOUBLE_EQ(bars.segments[2].rect.y, 115.0);
    // The income is unchecked: the bottom bar holds 0 and 2 only.
    EXPECT_EQ(bars.segments[3].category, 0);
    EXPECT_EQ(bars.segments[4].category, 2);
    EXPECT_DOUBLE_EQ(bars.segments[4].rect.y, 190.0);
}

TEST(BarChartTest, TheSelectedSegmentIsTallerOnlyInTheBottomBar) {
    const BarLayout bars = layoutBars(threeMonths(0), 500, {});
    EXPECT_EQ(bars.segments[0].rect.y, 40.0);
    EXPECT_EQ(bars.segments[0].rect.height, 35.0);
    EXPECT_EQ(bars.segments[2].rect.height, 35.0);
    EXPECT_EQ(bars.segments[3].rect.y, 182.0);
    EXPECT_EQ(bars.segments[3].rect.height, 51.0);
}

TEST(BarChartTest, ALabelShowsOnlyWhereItFitsAndReadsUpright) {
    // 0.24 × 500 = 120 long; a segment of 40 has room for labels narrower than 34.
    const ChartInput input{{entry(2007, 1, {{0, 40}, {1, 40}, {2, 20}})}, defaultChecks(10), -1};
    const BarLayout bars = layoutBars(input, 120, {33.9, 34.0, 0.0});
    ASSERT_EQ(bars.segments.size(), 3u);
    EXPECT_NEAR(bars.segments[0].rect.width, 40.0, 1e-4);
    EXPECT_TRUE(bars.segments[0].labelShown);
    EXPECT_FALSE(bars.segments[1].labelShown);
    EXPECT_FALSE(bars.segments[2].labelShown);  // an empty name
    const BarSegment& shown = bars.segments[0];
    EXPECT_EQ(shown.labelOrigin, (PointF{13, 43}));
    // The outline starts at (x + 3, top + 3) with y upward; mirrored, its baseline lies 27
    // below the top and its glyphs rise above it.
    const PointF baseline = shown.labelTransform.map(shown.labelOrigin);
    EXPECT_DOUBLE_EQ(baseline.y, 40.0 + 27.0);
    const PointF glyphTop = shown.labelTransform.map({13, 43 + 10});
    EXPECT_DOUBLE_EQ(glyphTop.y, 57.0);
}

TEST(BarChartTest, HitIndicesAreSegmentsThenMonthLabels) {
    const ChartInput input = threeMonths();
    const BarLayout bars = layoutBars(input, 500, {});
    ASSERT_EQ(bars.hitShapes.size(), 33u);
    EXPECT_TRUE(bars.hitShapes[1].isEmpty() == false);  // November's category 1
    EXPECT_TRUE(bars.hitShapes[2].isEmpty());           // no segment drawn
    EXPECT_EQ(barHitIndex(bars, {20, 50}), 0);
    EXPECT_EQ(barHitIndex(bars, {200, 50}), 1);
    EXPECT_EQ(barHitIndex(bars, {200, 200}), 22);
    EXPECT_EQ(barHitIndex(bars, {20, 100}), 31);  // the label of December
    EXPECT_EQ(barHitIndex(bars, {480, 10}), -1);

    struct Case {
        int hit;
        BarHit expected;
    };
    const Case cases[] = {
        {25, {BarHit::Kind::Segment, 2, 5}},
        {31, {BarHit::Kind::MonthLabel, 1, -1}},
        {0, {BarHit::Kind::Segment, 0, 0}},
        {29, {BarHit::Kind::Segment, 2, 9}},
        {30, {BarHit::Kind::MonthLabel, 0, -1}},
        {32, {BarHit::Kind::MonthLabel, 2, -1}},
        {33, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeBarHit(c.hit, 3, 10), c.expected) << c.hit;
    }
}

TEST(BarChartTest, ClicksByWhereAndHowOften) {
    using A = ChartClick::Action;
    const ChartMonth target{2007, 1};
    struct Case {
        int hit;
        int clicks;
        ChartClick expected;
    };
    const Case cases[] = {
        {25, 1, {A::SelectCategory, 5, {}}},
        {25, 2, {A::OpenCategory, 5, {}}},
        {5, 1, {}},  // an earlier bar: a single click does nothing
        {5, 2, {A::ShowList, 5, {2006, 11}}},
        {15, 2, {A::ShowList, 5, {2006, 12}}},
        {31, 1, {}},
        {31, 2, {A::ShowList, -1, {2006, 12}}},
        {33, 2, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(barClick(c.hit, 3, 10, c.clicks, target), c.expected) << c.hit << "×" << c.clicks;
    }
    // A tool tip never names a category past the list: the index is decoded first.
    EXPECT_EQ(barItem(25, 3, 10, target), (ChartItem{5, true, {2007, 1}}));
    EXPECT_EQ(barItem(31, 3, 10, target), (ChartItem{-1, true, {2006, 12}}));
    EXPECT_EQ(barItem(40, 3, 10, target), ChartItem{});
}

TEST(BarChartTest, NothingToDrawGivesNoScaleAndNoSegment) {
    struct Case {
        const char* what;
        ChartInput input;
        LeftOut leftOut;
    };
    const Case cases[] = {
        {"no sums", {{entry(2007, 1, {}, false), entry(2007, 2, {})}, defaultChecks(10), -1}, {}},
        {"negative", {{entry(2007, 1, {{0, -40}, {3, -1}})}, defaultChecks(10), -1}, {2, 0}},
        {"all unchecked", {{entry(2007, 1, {{0, 40}})}, std::vector<bool>(10, false), -1}, {}},
    };
    for (const Case& c : cases) {
        const BarLayout bars = layoutBars(c.input, 500, {});
        EXPECT_EQ(bars.scale, 0.0) << c.what;
        EXPECT_TRUE(bars.segments.empty()) << c.what;
        EXPECT_EQ(bars.leftOut, c.leftOut) << c.what;
        EXPECT_EQ(bars.monthLabelBoxes.size(), c.input.months.size()) << c.what;
    }
    // Beside positive values a negative one is left out and the scale stays finite.
    const ChartInput mixed{
        {entry(2007, 1, {{0, 1000}, {1, -600}, {2, 200}})}, defaultChecks(10), -1};
    const BarLayout bars = layoutBars(mixed, 500, {});
    ASSERT_EQ(bars.segments.size(), 2u);
    EXPECT_NEAR(bars.segments[1].rect.x + bars.segments[1].rect.width, 490.0, 1e-3);
    EXPECT_EQ(bars.leftOut, (LeftOut{1, 0}));
}

}  // namespace
}  // namespace ledgora::chart
