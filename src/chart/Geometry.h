#pragma once

#include <cmath>

namespace ledgora::chart {

// Points and rectangles of a chart in the chart's own coordinates: the pie and the line chart
// measure y upward from the bottom edge, the bar chart downward from the top edge. The
// desktop app maps them to its widgets with one transform per chart.
struct PointF {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const PointF&) const = default;
};

struct RectF {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    bool isEmpty() const { return !(width > 0.0) || !(height > 0.0); }
    // Edges included, as a filled shape of the rectangle contains them.
    bool contains(PointF p) const {
        return !isEmpty() && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool operator==(const RectF&) const = default;
};

// An affine map in the row-vector form a painter's transform takes:
// x' = m11·x + m21·y + dx, y' = m12·x + m22·y + dy. Each of translate, rotate and scale
// acts on points before the steps added earlier, so a transform is written from the outside
// in: translate to the centre first, scale the shape last.
struct Affine {
    double m11 = 1.0;
    double m12 = 0.0;
    double m21 = 0.0;
    double m22 = 1.0;
    double dx = 0.0;
    double dy = 0.0;

    PointF map(PointF p) const { return {m11 * p.x + m21 * p.y + dx, m12 * p.x + m22 * p.y + dy}; }

    // This map applied after `inner`.
    Affine after(const Affine& inner) const {
        return {inner.m11 * m11 + inner.m12 * m21,    inner.m11 * m12 + inner.m12 * m22,
                inner.m21 * m11 + inner.m22 * m21,    inner.m21 * m12 + inner.m22 * m22,
                inner.dx * m11 + inner.dy * m21 + dx, inner.dx * m12 + inner.dy * m22 + dy};
    }
    Affine& translate(double tx, double ty) { return *this = after({1, 0, 0, 1, tx, ty}); }
    Affine& scale(double sx, double sy) { return *this = after({sx, 0, 0, sy, 0, 0}); }
    // Counter-clockwise by `degrees` where y grows upward.
    Affine& rotate(double degrees) {
        const double radians = degrees * 3.14159265358979323846 / 180.0;
        const double c = std::cos(radians);
        const double s = std::sin(radians);
        return *this = after({c, s, -s, c, 0, 0});
    }
};

}  // namespace ledgora::chart
