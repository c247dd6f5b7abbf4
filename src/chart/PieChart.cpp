/*
 * Turns one month's category amounts into pie geometry and finds the slice under a point.
 * layoutPie walks the categories once, carrying along the angle where the next slice starts, and
 * stores angles, radius and label transform for each drawn slice. pieHitIndex works from that
 * layout alone, so its point must be in the same y-up coordinates, and the layout must be made
 * anew when data, selection or bounds change.
 */
#include "chart/PieChart.h"

#include <algorithm>
#include <cmath>

namespace ledgora::chart {

PieLayout layoutPie(const ChartInput& input, RectF bounds, const std::vector<double>& labelWidths) {
    PieLayout layout;
    // Narrowed to the first month so that leftOut takes in nothing from later ones.
    const ChartInput firstMonth{input.months.empty()
                                    ? std::vector<MonthEntry>{}
                                    : std::vector<MonthEntry>{input.months.front()},
                                input.checks, input.selected};
    layout.leftOut = leftOutOf(firstMonth);
    const SumDict* data = input.months.empty() ? nullptr : input.months.front().data.get();
    const double total = static_cast<double>(calculateDrawnTotalOfData(data, input.checks));

    layout.centre = {bounds.x + 0.5 * bounds.width, bounds.y + 0.5 * bounds.height};
    const float shorter = static_cast<float>(std::min(bounds.width, bounds.height));
    const float radius = 0.5f * shorter - static_cast<float>(kPieMargin);
    layout.radius = radius;
    // Bounds of 400 × 400 give radius 184 and distance 30 + 64 / 2 = 62; up to radius 120 the
    // distance stays 30.
    layout.labelDistance = 30.0 + (radius - 120.0f > 0.0f ? (radius - 120.0f) * 0.5f : 0.0f);
    // Written as negated comparisons so that NaN stops here too; the centre, radius and leftOut
    // are already set, the slices stay empty.
    if (!data || !(total > 0.0) || !(radius > 0.0f)) {
        return layout;
    }
    double angle = kPieStartAngle;
    for (int category = 0; category < input.categoryCount(); ++category) {
        const auto found = data->find(category);
        if (!input.checks[category] || found == data->end() || found->second <= 0) {
            continue;
        }
        const double value = found->second;
        PieSlice slice;
        slice.category = category;
        slice.selected = category == input.selected;
        slice.sweep = static_cast<float>(value / total) * 360.0f;
        slice.startAngle = angle;
        slice.endAngle = angle - slice.sweep;
        slice.radius = radius + (slice.selected ? kPieSelectedExtra : 0.0);

        const double width =
            category < static_cast<int>(labelWidths.size()) ? labelWidths[category] : 0.0;
        if (value / total * 360.0 > kPieSmallestLabelledSweep && width > 0.0 &&
            std::isfinite(width)) {
            const double a = slice.startAngle;
            const double e = slice.endAngle;
            // Halfway between the two ends: a = 90 and e = 0 give 45.
            const double middle = e + (e - a) * -0.5;
            const double o = layout.labelDistance;
            float k = static_cast<float>((radius + o * -1.5) * 0.6 / width);
            if (!(k >= kPieSmallestLabelScale)) {
                k = static_cast<float>(kPieSmallestLabelScale);
            }
            Affine transform;
            transform.translate(layout.centre.x, layout.centre.y);
            transform.rotate(middle);
            if (middle > 90.0 || middle < -90.0) {
                // The left half of the pie: turned half a turn, so it reads toward the centre
                // rather than upside down.
                transform.scale(-1.0, -1.0);
                // After the half turn x grows toward the centre, so text starting at −(k · width)
                // − o ends at distance o from it.
                transform.translate(-(k * width) - o, 0.0);
            } else {
                transform.translate(o, 0.0);
            }
            transform.scale(k, k);
            slice.labelled = true;
            slice.middleAngle = middle;
            slice.labelScale = k;
            slice.labelTransform = transform;
        }
        layout.slices.push_back(slice);
        angle = slice.endAngle;
    }
    return layout;
}

int pieHitIndex(const PieLayout& layout, PointF p) {
    const double dx = p.x - layout.centre.x;
    const double dy = p.y - layout.centre.y;
    const double distance = std::hypot(dx, dy);
    const double angle = std::atan2(dy, dx) * 180.0 / 3.14159265358979323846;
    for (const PieSlice& slice : layout.slices) {
        // Tested per slice because the selected one reaches further out than the others.
        if (distance > slice.radius) {
            continue;
        }
        // How far clockwise from the slice's start the point lies.
        double along = std::fmod(slice.startAngle - angle, 360.0);
        // fmod keeps the sign of its dividend: a start of 90 and a point at 135 give −45, which is
        // 315 clockwise.
        if (along < 0.0) {
            along += 360.0;
        }
        // On an edge shared by two slices the earlier one wins.
        if (along <= slice.sweep || slice.sweep >= 360.0) {
            return slice.category;
        }
    }
    return -1;
}

}  // namespace ledgora::chart
