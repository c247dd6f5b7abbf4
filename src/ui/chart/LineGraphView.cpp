/*
 * Lays out and paints a year of category lines and turns points of the widget into hit indexes.
 * layout() works the geometry out on first use and keeps it until invalidateLayout() drops it;
 * painting, hit testing and the arrow-key order read that one layout. Its y axis points up, so
 * positions are flipped against the widget's height on the way in and out. On the widget itself
 * the strokes come from a pixmap that is redrawn only when something they depend on changes.
 */
#include "ui/chart/LGRGraphView.h"

#include <QPainter>
#include <QPen>

namespace ledgora::ui {

LineGraphView::LineGraphView(QWidget* parent) : LGRGraphView(parent) {
    setObjectName(QStringLiteral("myLineGraphView"));
}

std::vector<chart::ChartMonth> LineGraphView::dataArrayForDrawing() const {
    return chart::lineMonths({targetYear(), targetMonth()});
}

QSize LineGraphView::chartSize(QSize visible) const {
    return {static_cast<int>(chart::lineViewWidth(visible.width())), visible.height()};
}

// The reference points into layout_, so it goes stale once invalidateLayout() resets it.
const chart::LineLayout& LineGraphView::layout() {
    if (!layout_) {
        layout_ = chart::layoutLines(input(), width(), height(), targetMonth());
    }
    return *layout_;
}

QPointF LineGraphView::toWidget(chart::PointF point) const {
    // The line chart's y grows upward from the bottom edge.
    return {point.x, height() - point.y};
}

void LineGraphView::drawChart(QPainter& painter, const ChartLook& look) {
    const chart::LineLayout& lines = layout();
    // A box's y is its lower edge, so its own height comes off as well: on a widget 300 high, y 10
    // and height 20 give a top of 270.
    const auto box = [this](const chart::RectF& r) {
        return QRectF(r.x, height() - r.y - r.height, r.width, r.height);
    };
    QPen axis(look.text, 1.0);
    painter.setPen(axis);
    painter.drawLine(toWidget(lines.horizontalAxisFrom), toWidget(lines.horizontalAxisTo));
    painter.drawLine(toWidget(lines.verticalAxisFrom), toWidget(lines.verticalAxisTo));

    for (int m = 1; m <= 12; ++m) {
        painter.setPen(m == lines.redMonth ? look.highlight : look.text);
        QRectF label = box(lines.monthLabelBoxes[static_cast<std::size_t>(m - 1)]);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                         lineMonthLabel(m));
    }
    painter.setPen(look.text);
    for (const chart::ScaleLabel& scale : lines.scaleLabels) {
        painter.drawText(box(scale.box), Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip,
                         QString::number(scale.value));
    }
    if (painter.device() != this) {
        // Paper and pictures get the lines as shapes of their own.
        drawLines(painter, lines);
        return;
    }
    // Whatever the strokes depend on has to be in here; a value left out would let an outdated
    // layer be shown.
    PaintedLines now{lines.lines, {}, size(), devicePixelRatioF()};
    for (const chart::LineSeries& series : lines.lines) {
        now.colours.push_back(colourOf(series.category));
    }
    if (now != paintedLines_ || linesLayer_.isNull()) {
        // The pixmap is sized in device pixels, 800 by 600 for a 400 by 300 widget at ratio 2;
        // once the ratio is set, drawing still uses widget coordinates.
        linesLayer_ = QPixmap(size() * now.ratio);
        linesLayer_.setDevicePixelRatio(now.ratio);
        // A new pixmap's content is undefined, and the axes and labels already painted must show
        // through.
        linesLayer_.fill(Qt::transparent);
        QPainter layer(&linesLayer_);
        layer.setRenderHint(QPainter::Antialiasing, true);
        drawLines(layer, lines);
        paintedLines_ = std::move(now);
    }
    painter.drawPixmap(0, 0, linesLayer_);
}

void LineGraphView::drawLines(QPainter& painter, const chart::LineLayout& lines) {
    for (const chart::LineSeries& series : lines.lines) {
        QPolygonF polygon;
        for (const chart::PointF& point : series.points) {
            polygon.append(toWidget(point));
        }
        QPen pen(colourOf(series.category), series.width);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawPolyline(polygon);
    }
}

int LineGraphView::hitIndexAt(QPointF point) {
    // The same flip as in toWidget(), in the other direction.
    return chart::lineHitIndex(layout(), {point.x(), height() - point.y()});
}

chart::ChartClick LineGraphView::clickOf(int hit, int clickCount) const {
    return chart::lineClick(hit, input().categoryCount(), clickCount,
                            {targetYear(), targetMonth()});
}

chart::ChartItem LineGraphView::itemOf(int hit) const {
    return chart::lineItem(hit, input().categoryCount(), {targetYear(), targetMonth()});
}

std::vector<int> LineGraphView::drawnCategories() {
    std::vector<int> drawn;
    for (const chart::LineSeries& series : layout().lines) {
        drawn.push_back(series.category);
    }
    return drawn;
}

}  // namespace ledgora::ui
