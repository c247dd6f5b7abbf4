#pragma once

#include "app/BalanceRun.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace ledgora::ui {

// The title of a month as the balance window shows it ("2005. 3" for March 2005).
QString balanceMonthTitle(int year, int month);

// A small bar chart of the balances of a run of months, the oldest on the left: a bar up for
// a month that saved, down for one that spent more than came in, an empty frame for a month
// that could not be read. It takes the focus; the arrow keys (or a click) choose a month, and
// its accessible description reads every month with its balance.
class BalanceChart final : public QWidget {
    Q_OBJECT
public:
    explicit BalanceChart(QWidget* parent = nullptr);

    // The months newest first, as the boxes hold them.
    void setMonths(std::vector<BalanceMonth> months);
    // The offset of the month chosen; 0, the newest, at first.
    int currentOffset() const { return current_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A month was chosen with the keyboard or the mouse.
    void monthChosen(int offset);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The bar's slot of a month offset: offsets run from the right edge to the left.
    QRectF slotOf(int offset) const;
    int offsetAt(const QPointF& point) const;
    void choose(int offset);
    QString describe(const BalanceMonth& month) const;

    std::vector<BalanceMonth> months_;
    int current_ = 0;
};

}  // namespace ledgora::ui
