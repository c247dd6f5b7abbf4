#pragma once

#include "chart/ChartData.h"
#include "chart/Geometry.h"

#include <cstdint>
#include <vector>

namespace ledgora::chart {

// The year's lines, one per checked category over January to December, in coordinates with
// y growing upward from the bottom edge.
inline constexpr double kLineAxisY = 60.0;
inline constexpr double kLineAxisX = 50.0;
inline constexpr double kLineRoom = 10.0;
inline constexpr double kLineScaleLabelPitch = 50.0;
inline constexpr double kLineWidth = 3.0;
inline constexpr double kLineSelectedWidth = 5.0;
inline constexpr double kLineSmallestWidth = 450.0;
// How far from a line's stroke a click still hits it.
inline constexpr double kLineHitTolerance = 4.0;

struct ScaleLabel {
    std::int64_t value = 0;
    RectF box;  // 45 × 16, the text right-aligned
};

struct LineSeries {
    int category = 0;
    std::vector<PointF> points;  // January first
    double width = kLineWidth;
    bool operator==(const LineSeries&) const = default;
};

struct LineLayout {
    int categoryCount = 0;
    double monthWidth = 0.0;    // mw
    double graphHeight = 0.0;   // gh
    std::int64_t scaleMax = 1;  // M
    PointF horizontalAxisFrom, horizontalAxisTo;
    PointF verticalAxisFrom, verticalAxisTo;
    std::vector<RectF> monthLabelBoxes;  // 12, January first
    int redMonth = 0;                    // the target month, 1..12, its label in red
    std::vector<ScaleLabel> scaleLabels;
    std::vector<LineSeries> lines;  // only the checked categories, in order
};

// x of month m (1..12) and y of an amount, for a chart with month width mw, graph height gh
// and scale maximum M; an amount below 0 stands on the axis, as 0 does.
double lineMonthX(int month, double monthWidth);
PointF pointOfCategory(std::int64_t amount, int month, double monthWidth, std::int64_t scaleMax,
                       double graphHeight);
// The value of category j in month m (1..12) of the twelve entries, 0 when it has none.
std::int64_t amountForCategory(const ChartInput& input, int category, int month);
// The width of the chart in a visible area `visibleWidth` wide: never below 450.
double lineViewWidth(double visibleWidth);

// Lays the twelve months of `input` out in a view of `width` × `height`, with the label of
// `targetMonth` red.
LineLayout layoutLines(const ChartInput& input, double width, double height, int targetMonth);

// The hit index at `p`: j for the line of category j nearest to p within the tolerance of its
// stroke (the lowest index of lines equally near), else C + m − 1 for the label box of month
// m, else −1.
int lineHitIndex(const LineLayout& layout, PointF p);

}  // namespace ledgora::chart
