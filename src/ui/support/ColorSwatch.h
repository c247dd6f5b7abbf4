#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

class QColor;
class QPainter;
class QPixmap;

namespace ledgora::ui {

// The swatch of a colour as tables show it: 26 × 15, the colour filling all but a clear strip
// 2 wide at the left and 1 high at the bottom, with a thin frame that keeps a colour close to
// the table's background visible in light and dark styles alike.
QPixmap colorSwatch(const QColor& colour, qreal devicePixelRatio, const QColor& frame);
void paintColorSwatch(QPainter& painter, const QRectF& cell, const QColor& colour,
                      const QColor& frame);

// A table cell that shows the colour in its model's DecorationRole (or EditRole) as a swatch,
// centred, with the usual selection and focus behind it.
class MyColorCell final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A table with a colour column: a click on a swatch, or changeColor() (a menu command), asks
// for a new colour of the selected row. Nothing is asked when no row is selected.
class ColorTableView : public QTableView {
    Q_OBJECT
public:
    explicit ColorTableView(QWidget* parent = nullptr);

    // The column that holds the swatches; −1 for none.
    void setColorColumn(int column) { colorColumn_ = column; }
    int colorColumn() const { return colorColumn_; }

    // Asks for the colour of the current row, when a row is selected.
    void changeColor();

signals:
    void colorRequested(int row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int colorColumn_ = -1;
};

}  // namespace ledgora::ui
