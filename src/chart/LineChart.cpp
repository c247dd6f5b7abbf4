/*
 * Lays out a year of monthly amounts as one line per checked category, with axes, month labels and
 * an amount scale, and finds the line or label under a point. The scale's top is derived from the
 * largest checked value, and the lines and the scale labels are both placed by it, so they agree.
 * Hit indices are category numbers first and month labels after them, the order lineClick and
 * lineItem expect.
 */
#include "chart/LineChart.h"

#include "chart/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ledgora::chart {

// Gives the middle of a month's column, hence the half. Label boxes and line points both use it,
// which keeps each point above its month's label.
double lineMonthX(int month, double monthWidth) {
    return static_cast<float>(monthWidth * (month - 0.5) + kLineAxisX - kLineRoom);
}

PointF pointOfCategory(std::int64_t amount, int month, double monthWidth, std::int64_t scaleMax,
                       double graphHeight) {
    const double x = lineMonthX(month, monthWidth);
    // A negative total (refunds beyond the spending) stays on the axis, as the bars and the
    // pie leave it out: below it the line would run into the month labels and off the view.
    if (amount <= 0 || scaleMax == 0) {
        return {x, kLineAxisY};
    }
    const float y = static_cast<float>(amount) * static_cast<float>(graphHeight) /
                        static_cast<float>(scaleMax) +
                    static_cast<float>(kLineAxisY);
    return {x, y};
}

// Months count from 1 and are looked up by position, so the input must hold January first. A
// missing month, list or category reads as 0, which puts the point on the axis.
std::int64_t amountForCategory(const ChartInput& input, int category, int month) {
    if (month < 1 || month > static_cast<int>(input.months.size())) {
        return 0;
    }
    const SumDict* data = input.months[static_cast<std::size_t>(month - 1)].data.get();
    if (!data) {
        return 0;
    }
    const auto found = data->find(category);
    return found == data->end() ? 0 : found->second;
}

double lineViewWidth(double visibleWidth) {
    return std::max(kLineSmallestWidth, visibleWidth);
}

LineLayout layoutLines(const ChartInput& input, double width, double height, int targetMonth) {
    LineLayout layout;
    const int c = input.categoryCount();
    layout.categoryCount = c;
    const float mw = static_cast<float>((width - kLineAxisX - kLineRoom) / 12.0);
    const float gh = static_cast<float>(height - kLineAxisY - kLineRoom);
    layout.monthWidth = mw;
    layout.graphHeight = gh;
    layout.horizontalAxisFrom = {0.0, kLineAxisY};
    layout.horizontalAxisTo = {width - kLineRoom, kLineAxisY};
    layout.verticalAxisFrom = {kLineAxisX, 0.0};
    layout.verticalAxisTo = {kLineAxisX, height - kLineRoom};
    layout.redMonth = targetMonth;
    for (int m = 1; m <= 12; ++m) {
        layout.monthLabelBoxes.push_back({lineMonthX(m, mw) - 8.0, 0.0, 16.0, 55.0});
    }

    // At least 1, so the divisions by the scale below stay defined when nothing is checked or
    // every amount is 0.
    const std::int64_t top = std::max<std::int64_t>(1, roundUpMax(maxAmountOfCategories(input)));
    layout.scaleMax = top;
    const auto steps = static_cast<std::int64_t>(std::max(0.0, height / kLineScaleLabelPitch));
    for (std::int64_t i = 1; i <= steps; ++i) {
        // The last label takes the top itself because the integer division loses the remainder:
        // 1000 in 3 steps is 333 a step, which would end at 999. When the height allows no step,
        // the loop does not run and nothing is divided by 0.
        const std::int64_t value = i == steps ? top : roundK(top / steps * i, 2);
        // Taking 8 off centres the 16 high label box on the level of its value.
        const float y = gh / static_cast<float>(top) * static_cast<float>(value) +
                        static_cast<float>(kLineAxisY) - 8.0f;
        layout.scaleLabels.push_back({value, {0.0, y, 45.0, 16.0}});
    }

    for (int j = 0; j < c; ++j) {
        if (!input.checks[j]) {
            continue;
        }
        LineSeries series;
        // Unchecked categories leave no entry, so a line's place in the list is not its category
        // and the number has to be stored.
        series.category = j;
        series.width = j == input.selected ? kLineSelectedWidth : kLineWidth;
        series.points.reserve(12);
        for (int m = 1; m <= 12; ++m) {
            series.points.push_back(
                pointOfCategory(amountForCategory(input, j, m), m, mw, top, gh));
        }
        layout.lines.push_back(std::move(series));
    }
    return layout;
}

namespace {

double distanceToSegment(PointF p, PointF a, PointF b) {
    const double vx = b.x - a.x;
    const double vy = b.y - a.y;
    const double length2 = vx * vx + vy * vy;
    // t is how far along the segment the point projects, from 0 at a to 1 at b. Clamping makes a
    // point beyond an end measure to that end, and a segment of no length measures to a.
    double t = length2 > 0.0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * vx), p.y - (a.y + t * vy));
}

}  // namespace

int lineHitIndex(const LineLayout& layout, PointF p) {
    int nearest = -1;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (const LineSeries& series : layout.lines) {
        double distance = std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k + 1 < series.points.size(); ++k) {
            distance =
                std::min(distance, distanceToSegment(p, series.points[k], series.points[k + 1]));
        }
        // Reach grows with the line's width, so the selected line may be hit from a different
        // distance than the others. Among lines within reach the nearest wins, and at equal
        // distance the lower category stays.
        if (distance <= series.width / 2.0 + kLineHitTolerance && distance < nearestDistance) {
            nearest = series.category;
            nearestDistance = distance;
        }
    }
    // Lines take precedence over the month labels, which matters where a line near the axis passes
    // close to a label box.
    if (nearest >= 0) {
        return nearest;
    }
    for (std::size_t m = 0; m < layout.monthLabelBoxes.size(); ++m) {
        if (layout.monthLabelBoxes[m].contains(p)) {
            return layout.categoryCount + static_cast<int>(m);
        }
    }
    return -1;
}

}  // namespace ledgora::chart
