#pragma once

#include "chart/ChartData.h"
#include "chart/Geometry.h"

#include <vector>

namespace ledgora::chart {

// The last months as horizontal stacked bars, one per month from top to bottom, oldest first,
// in coordinates with y growing downward from the top edge.
inline constexpr double kBarFirstTop = 40.0;
inline constexpr double kBarPitch = 75.0;
inline constexpr double kBarHeight = 35.0;
inline constexpr double kBarSelectedRise = 8.0;
inline constexpr double kBarSelectedHeight = 51.0;
inline constexpr double kBarLeft = 10.0;
inline constexpr double kBarRightRoom = 10.0;
inline constexpr double kBarLabelInset = 3.0;

struct BarSegment {
    int month = 0;  // index into the months, 0 the oldest
    int category = 0;
    RectF rect;
    // The name is shown inside when it fits: its glyph outline, made with its baseline
    // starting at `labelOrigin` and y upward, is mirrored by `labelTransform` so that it reads
    // upright with its baseline 27 below the segment's top.
    bool labelShown = false;
    PointF labelOrigin;
    Affine labelTransform;
};

// What a hit index of the bar chart stands for.
struct BarHit {
    enum class Kind { None, Segment, MonthLabel };
    Kind kind = Kind::None;
    int month = -1;  // index into the months
    int category = -1;
    bool operator==(const BarHit&) const = default;
};

struct BarLayout {
    int barCount = 0;
    int categoryCount = 0;
    double scale = 0.0;  // points per unit of amount
    double viewHeight = 0.0;
    std::vector<RectF> monthLabelBoxes;  // one per month, 90 × 23 above its bar
    std::vector<BarSegment> segments;    // only those drawn
    // The hit shapes in hit-index order: month i's category j at i × C + j (empty where no
    // segment is drawn), then the month label boxes at n × C + i.
    std::vector<RectF> hitShapes;
    LeftOut leftOut;
};

// The height of a chart of `count` bars: 75 × count + 40.
double barViewHeight(int count);

// Lays the months of `input` out across a view `viewWidth` wide. The month with the largest
// drawn total fills the width less 20; values of 0 or below get no segment.
BarLayout layoutBars(const ChartInput& input, double viewWidth,
                     const std::vector<double>& labelWidths);

int barHitIndex(const BarLayout& layout, PointF p);
BarHit decodeBarHit(int hitIndex, int barCount, int categoryCount);

}  // namespace ledgora::chart
