#pragma once

#include "chart/ChartData.h"
#include "chart/Geometry.h"

#include <vector>

namespace ledgora::chart {

// The month's pie, in coordinates with y growing upward. Angles are degrees counter-clockwise
// from the positive x axis; slices run clockwise from twelve o'clock in category order.
inline constexpr double kPieStartAngle = 90.0;
inline constexpr double kPieMargin = 16.0;
inline constexpr double kPieSelectedExtra = 10.0;
inline constexpr double kPieSmallestLabelledSweep = 20.0;
inline constexpr double kPieLabelBaselineY = -7.0;
inline constexpr double kPieSmallestLabelScale = 0.8;

struct PieSlice {
    int category = 0;
    double startAngle = 0.0;  // a
    double endAngle = 0.0;    // e = a − sweep
    double sweep = 0.0;
    double radius = 0.0;  // the pie's radius, 10 more for the selected slice
    bool selected = false;
    // The name is written along the slice's middle: the label's glyph outline, made with its
    // baseline starting at (0, −7) and y upward, mapped by `labelTransform`.
    bool labelled = false;
    double middleAngle = 0.0;
    double labelScale = 0.0;
    Affine labelTransform;
};

struct PieLayout {
    PointF centre;
    double radius = 0.0;
    double labelDistance = 0.0;
    // Only the slices drawn, in category order.
    std::vector<PieSlice> slices;
    LeftOut leftOut;
};

// Lays the first month of `input` out in `bounds`. `labelWidths[i]` is the width of category
// i's label outline at its font size; a category without a width, or with a width of 0 (an
// empty name), gets no label. Checked categories with a value above 0 get a slice; values of
// 0 or below are left out (and counted in leftOut when below 0).
PieLayout layoutPie(const ChartInput& input, RectF bounds, const std::vector<double>& labelWidths);

// The category whose slice contains `p`, or −1.
int pieHitIndex(const PieLayout& layout, PointF p);

}  // namespace ledgora::chart
