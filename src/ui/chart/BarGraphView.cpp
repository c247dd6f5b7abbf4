/*
 * Draws the monthly expenses as segmented bars and answers which segment lies under the mouse. The
 * geometry comes from the chart functions; this code hands them the input and paints what they
 * return. Painting, hit testing and the list of drawn categories share one cached layout, so a
 * click meets the same rectangles that were drawn.
 */
#include "ui/chart/LGRGraphView.h"

#include <QPainter>

namespace ledgora::ui {

namespace {

// Field for field, with x' = m11*x + m21*y + dx and y' = m12*x + m22*y + dy.
QTransform toQt(const chart::Affine& a) {
    return {a.m11, a.m12, a.m21, a.m22, a.dx, a.dy};
}

}  // namespace

BarGraphView::BarGraphView(int numberOfGraph, QWidget* parent)
    : LGRGraphView(parent), numberOfGraph_(chart::barCountFromStored(numberOfGraph)) {
    setObjectName(QStringLiteral("myBarGraphView"));
}

void BarGraphView::setNumberOfGraph(int count) {
    numberOfGraph_ = chart::barCountFromStored(count);
    updateDataList();
}

std::vector<chart::ChartMonth> BarGraphView::dataArrayForDrawing() const {
    return chart::barMonths({targetYear(), targetMonth()}, numberOfGraph_);
}

// As wide as the visible area, while the height depends only on the number of bars.
QSize BarGraphView::chartSize(QSize visible) const {
    return {visible.width(), static_cast<int>(chart::barViewHeight(numberOfGraph_))};
}

// Built on first use from the input, width and label widths of that moment, then kept in layout_.
// The reference points into layout_, so it must not be held across a change of it.
const chart::BarLayout& BarGraphView::layout() {
    if (!layout_) {
        layout_ = chart::layoutBars(input(), width(), labelWidths());
    }
    return *layout_;
}

void BarGraphView::drawChart(QPainter& painter, const ChartLook& look) {
    const chart::BarLayout& bars = layout();
    // The bar chart's y grows downward as the widget's does: its points are the widget's.
    painter.setPen(look.text);
    for (std::size_t i = 0; i < bars.monthLabelBoxes.size(); ++i) {
        const chart::RectF& box = bars.monthLabelBoxes[i];
        const chart::MonthEntry& month = input().months[i];
        painter.drawText(QRectF(box.x, box.y, box.width, box.height),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                         barMonthLabel(month.year, month.month));
    }
    for (const chart::BarSegment& segment : bars.segments) {
        const QColor colour = colourOf(segment.category);
        const QRectF rect(segment.rect.x, segment.rect.y, segment.rect.width, segment.rect.height);
        painter.fillRect(rect, colour);
        if (segment.labelShown) {
            // The outline, y-up from the label's start, mirrored to read upright.
            const QTransform start(1, 0, 0, -1, segment.labelOrigin.x, segment.labelOrigin.y);
            // The left factor applies first: with the origin at (40, 100) the outline point (5, 8)
            // becomes (45, 92), and labelTransform then acts on that widget point.
            fillLabel(painter, segment.category, start * toQt(segment.labelTransform), colour);
        }
    }
}

int BarGraphView::hitIndexAt(QPointF point) {
    return chart::barHitIndex(layout(), {point.x(), point.y()});
}

chart::ChartClick BarGraphView::clickOf(int hit, int clickCount) const {
    return chart::barClick(hit, static_cast<int>(input().months.size()), input().categoryCount(),
                           clickCount, {targetYear(), targetMonth()});
}

chart::ChartItem BarGraphView::itemOf(int hit) const {
    return chart::barItem(hit, static_cast<int>(input().months.size()), input().categoryCount(),
                          {targetYear(), targetMonth()});
}

// Lists the categories with a segment in the last month of the input, in layout order: with 6
// months that is month 5. Without months, last is -1 and matches no month index.
std::vector<int> BarGraphView::drawnCategories() {
    std::vector<int> drawn;
    const int last = static_cast<int>(input().months.size()) - 1;
    for (const chart::BarSegment& segment : layout().segments) {
        if (segment.month == last) {
            drawn.push_back(segment.category);
        }
    }
    return drawn;
}

}  // namespace ledgora::ui
