/*
 * Places the months as stacked bars and finds which bar piece or month label lies under a point.
 * One scale, taken from the largest drawn total, serves all bars, so their lengths compare across
 * months. The layout also fills a list of hit shapes whose positions encode month and category;
 * the hit search returns such a position and the decoder undoes the arithmetic, so it must be
 * given the same counts the layout was made with.
 */
#include "chart/BarChart.h"

#include <cmath>

namespace ledgora::chart {

double barViewHeight(int count) {
    return kBarPitch * count + kBarFirstTop;
}

BarLayout layoutBars(const ChartInput& input, double viewWidth,
                     const std::vector<double>& labelWidths) {
    BarLayout layout;
    const int n = static_cast<int>(input.months.size());
    const int c = input.categoryCount();
    layout.barCount = n;
    layout.categoryCount = c;
    layout.viewHeight = barViewHeight(n);
    layout.leftOut = leftOutOf(input);
    const std::int64_t most = calculateMaxTotal(input);
    // With nothing to draw there is no scale: every bar is empty.
    const float q =
        most > 0 ? (static_cast<float>(viewWidth) - 20.0f) / static_cast<float>(most) : 0.0f;
    layout.scale = q;
    // All slots exist from the start, so an undrawn segment keeps its index and its empty
    // rectangle contains no point. With 3 months and 4 categories there are 15 slots: month 2,
    // category 1 is slot 9, and month 0's label is slot 12.
    layout.hitShapes.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(c) + n, {});

    double y = kBarFirstTop;
    for (int i = 0; i < n; ++i) {
        const RectF box{7.0, y - 23.0, 90.0, 23.0};
        layout.monthLabelBoxes.push_back(box);
        layout.hitShapes[static_cast<std::size_t>(n) * c + i] = box;
        const SumDict* data = input.months[i].data.get();
        double x = kBarLeft;
        for (int j = 0; data && j < c; ++j) {
            const auto found = data->find(j);
            // A skipped category does not advance x, so the next drawn segment closes up to the
            // previous one.
            if (!input.checks[j] || found == data->end() || found->second <= 0) {
                continue;
            }
            const float length = q * static_cast<float>(found->second);
            // The selection is raised in the newest bar only. Its height of 51 is 35 plus 8 above
            // and 8 below.
            const bool raised = j == input.selected && i == n - 1;
            const double top = raised ? y - kBarSelectedRise : y;
            const double height = raised ? kBarSelectedHeight : kBarHeight;
            BarSegment segment;
            segment.month = i;
            segment.category = j;
            segment.rect = {x, top, length, height};
            segment.labelOrigin = {x + kBarLabelInset, top + kBarLabelInset};
            const double width = j < static_cast<int>(labelWidths.size()) ? labelWidths[j] : 0.0;
            if (width > 0.0 && std::isfinite(width) && length - 6.0 > width) {
                segment.labelShown = true;
                // The scale acts on points first, so y becomes 2 × top + 30 − y, and the baseline
                // at top + 3 lands at top + 27.
                segment.labelTransform.translate(0.0, 2.0 * top + 30.0);
                segment.labelTransform.scale(1.0, -1.0);
            }
            layout.hitShapes[static_cast<std::size_t>(i) * c + j] = segment.rect;
            layout.segments.push_back(segment);
            x += length;
        }
        y += kBarPitch;
    }
    return layout;
}

// The first match wins. A raised segment reaches 8 into its month's label box and takes the hit
// there, since segments come before labels.
int barHitIndex(const BarLayout& layout, PointF p) {
    for (std::size_t k = 0; k < layout.hitShapes.size(); ++k) {
        if (layout.hitShapes[k].contains(p)) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

BarHit decodeBarHit(int hitIndex, int barCount, int categoryCount) {
    if (hitIndex < 0 || barCount < 1 || categoryCount < 0) {
        return {};
    }
    // The product is widened so that it cannot overflow int. With no categories it is 0, and the
    // division below is never reached.
    const long long segments = static_cast<long long>(barCount) * categoryCount;
    if (hitIndex < segments) {
        return {BarHit::Kind::Segment, hitIndex / categoryCount, hitIndex % categoryCount};
    }
    if (hitIndex < segments + barCount) {
        return {BarHit::Kind::MonthLabel, static_cast<int>(hitIndex - segments), -1};
    }
    return {};
}

}  // namespace ledgora::chart
