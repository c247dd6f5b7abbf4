#include "ui/balance/BalanceWinController.h"

#include "app/KController.h"
#include "ui/balance/BalanceChart.h"
#include "ui/support/AmountText.h"
#include "ui/support/FieldMarks.h"
#include "ui/support/ManagedWindow.h"
#include "ui/support/Texts.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace ledgora::ui {

namespace {

const char* const kTagProperty = "tag";
const char* const kOffsetProperty = "offset";

QLineEdit* monthField(const QString& name, int tag, QWidget* parent) {
    auto* field = new QLineEdit(QStringLiteral("0"), parent);
    field->setObjectName(name);
    field->setProperty(kTagProperty, tag);
    field->setReadOnly(true);
    // Clicked to copy a figure, but not a stop on the way through the window with Tab.
    field->setFocusPolicy(Qt::ClickFocus);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

// Room for a seven-figure amount with its grouping and sign in the field's font now, rather
// than the field's usual width.
int fieldWidth(const QLineEdit& field) {
    const QFontMetrics metrics = field.fontMetrics();
    return metrics.horizontalAdvance(QStringLiteral("-8,888,888.88")) +
           2 * field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) +
           2 * metrics.averageCharWidth();
}

}  // namespace

BalanceWinController::BalanceWinController(WindowServices services)
    : skeleton_(std::move(services),
                WindowParts{.frameName = QStringLiteral("BalanceWindow"),
                            .size = QSize(480, 640),
                            .build = [this](ManagedWindow& window) { return buildWindow(window); },
                            .didLoad = [this] { windowDidLoad(); },
                            .shouldClose = {},
                            .willClose = {},
                            .commands = {}}) {
    registerMyNotifications();
}

BalanceWinController::~BalanceWinController() = default;

void BalanceWinController::registerMyNotifications() {
    // Any month of the run may have changed, or a closing-day month built on one of them.
    skeleton_.observe(NotificationName::DataListHasChanged,
                      [this](const Notification&) { reloadData(); });
    // New lists of names may move the income category; a new data folder is announced so too.
    skeleton_.observe(NotificationName::ListPreferenceHasUpdated,
                      [this](const Notification&) { reloadData(); });
}

QMainWindow& BalanceWinController::window() {
    return skeleton_.window();
}

bool BalanceWinController::isVisible() const {
    return skeleton_.isVisible();
}

QMenu* BalanceWinController::buildWindow(ManagedWindow& window) {
    window.setWindowTitle(texts::BalanceWindow::tr("Ledgora - Balance"));
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);

    chart_ = new BalanceChart(central);
    layout->addWidget(chart_);

    scrollView_ = new QScrollArea(central);
    scrollView_->setObjectName(QStringLiteral("scrollView"));
    scrollView_->setWidgetResizable(true);
    scrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    listView_ = new QWidget;
    listView_->setObjectName(QStringLiteral("listView"));
    auto* column = new QVBoxLayout(listView_);
    for (int offset = 0; offset < kBalanceRunLength; ++offset) {
        QGroupBox* box = makeMonthBox(offset, listView_);
        column->addWidget(box);
        boxes_.append(box);
    }
    // A column shorter than the view stays at its top.
    column->addStretch(1);
    scrollView_->setWidget(listView_);
    layout->addWidget(scrollView_, 1);
    window.setCentralWidget(central);

    connect(chart_, &BalanceChart::monthChosen, this, [this](int offset) {
        if (QGroupBox* box = boxOfOffset(offset)) {
            scrollView_->ensureWidgetVisible(box);
        }
    });
    return nullptr;
}

QGroupBox* BalanceWinController::makeMonthBox(int offset, QWidget* parent) {
    // A box is titled with its offset until it shows a month; the offset stays with it.
    auto* box = new QGroupBox(QString::number(offset), parent);
    box->setObjectName(QStringLiteral("monthBox%1").arg(offset));
    box->setProperty(kOffsetProperty, box->title().toInt());
    auto* form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const struct {
        const char* name;
        FieldTag tag;
        QString label;
    } fields[] = {
        {"expendTotalTF", ExpenseTag, texts::BalanceWindow::tr("Expense")},
        {"incomeTotalTF", IncomeTag, texts::BalanceWindow::tr("Income")},
        {"balanceTF", BalanceTag, texts::BalanceWindow::tr("Balance")},
    };
    for (const auto& field : fields) {
        QLineEdit* edit = monthField(QString::fromLatin1(field.name), field.tag, box);
        auto* label = new QLabel(field.label, box);
        label->setBuddy(edit);
        form->addRow(label, edit);
        edit->setAccessibleName(field.label);
    }
    auto* problem =
        new QLabel(texts::BalanceWindow::tr("The file of this month cannot be read."), box);
    problem->setObjectName(QStringLiteral("problemLabel"));
    problem->setWordWrap(true);
    problem->hide();
    form->addRow(problem);
    return box;
}

void BalanceWinController::windowDidLoad() {
    window().installEventFilter(this);
    listView_->installEventFilter(this);
    deriveMaximumSize();
    scrollView_->verticalScrollBar()->setValue(0);
    // The figures take no keys; the chart is where the keyboard starts.
    chart_->setFocus(Qt::OtherFocusReason);
    reloadData();
}

QGroupBox* BalanceWinController::boxOfOffset(int offset) const {
    for (QGroupBox* box : boxes_) {
        if (box->property(kOffsetProperty).toInt() == offset) {
            return box;
        }
    }
    return nullptr;
}

// --- Showing and filling -------------------------------------------------------------------

void BalanceWinController::showWindow() {
    const bool wasVisible = skeleton_.isVisible();
    skeleton_.show();
    if (!wasVisible) {
        // A hidden window was not kept up to date.
        reloadData();
        scrollView_->verticalScrollBar()->setValue(0);
    }
}

void BalanceWinController::showDataOfYear(int year, int month) {
    shownFrom_ = YearMonth{year, month};
    reloadData();
}

void BalanceWinController::reloadData() {
    // Filled when it is shown: a closed window reads no month, nor reports a damaged one.
    if (!shownFrom_ || !skeleton_.isVisible()) {
        return;
    }
    // Reading a month may announce another month whose records it held: fill again after.
    if (filling_) {
        fillAgain_ = true;
        return;
    }
    filling_ = true;
    do {
        fillAgain_ = false;
        months_ = balanceRun(skeleton_.services().controller, shownFrom_->year, shownFrom_->month,
                             kBalanceRunLength);
        for (QGroupBox* box : boxes_) {
            const int offset = box->property(kOffsetProperty).toInt();
            if (offset >= 0 && offset < static_cast<int>(months_.size())) {
                setData(months_[offset], *box);
            }
        }
    } while (fillAgain_);
    filling_ = false;
    chart_->setMonths(months_);
    deriveMaximumSize();
}

void BalanceWinController::setData(const BalanceMonth& month, QGroupBox& box) {
    for (QLineEdit* field : box.findChildren<QLineEdit*>()) {
        double value = 0.0;
        switch (field->property(kTagProperty).toInt()) {
            case ExpenseTag:
                value = month.expense;
                break;
            case IncomeTag:
                value = month.income;
                break;
            case BalanceTag:
                value = month.balance();
                break;
            default:
                continue;
        }
        // Nothing is known of a month whose file cannot be read: no zeros pretend otherwise.
        // Amounts that are no number count 0, and the totals say so, as the list window's do.
        QString text = month.unreadable() ? QStringLiteral("\u2013") : amountText(value);
        QString why;
        if (!month.unreadable() && month.unreadableAmounts > 0) {
            text.prepend(QStringLiteral("\u26A0 "));
            why = texts::BalanceWindow::tr(
                "%n amount(s) of this month are no number in the month file and count as 0.",
                nullptr, month.unreadableAmounts);
        }
        showTotal(*field, text);
        if (!why.isEmpty()) {
            const QString whole = field->toolTip();
            field->setToolTip(whole.isEmpty() ? why : whole + QLatin1Char('\n') + why);
        }
        if (field->property(kTagProperty).toInt() == BalanceTag && value < 0.0) {
            QPalette spent = box.palette();
            spent.setColor(QPalette::Text, spentColour(spent));
            field->setPalette(spent);
        } else {
            field->setPalette(QPalette());
        }
    }
    if (auto* problem = box.findChild<QLabel*>(QStringLiteral("problemLabel"))) {
        problem->setVisible(month.unreadable());
        problem->setToolTip(QString::fromStdString(month.problem));
    }
    box.setTitle(balanceMonthTitle(month.year, month.month));
}

// --- Size -----------------------------------------------------------------------------------

bool BalanceWinController::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::ScreenChangeInternal:
            deriveMaximumSize();
            break;
        case QEvent::LayoutRequest:
            if (watched == listView_) {
                deriveMaximumSize();
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void BalanceWinController::deriveMaximumSize() {
    ManagedWindow* frame = skeleton_.loadedWindow();
    if (!frame || !listView_) {
        return;
    }
    QWidget* central = frame->centralWidget();
    const auto* layout = static_cast<QVBoxLayout*>(central->layout());
    const QMargins margins = layout->contentsMargins();
    for (QLineEdit* field : listView_->findChildren<QLineEdit*>()) {
        // A field widened for a long total stays wide enough for it.
        field->setMinimumWidth(std::max(fieldWidth(*field), field->minimumWidth()));
    }
    const QSize content = listView_->sizeHint();
    const int frameWidth = 2 * scrollView_->frameWidth();
    const int scroller =
        scrollView_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollView_);
    // Narrower than its widest box the column would cut the figures off: it never is.
    const int columnWidth = listView_->minimumSizeHint().width() + frameWidth + scroller;
    scrollView_->setMinimumWidth(columnWidth);
    int width = std::max({content.width() + frameWidth + scroller, columnWidth,
                          chart_->minimumSizeHint().width()}) +
                margins.left() + margins.right();
    // Every box at once, and the chart above them, is as tall as the window needs to be.
    int height = margins.top() + chart_->sizeHint().height() + layout->spacing() +
                 content.height() + frameWidth + margins.bottom();
    if (QWidget* menu = frame->menuWidget(); menu && !menu->isHidden()) {
        // Wide enough for its menus' titles too, which are longer in some languages.
        width = std::max(width, menu->sizeHint().width());
        height += menu->sizeHint().height();
    }
    frame->setMaximumSize(width, height);
}

}  // namespace ledgora::ui
