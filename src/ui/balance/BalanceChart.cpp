/*
 * Paints a run of month balances as bars around a shared zero line and lets the user pick one.
 * Months are kept newest first while time runs left to right, so slotOf() turns offsets round, and
 * painting and hit testing both rely on it. Keys and clicks end in choose(), which moves current_,
 * repaints and emits monthChosen; setMonths() also adjusts current_, but emits nothing.
 */
#include "ui/balance/BalanceChart.h"

#include "ui/support/AmountText.h"
#include "ui/support/Texts.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace ledgora::ui {

namespace {

// Green and red that read on light and dark backgrounds alike.
const QColor kSaved(56, 142, 60);
const QColor kSpent(211, 47, 47);

// The free edge around the bars; slotOf() and paintEvent() must both take it off, or the bars
// would no longer match the zero line and scale.
constexpr double kMargin = 4.0;

}  // namespace

QString balanceMonthTitle(int year, int month) {
    return texts::BalanceWindow::tr("%1. %2", "a month box's title: year, month")
        .arg(QString::number(year), QString::number(month));
}

BalanceChart::BalanceChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("balanceChart"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(texts::BalanceWindow::tr("Balances of the months"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BalanceChart::setMonths(std::vector<BalanceMonth> months) {
    months_ = std::move(months);
    // The chosen offset survives a refill where it can: 11 becomes 5 when only six months are
    // left. For an empty list the upper bound is held at 0, so current_ is 0 without being a valid
    // index, hence the check for empty before each lookup.
    current_ = std::clamp(current_, 0, std::max(0, static_cast<int>(months_.size()) - 1));
    // Read from the oldest month to the newest, as the bars stand.
    QStringList parts;
    for (auto month = months_.rbegin(); month != months_.rend(); ++month) {
        parts.append(describe(*month));
    }
    setAccessibleDescription(parts.join(QStringLiteral("; ")));
    setToolTip(months_.empty() ? QString() : describe(months_[current_]));
    update();
}

QString BalanceChart::describe(const BalanceMonth& month) const {
    const QString value = month.unreadable() ? texts::BalanceWindow::tr("cannot be read")
                                             : amountText(static_cast<double>(month.balance()));
    return texts::BalanceWindow::tr("%1: %2", "a month and its balance")
        .arg(balanceMonthTitle(month.year, month.month), value);
}

QSize BalanceChart::sizeHint() const {
    const int line = fontMetrics().height();
    return {kBalanceRunLength * line, 4 * line};
}

// With a line height of 16 a slot may shrink from 16 pixels to 10, while the height stays at 64 in
// both hints.
QSize BalanceChart::minimumSizeHint() const {
    const int line = fontMetrics().height();
    return {kBalanceRunLength * (line / 2 + 2), 4 * line};
}

// The width is shared by the full run, not by the months present, so a shorter list leaves its
// free slots at the left. In a run of 12 with slots 10 wide and the area starting at 4, offset 0
// begins at 4 + 11 * 10 = 114 and offset 11 at 4.
QRectF BalanceChart::slotOf(int offset) const {
    const QRectF area = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const double width = area.width() / kBalanceRunLength;
    const int fromLeft = kBalanceRunLength - 1 - offset;
    return {area.left() + fromLeft * width, area.top(), width, area.height()};
}

// Only x counts, so a short bar can be hit anywhere in its column. A slot owns its left edge but
// not its right, so neighbours do not both claim a point; -1 means the margin or a slot without a
// month.
int BalanceChart::offsetAt(const QPointF& point) const {
    for (int offset = 0; offset < static_cast<int>(months_.size()); ++offset) {
        const QRectF slot = slotOf(offset);
        if (point.x() >= slot.left() && point.x() < slot.right()) {
            return offset;
        }
    }
    return -1;
}

void BalanceChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    double most = 0.0;   // the highest balance, at least 0
    double least = 0.0;  // the lowest balance, at most 0
    for (const BalanceMonth& month : months_) {
        if (!month.unreadable()) {
            most = std::max(most, static_cast<double>(month.balance()));
            least = std::min(least, static_cast<double>(month.balance()));
        }
    }
    const QRectF area = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // Balances of 300 and -100 in an area 80 high give a range of 400: the zero line lies 60 below
    // the top, the scale is 0.2, and the bars are 60 up and 20 down. Without any balance other
    // than zero the range is 0; the line then goes to the bottom and nothing is divided.
    const double range = most - least;
    // The zero line sits as far down as the highest balance is a share of the whole range.
    const double zeroY = range > 0.0 ? area.top() + area.height() * most / range : area.bottom();
    const double scale = range > 0.0 ? area.height() / range : 0.0;

    // A panel of its own, as a field is, so that the bars stand apart from the boxes.
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(QPen(palette().color(QPalette::Mid), 1.0));
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.drawLine(QPointF(area.left(), zeroY), QPointF(area.right(), zeroY));

    for (int offset = 0; offset < static_cast<int>(months_.size()); ++offset) {
        const BalanceMonth& month = months_[offset];
        const QRectF slot = slotOf(offset);
        const double barWidth = std::max(2.0, slot.width() * 0.7);
        const double left = slot.center().x() - barWidth / 2.0;
        // Filled before the bar is drawn, or it would cover it.
        if (offset == current_ && hasFocus()) {
            painter.fillRect(slot, palette().color(QPalette::Highlight).lighter(170));
        }
        if (month.unreadable()) {
            // Neither up nor down: nothing is known of this month.
            painter.setPen(QPen(palette().color(QPalette::Mid), 1.0));
            painter.setBrush(QBrush(palette().color(QPalette::WindowText), Qt::BDiagPattern));
            // The size says nothing about an amount: it is a third of the area or the slot's
            // width, whichever is less, centred on the zero line.
            const double height = std::min(area.height() / 3.0, slot.width());
            painter.drawRect(QRectF(left, zeroY - height / 2.0, barWidth, height));
            continue;
        }
        const double value = static_cast<double>(month.balance());
        const double height = std::abs(value) * scale;
        if (height <= 0.0) {
            continue;
        }
        // y grows downwards, so a saving starts its height above the zero line and a loss starts
        // on the line.
        const QRectF bar(left, value >= 0.0 ? zeroY - height : zeroY, barWidth, height);
        painter.fillRect(bar, value >= 0.0 ? kSaved : kSpent);
    }

    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

bool BalanceChart::event(QEvent* event) {
    // Shows the month under the pointer in place of the widget's own tooltip, which describes the
    // chosen month. Returning true keeps QWidget from showing that one as well.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int offset = offsetAt(help->pos());
        if (offset >= 0) {
            QToolTip::showText(help->globalPos(), describe(months_[offset]), this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    // The highlight and the focus frame depend on hasFocus(), so both changes need a repaint; the
    // event still goes on to QWidget.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        update();
    }
    return QWidget::event(event);
}

// Offsets past either end are clamped, so Left on the oldest month stays there. The signal is sent
// even if the choice is unchanged, which lets the window scroll back to that month's box.
void BalanceChart::choose(int offset) {
    if (months_.empty()) {
        return;
    }
    current_ = std::clamp(offset, 0, static_cast<int>(months_.size()) - 1);
    setToolTip(describe(months_[current_]));
    update();
    emit monthChosen(current_);
}

void BalanceChart::keyPressEvent(QKeyEvent* event) {
    // Left goes back in time, as the bars stand.
    switch (event->key()) {
        case Qt::Key_Left:
            choose(current_ + 1);
            return;
        case Qt::Key_Right:
            choose(current_ - 1);
            return;
        case Qt::Key_Home:
            // With no months this passes -1, which choose() ignores because it returns early on an
            // empty list.
            choose(static_cast<int>(months_.size()) - 1);
            return;
        case Qt::Key_End:
            choose(0);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void BalanceChart::mousePressEvent(QMouseEvent* event) {
    // A press outside the months' slots neither takes the focus nor changes the choice.
    if (const int offset = offsetAt(event->position()); offset >= 0) {
        setFocus(Qt::MouseFocusReason);
        choose(offset);
        return;
    }
    QWidget::mousePressEvent(event);
}

}  // namespace ledgora::ui
