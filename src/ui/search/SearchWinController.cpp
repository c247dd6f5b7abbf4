/*
 * Finds records in the book by the words, amounts, category, payment method and days entered in a
 * window, and shows them in a sortable table. The fields become a SearchQuery, the answer of
 * searchBook is kept in result_, and the table and the totals line are drawn from it. A row leads
 * back to its record through an index into result_ stored in its month cell, so whatever changes
 * result_ must draw the table again. The widgets exist only once the window is built; until then
 * their pointers are null, and the methods that can run earlier check for this or ask for the
 * window first.
 */
#include "ui/search/SearchWinController.h"

#include "app/KController.h"
#include "calc/AmountCheck.h"
#include "ui/list/ListWinController.h"
#include "ui/support/AlertPresenter.h"
#include "ui/support/AmountText.h"
#include "ui/support/ListNames.h"
#include "ui/support/ManagedWindow.h"
#include "ui/support/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ledgora::ui {

namespace {

// The order must match the header labels and the column count set in buildWindow.
enum Column { MonthColumn, DayColumn, CategoryColumn, DetailsColumn, AmountColumn, PaywayColumn };
// The index of the row's record in result_.records, kept in the month cell so that it moves with
// the row when the table is sorted.
constexpr int kRecordRole = Qt::UserRole;
constexpr int kSortRole = Qt::UserRole + 1;

// A cell that sorts by a number of its own rather than by its text.
class SortedItem final : public QTableWidgetItem {
public:
    SortedItem(const QString& text, double key) : QTableWidgetItem(text) {
        setData(kSortRole, key);
    }
    // QTableWidget sorts through this operator. By text, day 10 would come before day 9; by key, 9
    // comes first. A cell without a key reads as 0, so a column sorted this way should hold
    // SortedItem cells throughout.
    bool operator<(const QTableWidgetItem& other) const override {
        return data(kSortRole).toDouble() < other.data(kSortRole).toDouble();
    }
};

// Gives nothing both for a blank field and for text that is no amount; find tells the two apart by
// looking at the text again.
std::optional<double> amountOf(const QLineEdit& field) {
    if (field.text().trimmed().isEmpty()) {
        return std::nullopt;
    }
    const NullLocalizer localizer;
    const AmountCheck check = checkAmount(field.text().toStdString(), localizer);
    return check ? check.value : std::nullopt;
}

}  // namespace

SearchWinController::SearchWinController(WindowServices services)
    : skeleton_(std::move(services),
                WindowParts{.frameName = QStringLiteral("SearchWindow"),
                            .size = QSize(900, 560),
                            .build = [this](ManagedWindow& window) { return buildWindow(window); },
                            .didLoad = {},
                            .shouldClose = {},
                            .willClose = {},
                            .commands = {}}) {
    // Other lists of names, another folder, a restore: what was found may be gone.
    skeleton_.observe(NotificationName::ListPreferenceHasUpdated, [this](const Notification&) {
        // This can run before the window is built. Both calls then return at once, and only
        // result_ is emptied. It must be emptied before showResult, which draws from it.
        fillLists();
        result_ = {};
        showResult();
    });
}

SearchWinController::~SearchWinController() = default;

QMainWindow& SearchWinController::window() {
    return skeleton_.window();
}

bool SearchWinController::isVisible() const {
    return skeleton_.isVisible();
}

// The window comes first because words_ is null until it is built. Selecting the old words lets
// new typing replace them.
void SearchWinController::show() {
    skeleton_.show();
    words_->setFocus();
    words_->selectAll();
}

// Run by the skeleton through the build entry given in the constructor. The widgets belong to
// central, which the window takes over, so the members only point at them. The null returned means
// that this window supplies no menu.
QMenu* SearchWinController::buildWindow(ManagedWindow& window) {
    window.setWindowTitle(texts::SearchWindow::tr("Ledgora - Find in All Months"));
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    auto* form = new QFormLayout;
    words_ = new QLineEdit(central);
    words_->setObjectName(QStringLiteral("words"));
    words_->setPlaceholderText(texts::SearchWindow::tr("words of the details, in any case"));
    form->addRow(texts::SearchWindow::tr("&Details:"), words_);
    auto* amounts = new QHBoxLayout;
    amountMin_ = new QLineEdit(central);
    amountMin_->setObjectName(QStringLiteral("amountMin"));
    amountMin_->setAccessibleName(texts::SearchWindow::tr("Smallest amount"));
    amountMax_ = new QLineEdit(central);
    amountMax_->setObjectName(QStringLiteral("amountMax"));
    amountMax_->setAccessibleName(texts::SearchWindow::tr("Largest amount"));
    amounts->addWidget(amountMin_);
    amounts->addWidget(new QLabel(texts::SearchWindow::tr("to"), central));
    amounts->addWidget(amountMax_);
    // A row of two fields: the label goes to the first one by its own buddy.
    auto* amountLabel = new QLabel(texts::SearchWindow::tr("&Amount from:"), central);
    amountLabel->setBuddy(amountMin_);
    form->addRow(amountLabel, amounts);
    category_ = new QComboBox(central);
    category_->setObjectName(QStringLiteral("category"));
    form->addRow(texts::SearchWindow::tr("&Category:"), category_);
    payway_ = new QComboBox(central);
    payway_->setObjectName(QStringLiteral("payway"));
    form->addRow(texts::SearchWindow::tr("&Payment method:"), payway_);
    auto* dates = new QHBoxLayout;
    useDates_ = new QCheckBox(texts::SearchWindow::tr("&From"), central);
    useDates_->setObjectName(QStringLiteral("useDates"));
    from_ = new QDateEdit(QDate(QDate::currentDate().year(), 1, 1), central);
    from_->setObjectName(QStringLiteral("from"));
    to_ = new QDateEdit(QDate::currentDate(), central);
    to_->setObjectName(QStringLiteral("to"));
    // The days start disabled to agree with the unchecked box, and from then on its toggled signal
    // switches both together.
    for (QDateEdit* edit : {from_, to_}) {
        edit->setCalendarPopup(true);
        edit->setDateRange(QDate(1970, 1, 1), QDate(2100, 12, 31));
        edit->setEnabled(false);
        connect(useDates_, &QCheckBox::toggled, edit, &QWidget::setEnabled);
    }
    from_->setAccessibleName(texts::SearchWindow::tr("First day"));
    to_->setAccessibleName(texts::SearchWindow::tr("Last day"));
    dates->addWidget(useDates_);
    dates->addWidget(from_);
    dates->addWidget(new QLabel(texts::SearchWindow::tr("to"), central));
    dates->addWidget(to_);
    dates->addStretch(1);
    findButton_ = new QPushButton(texts::SearchWindow::tr("Find"), central);
    findButton_->setObjectName(QStringLiteral("find"));
    findButton_->setDefault(true);
    dates->addWidget(findButton_);
    form->addRow(texts::SearchWindow::tr("Days:"), dates);
    layout->addLayout(form);

    table_ = new QTableWidget(0, 6, central);
    table_->setObjectName(QStringLiteral("results"));
    table_->setHorizontalHeaderLabels(
        {texts::SearchWindow::tr("Year/Month"), texts::SearchWindow::tr("Day"),
         texts::SearchWindow::tr("Category"), texts::SearchWindow::tr("Details"),
         texts::SearchWindow::tr("Amount"), texts::SearchWindow::tr("Payment Method")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    // Details takes the width left over; showResult fits the other columns to their contents.
    table_->horizontalHeader()->setSectionResizeMode(DetailsColumn, QHeaderView::Stretch);
    table_->setSortingEnabled(true);
    // The month cells sort by the order in which the records were found, so a first search appears
    // in the order searchBook gave.
    table_->horizontalHeader()->setSortIndicator(MonthColumn, Qt::AscendingOrder);
    table_->setAccessibleName(texts::SearchWindow::tr("Records found"));
    layout->addWidget(table_, 1);
    totals_ = new QLabel(central);
    totals_->setObjectName(QStringLiteral("totals"));
    layout->addWidget(totals_);
    window.setCentralWidget(central);

    for (QLineEdit* field : {words_, amountMin_, amountMax_}) {
        connect(field, &QLineEdit::returnPressed, this, &SearchWinController::find);
    }
    connect(findButton_, &QPushButton::clicked, this, &SearchWinController::find);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openRow(row); });
    // The widget context limits Return to the moments when the table has the focus, so the text
    // fields keep theirs. With no current row, currentRow is -1, which openRow ignores.
    auto* open =
        new QShortcut(QKeySequence(Qt::Key_Return), table_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(open, &QShortcut::activated, this, [this] { openRow(table_->currentRow()); });
    // These come last because they use the boxes, the table and the totals label made above.
    fillLists();
    showResult();
    return nullptr;
}

// Each entry carries its index in the list of names, not its place in the box: with Any first, the
// third name is at place 3 but carries 2. Clearing the box drops the earlier choice, and Any, the
// first entry added, becomes the current one.
void SearchWinController::fillLists() {
    if (!category_) {
        return;
    }
    KController& controller = skeleton_.services().controller;
    for (auto [box, names] : {std::pair{category_, categoryNames(controller)},
                              std::pair{payway_, paywayNames(controller)}}) {
        box->clear();
        box->addItem(texts::SearchWindow::tr("Any"), -1);
        for (int i = 0; i < names.size(); ++i) {
            box->addItem(names[i], i);
        }
    }
}

void SearchWinController::find() {
    // Makes sure the window has been built, since the fields read below are null before that.
    window();
    SearchQuery query;
    query.words = searchWords(words_->text().toStdString());
    for (auto [field, bound] :
         {std::pair{amountMin_, &query.amountMin}, std::pair{amountMax_, &query.amountMax}}) {
        *bound = amountOf(*field);
        // A blank field sets no bound, but text without a value stops the search. With "abc" as
        // the smallest amount, the message replaces the totals, the field gets the focus, and
        // result_ and the table stay as they were.
        if (!field->text().trimmed().isEmpty() && !*bound) {
            totals_->setText(
                texts::SearchWindow::tr("The amount \"%1\" is no number.").arg(field->text()));
            field->setFocus();
            return;
        }
    }
    // Any carries -1 and adds nothing to the query. An empty box would read as 0, a real index, so
    // fillLists must keep Any in it.
    if (const int category = category_->currentData().toInt(); category >= 0) {
        query.categories.insert(category);
    }
    if (const int payway = payway_->currentData().toInt(); payway >= 0) {
        query.payways.insert(payway);
    }
    // Both ends are set together or not at all; the dates in the disabled fields are not used.
    if (useDates_->isChecked()) {
        const QDate from = from_->date();
        const QDate to = to_->date();
        query.from = CivilDate{from.year(), from.month(), from.day()};
        query.to = CivilDate{to.year(), to.month(), to.day()};
    }
    result_ = searchBook(skeleton_.services().controller.book(), query);
    showResult();
}

// Draws the whole table and the totals from result_, also when it is empty, which gives no rows
// and a count of 0.
void SearchWinController::showResult() {
    if (!table_) {
        return;
    }
    KController& controller = skeleton_.services().controller;
    const QStringList categories = categoryNames(controller);
    const QStringList payways = paywayNames(controller);
    // With sorting on, setting a cell in the sorted column could move the row at once, and the
    // remaining cells would land in another record's row.
    table_->setSortingEnabled(false);
    table_->setRowCount(static_cast<int>(result_.records.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const RecordPtr& record = result_.records[static_cast<std::size_t>(row)];
        // The month is padded to two digits: March 2024 reads 2024/03.
        auto* month = new SortedItem(QStringLiteral("%1/%2")
                                         .arg(record->year())
                                         .arg(record->month(), 2, 10, QLatin1Char('0')),
                                     // In the order found: by date, then as the month holds them.
                                     row);
        // A record found third keeps 2 here even when sorting shows it in the first row.
        month->setData(kRecordRole, row);
        table_->setItem(row, MonthColumn, month);
        table_->setItem(row, DayColumn,
                        new SortedItem(QString::number(record->date()), record->date()));
        table_->setItem(row, CategoryColumn,
                        new QTableWidgetItem(nameAt(categories, record->category())));
        table_->setItem(row, DetailsColumn,
                        new QTableWidgetItem(QString::fromStdString(record->details())));
        // The key is the amount itself, so 200 comes before 1000 whatever the text looks like.
        auto* amount = new SortedItem(storedAmountText(record->amount()), record->amount());
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(row, AmountColumn, amount);
        table_->setItem(row, PaywayColumn, new QTableWidgetItem(nameAt(payways, record->payway())));
    }
    // Switching sorting on again sorts at once by the column and direction of the header, so the
    // user's chosen order outlasts a new search.
    table_->setSortingEnabled(true);
    for (const int fitted : {MonthColumn, DayColumn, CategoryColumn, AmountColumn, PaywayColumn}) {
        table_->resizeColumnToContents(fitted);
    }
    // The count picks the singular or plural wording. Both amounts go in with one arg call, so the
    // text of the first is not searched for markers.
    QString text = texts::SearchWindow::tr("%n record(s) found: expense %1, income %2", nullptr,
                                           static_cast<int>(result_.records.size()))
                       .arg(amountText(result_.expense), amountText(result_.income));
    // Added to the same line so that the totals are not taken for those of the whole book.
    if (!result_.unreadable.empty()) {
        text += QLatin1Char(' ') +
                texts::SearchWindow::tr("(%n month(s) could not be read and were not searched)",
                                        nullptr, static_cast<int>(result_.unreadable.size()));
    }
    totals_->setText(text);
}

// Takes the row as it is shown now, after any sorting. A row outside the table, or a call before
// the window is built, does nothing.
void SearchWinController::openRow(int row) {
    if (!table_ || row < 0 || row >= table_->rowCount()) {
        return;
    }
    const int index = table_->item(row, MonthColumn)->data(kRecordRole).toInt();
    // A copy rather than a reference into result_, which an update of the lists can empty.
    const RecordPtr record = result_.records.at(static_cast<std::size_t>(index));
    KController& controller = skeleton_.services().controller;
    controller.showListWindow();
    ListWindow* list = controller.listWindow();
    if (!list) {
        return;
    }
    list->clearExtractKey();
    list->showListOfYear(record->year(), record->month());
    list->bringToFront();
    // Selecting the row needs the concrete controller. With another kind of ListWindow, the month
    // is still shown but no record is selected.
    if (auto* shown = dynamic_cast<ListWinController*>(list)) {
        if (auto* view = shown->window().findChild<QTableView*>()) {
            // Relies on dataAtIndex and the view numbering rows alike. The loop ends at the first
            // index without a record; if none equals the one sought, the selection is left alone.
            for (int r = 0; shown->dataAtIndex(r); ++r) {
                if (shown->dataAtIndex(r) == record) {
                    view->selectRow(r);
                    view->scrollTo(view->model()->index(r, 0));
                    break;
                }
            }
        }
    }
}

}  // namespace ledgora::ui
