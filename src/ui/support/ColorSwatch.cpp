/*
 * Draws colours as small framed swatches and lets a table ask for a new one. paintColorSwatch does
 * the drawing for both the stand-alone pixmap and the table cell, so the two look alike.
 * ColorTableView does not change a colour itself: a click or changeColor() ends in the
 * colorRequested signal, and whoever is connected does the rest.
 */
#include "ui/support/ColorSwatch.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace ledgora::ui {

namespace {

constexpr QSizeF kSwatchSize(26.0, 15.0);
// The colour fills the swatch but for a strip at the left and one at the bottom.
constexpr QRectF kFilled(2.0, 0.0, 24.0, 14.0);

}  // namespace

void paintColorSwatch(QPainter& painter, const QRectF& cell, const QColor& colour,
                      const QColor& frame) {
    // Centres the whole swatch, clear strips included: in a 100 × 20 cell at (0, 0) the origin is
    // (37, 2.5) and the fill starts at x = 39.
    const QPointF origin(cell.center().x() - kSwatchSize.width() / 2.0,
                         cell.center().y() - kSwatchSize.height() / 2.0);
    const QRectF filled = kFilled.translated(origin);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(filled, colour);
    QPen pen(frame);
    pen.setWidthF(1.0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Moved in by half the pen's width, so that the frame lies on the fill and not around it.
    painter.drawRect(filled.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

QPixmap colorSwatch(const QColor& colour, qreal devicePixelRatio, const QColor& frame) {
    // The size is in device pixels, 52 × 30 at a ratio of 2; once the ratio is set, the painter
    // works in the logical 26 × 15.
    QPixmap pixmap((kSwatchSize * devicePixelRatio).toSize());
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's content is undefined, and the strips are never painted over.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintColorSwatch(painter, QRectF(QPointF(0, 0), kSwatchSize), colour, frame);
    return pixmap;
}

void MyColorCell::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // The style draws only background, selection and focus. initStyleOption may have turned the
    // colour into an icon, which would show beside the swatch.
    background.text.clear();
    background.icon = QIcon();
    background.features &= ~QStyleOptionViewItem::HasDecoration;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
    QVariant value = index.data(Qt::DecorationRole);
    if (!value.canConvert<QColor>()) {
        value = index.data(Qt::EditRole);
    }
    if (value.canConvert<QColor>()) {
        const QColor frame = option.palette.color(QPalette::Text);
        QColor soft = frame;
        soft.setAlphaF(0.45f);
        paintColorSwatch(*painter, option.rect, value.value<QColor>(), soft);
    }
}

QSize MyColorCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QSize text = QStyledItemDelegate::sizeHint(option, index);
    return {std::max(text.width(), static_cast<int>(kSwatchSize.width()) + 8),
            std::max(text.height(), static_cast<int>(kSwatchSize.height()) + 4)};
}

ColorTableView::ColorTableView(QWidget* parent) : QTableView(parent) {}

void ColorTableView::changeColor() {
    const QModelIndex current = currentIndex();
    // The current cell can outlive the selection, so the row is checked too. isRowSelected wants
    // the whole row selected, not just one cell.
    if (!current.isValid() || !selectionModel() ||
        !selectionModel()->isRowSelected(current.row())) {
        return;
    }
    emit colorRequested(current.row());
}

void ColorTableView::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // The base class finishes the click first, so the selection is settled before a slot of
    // colorRequested runs.
    QTableView::mouseReleaseEvent(event);
    // Clicks with a modifier only change the selection. A colour column of −1 matches no valid
    // index.
    if (event->button() == Qt::LeftButton && index.isValid() && index.column() == colorColumn_ &&
        event->modifiers() == Qt::NoModifier) {
        changeColor();
    }
}

}  // namespace ledgora::ui
