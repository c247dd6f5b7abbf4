#include "ui/chart/LGRGraphView.h"

#include <QPainter>
#include <QPen>

namespace ledgora::ui {

namespace {

// Label outlines are made y-down from (0, 0); the pie wants them y-up from (0, −7).
QTransform labelStart() {
    return {1, 0, 0, -1, 0, chart::kPieLabelBaselineY};
}

QTransform toQt(const chart::Affine& a) {
    return {a.m11, a.m12, a.m21, a.m22, a.dx, a.dy};
}

}  // namespace

CircleGraphView::CircleGraphView(QWidget* parent) : LGRGraphView(parent) {
    setObjectName(QStringLiteral("myCircleGraphView"));
}

const chart::PieLayout& CircleGraphView::layout() {
    if (!layout_) {
        layout_ = chart::layoutPie(
            input(), {0, 0, static_cast<double>(width()), static_cast<double>(height())},
            labelWidths());
    }
    return *layout_;
}

void CircleGraphView::drawChart(QPainter& painter, const ChartLook& look) {
    const chart::PieLayout& pie = layout();
    // The pie's y grows upward: one flip maps it onto the widget.
    const QTransform view(1, 0, 0, -1, 0, height());
    const QPointF centre = view.map(QPointF(pie.centre.x, pie.centre.y));
    for (const chart::PieSlice& slice : pie.slices) {
        const QColor colour = colourOf(slice.category);
        QPainterPath path;
        path.moveTo(centre);
        const QRectF square(centre.x() - slice.radius, centre.y() - slice.radius, 2 * slice.radius,
                            2 * slice.radius);
        // On the widget, as in the pie, angles grow counter-clockwise: the sweep runs back.
        path.arcTo(square, slice.startAngle, -slice.sweep);
        path.closeSubpath();
        painter.fillPath(path, colour);
        // A hairline of the background between slices keeps neighbours of one colour apart.
        if (pie.slices.size() > 1) {
            QPen edge(look.background, 1.0);
            edge.setJoinStyle(Qt::RoundJoin);
            painter.strokePath(path, edge);
        }
        if (slice.selected) {
            QPen pen(look.outline, 2.0);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.strokePath(path, pen);
        }
        if (slice.labelled) {
            fillLabel(painter, slice.category, labelStart() * toQt(slice.labelTransform) * view,
                      colour);
        }
    }
}

int CircleGraphView::hitIndexAt(QPointF point) {
    return chart::pieHitIndex(layout(), {point.x(), height() - point.y()});
}

chart::ChartClick CircleGraphView::clickOf(int hit, int clickCount) const {
    return chart::pieClick(hit, input().categoryCount(), clickCount);
}

chart::ChartItem CircleGraphView::itemOf(int hit) const {
    return chart::pieItem(hit, input().categoryCount());
}

std::vector<int> CircleGraphView::drawnCategories() {
    std::vector<int> drawn;
    for (const chart::PieSlice& slice : layout().slices) {
        drawn.push_back(slice.category);
    }
    return drawn;
}

}  // namespace ledgora::ui
