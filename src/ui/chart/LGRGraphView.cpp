/*
 * Holds what the charts have in common: the months, colours, names, check marks and selection they
 * draw from, and the handling of painting, mouse, keys and tool tips. Data comes in through the
 * setters, each of which ends in invalidate; whatever is still lacking at the first paint is
 * requested from the controller. The shape of a chart and what lies under a point come from
 * chartSize, drawChart and hitIndexAt. Clicks and keys do not change the selection here: they are
 * passed to the controller, and the view shows a new selection once setSelectedNumber is called.
 */
#include "ui/chart/LGRGraphView.h"

#include "ui/support/Texts.h"

#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace ledgora::ui {

namespace {

// The fonts the labels are written in, the first one found first: a face with Japanese
// glyphs before the desktop's own, so names in either language have their glyphs.
const QStringList& labelFamilies() {
    // Built at the first call and then shared, since every label asks for the same list.
    static const QStringList families{
        QStringLiteral("Osaka"),
        QStringLiteral("Noto Sans CJK JP"),
        QStringLiteral("Noto Sans JP"),
        QStringLiteral("IPAexGothic"),
        QStringLiteral("IPAGothic"),
        QStringLiteral("VL Gothic"),
        QStringLiteral("TakaoGothic"),
        QStringLiteral("Droid Sans Fallback"),
        QStringLiteral("Noto Sans Mono CJK JP"),
        QStringLiteral("Sans Serif"),
    };
    return families;
}

}  // namespace

// --- Looks -----------------------------------------------------------------------------------

ChartLook ChartLook::fromPalette(const QPalette& palette) {
    ChartLook look;
    look.background = palette.color(QPalette::Base);
    look.text = palette.color(QPalette::Text);
    // A white base has lightness 1.0 and gets the dark red; a base of (30, 30, 30) has about 0.12
    // and gets the light one.
    const bool dark = look.background.lightnessF() < 0.5f;
    // Reds that read on their background.
    look.highlight = dark ? QColor(255, 110, 100) : QColor(200, 30, 30);
    look.outline = look.text;
    return look;
}

// Fixed colours, so that a dark desktop theme does not reach the paper. The values are matched by
// position, so this line has to follow any reordering of the fields.
ChartLook ChartLook::paper() {
    return {Qt::white, Qt::black, QColor(200, 30, 30), Qt::black};
}

// --- The view --------------------------------------------------------------------------------

LGRGraphView::LGRGraphView(QWidget* parent) : QWidget(parent) {
    // The view must accept the focus by click and by Tab, or keyPressEvent would not be reached.
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before a paint, so paintChart has to fill the whole area
    // itself, also when it has nothing to draw.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

void LGRGraphView::setCurrentDataArray(std::vector<chart::MonthEntry> months) {
    input_.months = std::move(months);
    hasData_ = true;
    invalidate();
}

// The cached outlines depend on the names and not on the colours, so a change of colour alone
// keeps them.
void LGRGraphView::setColorList(std::vector<QColor> colours, QStringList names) {
    colours_ = std::move(colours);
    if (names != names_) {
        names_ = std::move(names);
        labels_.clear();
    }
    hasColours_ = true;
    invalidate();
}

void LGRGraphView::setSelectedItems(std::vector<bool> checks) {
    input_.checks = std::move(checks);
    hasChecks_ = true;
    invalidate();
}

// A negative number stands for no selection; keyPressEvent relies on that.
void LGRGraphView::setSelectedNumber(int category) {
    input_.selected = category;
    invalidate();
}

void LGRGraphView::setTargetYear(int year, int month) {
    // Both are stored before the update, because dataArrayForDrawing works out the months to fetch
    // from them.
    targetYear_ = year;
    targetMonth_ = month;
    updateDataList();
}

// The controller is expected to answer through setCurrentDataArray. The size is computed after
// that, so it can depend on the new data. Resizing to the same size sends no event, hence the
// explicit invalidate.
void LGRGraphView::updateDataList() {
    if (myController_) {
        myController_->updateDataList(*this);
    }
    resize(chartSize(visible_));
    invalidate();
}

std::vector<chart::ChartMonth> LGRGraphView::dataArrayForDrawing() const {
    return chart::pieMonths({targetYear_, targetMonth_});
}

void LGRGraphView::setVisibleSize(QSize visible) {
    // Kept even if the chart's size stays the same, because updateDataList computes the next size
    // from it.
    visible_ = visible;
    const QSize size = chartSize(visible_);
    if (size != this->size()) {
        resize(size);
    }
}

// While this is set, paintEvent uses the paper colours and leaves out the focus frame. Geometry
// and data are unaffected, so the layout is kept and changed is not emitted.
void LGRGraphView::setPaperLook(bool paper) {
    paper_ = paper;
    update();
}

// The layout is dropped before the signal, so a slot that asks the view for something does not
// meet stale geometry. update only schedules a paint, so several setters in a row cost one
// repaint.
void LGRGraphView::invalidate() {
    invalidateLayout();
    update();
    emit changed();
}

void LGRGraphView::resizeEvent(QResizeEvent* event) {
    // The geometry was computed for the old size. No update is needed, as Qt repaints a resized
    // widget.
    invalidateLayout();
    QWidget::resizeEvent(event);
}

void LGRGraphView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::StyleChange) {
        // The outlines are rebuilt at their next use. The data is the same, so changed is not
        // emitted.
        labels_.clear();
        invalidateLayout();
        update();
    }
    QWidget::changeEvent(event);
}

// --- Drawing ---------------------------------------------------------------------------------

void LGRGraphView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintChart(painter, paper_ ? ChartLook::paper() : ChartLook::fromPalette(palette()));
    if (hasFocus() && !paper_) {
        // A frame in the highlight colour: some styles fill their focus rectangle, which
        // would hide the chart.
        QPen frame(palette().color(QPalette::Highlight), 2.0);
        frame.setJoinStyle(Qt::MiterJoin);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(frame);
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its line, so moving the line in by 1 keeps it whole: in
        // a view 200 wide the right edge lies at 199 and covers 198 to 200.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void LGRGraphView::paintChart(QPainter& painter, const ChartLook& look) {
    // What the view has not been given yet it asks its window for, once.
    if (myController_) {
        // The answer comes through the setters, which raise the flags and schedule one more paint;
        // that paint finds the flags set and does not ask again. Without an answer the flag stays
        // down and the next paint asks once more.
        if (!hasData_) {
            myController_->updateDataList(*this);
        }
        if (!hasColours_) {
            myController_->updateColorList(*this);
        }
        if (!hasChecks_) {
            myController_->updateSelectedItems(*this);
        }
    }
    painter.fillRect(rect(), look.background);
    // The background is already filled by now, so an early return leaves an empty chart and no
    // stray pixels. Missing colours do not stop the drawing, as colourOf falls back to gray.
    if (!hasData_ || !hasChecks_) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    drawChart(painter, look);
}

QFont LGRGraphView::labelFont() {
    QFont font;
    font.setFamilies(labelFamilies());
    // The chart's geometry is in points of 1 unit; the labels are 14 of them high.
    font.setPixelSize(14);
    return font;
}

// Returns the name's outline with its baseline starting at (0, 0), building it at the first
// request. A blank name or a number outside the list gives an empty path, which is cached too. The
// reference points into the cache, so use it before the cache changes.
const QPainterPath& LGRGraphView::labelPath(int category) {
    auto found = labels_.find(category);
    if (found == labels_.end()) {
        QPainterPath path;
        const QString name =
            category >= 0 && category < names_.size() ? names_[category] : QString();
        if (!name.trimmed().isEmpty()) {
            path.addText(QPointF(0, 0), labelFont(), name);
        }
        found = labels_.insert(category, path);
    }
    return found.value();
}

// One width per category, indexed by its number, with 0 where there is no name to draw.
std::vector<double> LGRGraphView::labelWidths() {
    std::vector<double> widths(static_cast<std::size_t>(input_.categoryCount()), 0.0);
    for (int i = 0; i < input_.categoryCount(); ++i) {
        const QPainterPath& path = labelPath(i);
        widths[static_cast<std::size_t>(i)] = path.isEmpty() ? 0.0 : path.boundingRect().width();
    }
    return widths;
}

QColor LGRGraphView::colourOf(int category) const {
    if (category >= 0 && static_cast<std::size_t>(category) < colours_.size()) {
        return colours_[static_cast<std::size_t>(category)];
    }
    return Qt::gray;
}

void LGRGraphView::fillLabel(QPainter& painter, int category, const QTransform& transform,
                             const QColor& area) {
    const QPainterPath& path = labelPath(category);
    if (path.isEmpty()) {
        return;
    }
    const QColor rgb = area.toRgb();
    // The label lies on the category's own colour, so that colour decides between black and white
    // and the look's text colour is not used.
    const bool black = chart::labelIsBlack({rgb.redF(), rgb.greenF(), rgb.blueF()});
    painter.fillPath(transform.map(path), black ? Qt::black : Qt::white);
}

// --- Clicks, keys and tips -------------------------------------------------------------------

void LGRGraphView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // A single click is acted on at the press, without waiting to see whether a second one
    // follows.
    dispatch(hitIndexAt(event->position()), 1);
}

void LGRGraphView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The first press of a double click has already been dispatched as a single click, so the
    // point is looked up again in the chart as that click left it.
    dispatch(hitIndexAt(event->position()), 2);
}

void LGRGraphView::dispatch(int hit, int clickCount) {
    if (!myController_ || hit < 0) {
        return;
    }
    // clickOf turns the part that was hit and the number of clicks into one action; the switch
    // only passes it on. A negative hit, meaning nothing under the pointer, has been dropped
    // before.
    const chart::ChartClick click = clickOf(hit, clickCount);
    using Action = chart::ChartClick::Action;
    switch (click.action) {
        case Action::SelectCategory:
            myController_->selectItem(click.category);
            break;
        case Action::OpenCategory:
            myController_->doubleClickItem(click.category);
            break;
        case Action::ShowList:
            myController_->showCategoryList(click.category, click.month.year, click.month.month);
            break;
        case Action::MoveToMonth:
            myController_->setTargetMonth(click.month.month);
            break;
        case Action::Nothing:
            break;
    }
}

void LGRGraphView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            moveSelection(-1);
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            moveSelection(1);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // With nothing selected the key goes on to the base class, which leaves it to the
            // parent widget. Arrow keys, in contrast, end here even if the selection cannot move.
            if (myController_ && input_.selected >= 0) {
                myController_->doubleClickItem(input_.selected);
                return;
            }
            break;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

// Moves through the categories in the order drawn and stops at the ends. With 0, 2, 5 drawn and 2
// selected, a step of 1 selects 5 and another stays there. If the selected category is not drawn,
// a step forward starts at the first and a step back at the last.
void LGRGraphView::moveSelection(int step) {
    if (!myController_) {
        return;
    }
    std::vector<int> order = drawnCategories();
    if (order.empty()) {
        return;
    }
    const auto at = std::find(order.begin(), order.end(), input_.selected);
    int index = 0;
    if (at == order.end()) {
        index = step > 0 ? 0 : static_cast<int>(order.size()) - 1;
    } else {
        index = std::clamp(static_cast<int>(at - order.begin()) + step, 0,
                           static_cast<int>(order.size()) - 1);
    }
    myController_->selectItem(order[static_cast<std::size_t>(index)]);
}

bool LGRGraphView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = tooltipForItem(hitIndexAt(help->pos()));
        if (tip.isEmpty()) {
            QToolTip::hideText();
            // An ignored tool tip event is offered to the parent widget, while returning true
            // keeps QWidget's own handling out.
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        return true;
    }
    return QWidget::event(event);
}

// Joins the category and the month, as far as the item has them. A category without a name is
// counted from 1, so number 4 reads "Category 5" untranslated. An item with neither gives an empty
// text, which hides the tip.
QString LGRGraphView::tooltipForItem(int hit) const {
    if (hit < 0) {
        return {};
    }
    const chart::ChartItem item = itemOf(hit);
    QString category;
    if (item.category >= 0) {
        category = myController_
                       ? myController_->categoryNameAtIndex(item.category)
                       : (item.category < names_.size() ? names_[item.category] : QString());
        if (category.isEmpty()) {
            category = texts::ChartWindow::tr("Category %1").arg(item.category + 1);
        }
    }
    if (!item.hasMonth) {
        return category;
    }
    const QString month = barMonthLabel(item.month.year, item.month.month);
    if (category.isEmpty()) {
        return month;
    }
    // Both texts go into one arg call, so a category name that itself contains "%2" is not filled
    // with the month.
    return texts::ChartWindow::tr("%1, %2", "tool tip: a category, a month").arg(category, month);
}

QString LGRGraphView::notShownNote() const {
    // Before the data and the check marks have arrived, nothing can be said to be left out.
    if (!hasData_ || !hasChecks_) {
        return {};
    }
    const chart::LeftOut left = chart::leftOutOf(input_);
    QStringList parts;
    if (left.negativeCategories > 0) {
        parts.append(texts::ChartWindow::tr("%n categories with a negative total are not shown",
                                            nullptr, left.negativeCategories));
    }
    if (left.unknownCategories > 0) {
        parts.append(texts::ChartWindow::tr(
            "%n amounts of categories that are no longer in the list are not shown", nullptr,
            left.unknownCategories));
    }
    return parts.join(QStringLiteral("; "));
}

// Guards against a translation that lost a placeholder, which would drop a number from the label.
// With 2 arguments "%2-%1" is accepted, so the order may change, but "%1" alone gives the
// fallback.
QString LGRGraphView::labelFormatOrDefault(const QString& format, int arguments,
                                           const QString& fallback) {
    for (int i = 1; i <= arguments; ++i) {
        if (!format.contains(QLatin1Char('%') + QString::number(i))) {
            return fallback;
        }
    }
    return format;
}

// Each arg fills the lowest placeholder left, so the year goes to %1 and the month to %2: 2024 and
// 3 give "2024/3", or "3-2024" with the format "%2-%1".
QString LGRGraphView::barMonthLabel(int year, int month) {
    const QString fallback = QStringLiteral("%1/%2");
    return labelFormatOrDefault(
               texts::ChartWindow::tr("%1/%2", "a month in the bar chart: year, month"), 2,
               fallback)
        .arg(year)
        .arg(month);
}

QString LGRGraphView::lineMonthLabel(int month) {
    return labelFormatOrDefault(texts::ChartWindow::tr("%1", "a month in the line chart"), 1,
                                QStringLiteral("%1"))
        .arg(month);
}

}  // namespace ledgora::ui
