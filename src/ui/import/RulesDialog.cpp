/*
 * Edits an ordered list of rules in a two-column table, which holds the working state while the
 * dialog is open: the constructor copies the given rules into rows, and rules() builds a new list
 * from them, so cancelling leaves the caller's list as it was. Row order is rule order, which is
 * why moving a row changes the outcome. Buttons and table shortcuts lead to the same methods, and
 * selection changes refresh which buttons are enabled. A caller should take rules() after the
 * dialog was accepted, since accept() is where empty texts are stopped.
 */
#include "ui/import/RulesDialog.h"

#include "ui/support/PopUpCellDelegate.h"
#include "ui/support/Texts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ledgora::ui {

namespace {

enum Column { TextColumn, CategoryColumn };

}  // namespace

RulesDialog::RulesDialog(const std::vector<CategoryRule>& rules, QStringList categories,
                         QWidget* parent)
    : QDialog(parent), categories_(std::move(categories)) {
    setWindowTitle(texts::ImportWindow::tr("Ledgora - Category Rules"));
    setObjectName(QStringLiteral("CategoryRules"));
    auto* layout = new QVBoxLayout(this);
    auto* about = new QLabel(
        texts::ImportWindow::tr("A row whose details contain a rule's text, in any case, takes "
                                "its category; the first rule that matches wins. A category "
                                "named in the file's category column comes first."),
        this);
    about->setWordWrap(true);
    layout->addWidget(about);
    auto* middle = new QHBoxLayout;
    table_ = new QTableWidget(0, 2, this);
    table_->setHorizontalHeaderLabels(
        {texts::ImportWindow::tr("Details contain"), texts::ImportWindow::tr("Category")});
    table_->setAccessibleName(texts::ImportWindow::tr("Rules"));
    table_->horizontalHeader()->setAccessibleName(texts::ImportWindow::tr("Rule columns"));
    table_->horizontalHeader()->setSectionResizeMode(TextColumn, QHeaderView::Stretch);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->setItemDelegateForColumn(
        CategoryColumn, new PopUpCellDelegate([this] { return categories_; },
                                              PopUpCellDelegate::Stores::Name, table_));
    // Filled before the signals are connected below, so these rows set off no handlers.
    for (const CategoryRule& rule : rules) {
        appendRow(rule);
    }
    table_->resizeColumnToContents(CategoryColumn);
    table_->setColumnWidth(CategoryColumn, std::max(table_->columnWidth(CategoryColumn), 180));
    middle->addWidget(table_, 1);
    auto* buttons = new QVBoxLayout;
    add_ = new QPushButton(texts::ImportWindow::tr("&Add"), this);
    remove_ = new QPushButton(texts::ImportWindow::tr("&Remove"), this);
    up_ = new QPushButton(texts::ImportWindow::tr("Move &Up"), this);
    down_ = new QPushButton(texts::ImportWindow::tr("Move &Down"), this);
    add_->setToolTip(QKeySequence(Qt::Key_Insert).toString(QKeySequence::NativeText));
    remove_->setToolTip(QKeySequence(QKeySequence::Delete).toString(QKeySequence::NativeText));
    up_->setToolTip(QKeySequence(Qt::ALT | Qt::Key_Up).toString(QKeySequence::NativeText));
    down_->setToolTip(QKeySequence(Qt::ALT | Qt::Key_Down).toString(QKeySequence::NativeText));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one of these instead of OK.
    for (QPushButton* button : {add_, remove_, up_, down_}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    middle->addLayout(buttons);
    layout->addLayout(middle, 1);
    problem_ = new QLabel(this);
    problem_->setWordWrap(true);
    problem_->setAccessibleName(texts::ImportWindow::tr("Problem"));
    layout->addWidget(problem_);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(box);
    resize(620, 420);

    connect(add_, &QPushButton::clicked, this, &RulesDialog::addRule);
    connect(remove_, &QPushButton::clicked, this, &RulesDialog::removeRules);
    connect(up_, &QPushButton::clicked, this, [this] { moveRule(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { moveRule(1); });
    // WidgetShortcut limits the keys to when the table itself has the focus. While a cell is being
    // edited the focus is in its editor, so Delete there removes characters and not the rule.
    const auto shortcut = [this](const QKeySequence& keys, auto action) {
        auto* s = new QShortcut(keys, table_);
        s->setContext(Qt::WidgetShortcut);
        connect(s, &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence(Qt::Key_Insert), [this] { addRule(); });
    shortcut(QKeySequence(QKeySequence::Delete), [this] { removeRules(); });
    shortcut(QKeySequence(Qt::ALT | Qt::Key_Up), [this] { moveRule(-1); });
    shortcut(QKeySequence(Qt::ALT | Qt::Key_Down), [this] { moveRule(1); });
    connect(table_, &QTableWidget::itemSelectionChanged, this, &RulesDialog::updateButtons);
    // The message goes as soon as a cell changes, so it doesn't outlast the edit that answers it.
    connect(table_, &QTableWidget::itemChanged, problem_, &QLabel::clear);
    connect(box, &QDialogButtonBox::accepted, this, &RulesDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &RulesDialog::reject);
    // No selection signal has come yet, so the buttons' first state is set by hand.
    updateButtons();
}

// Gives both cells an item, which rules(), accept() and addRule() rely on: they use item() without
// a null check.
void RulesDialog::appendRow(const CategoryRule& rule) {
    const int row = table_->rowCount();
    table_->insertRow(row);
    table_->setItem(row, TextColumn, new QTableWidgetItem(QString::fromStdString(rule.contains)));
    table_->setItem(row, CategoryColumn,
                    new QTableWidgetItem(QString::fromStdString(rule.category)));
}

// Reads the rows from top to bottom, which keeps their precedence. Only the text is trimmed; the
// category is returned exactly as the cell holds it, since it has to match a name.
std::vector<CategoryRule> RulesDialog::rules() const {
    std::vector<CategoryRule> rules;
    for (int row = 0; row < table_->rowCount(); ++row) {
        rules.push_back({table_->item(row, TextColumn)->text().trimmed().toStdString(),
                         table_->item(row, CategoryColumn)->text().toStdString()});
    }
    return rules;
}

// Stops at the first rule whose trimmed text is empty, keeps the dialog open and starts editing
// that cell. The message counts from 1, so row 2 is reported as rule 3. An empty table passes.
void RulesDialog::accept() {
    for (int row = 0; row < table_->rowCount(); ++row) {
        if (table_->item(row, TextColumn)->text().trimmed().isEmpty()) {
            problem_->setText(texts::ImportWindow::tr("Rule %1 has no text: type what the "
                                                      "details contain, or remove the rule.")
                                  .arg(row + 1));
            table_->setCurrentCell(row, TextColumn);
            table_->setFocus();
            table_->editItem(table_->item(row, TextColumn));
            return;
        }
    }
    problem_->clear();
    QDialog::accept();
}

// Starts with the first category, or an empty one when there are none, and opens the text cell at
// once because accept() refuses a rule without text.
void RulesDialog::addRule() {
    appendRow({{}, categories_.isEmpty() ? std::string() : categories_.front().toStdString()});
    const int row = table_->rowCount() - 1;
    table_->setCurrentCell(row, TextColumn);
    table_->setFocus();
    table_->editItem(table_->item(row, TextColumn));
}

void RulesDialog::removeRules() {
    QList<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
        rows.append(index.row());
    }
    // Removed from the bottom up, as each removal shifts the rows below it. With rows 1 and 3
    // selected, taking out 1 first would make the old row 3 row 2, and the wrong rule would go
    // next.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (const int row : rows) {
        table_->removeRow(row);
    }
    updateButtons();
}

// Swaps the current row with its neighbour, by being -1 for up and 1 for down. The shortcuts get
// here even when the buttons are disabled, so the range is checked again: row 0 moved up gives -1
// and does nothing.
void RulesDialog::moveRule(int by) {
    const int row = table_->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= table_->rowCount()) {
        return;
    }
    for (int column = 0; column < table_->columnCount(); ++column) {
        // takeItem hands over ownership and empties the cell. Both items are taken out before
        // their new cells are set, because setItem deletes an item it replaces.
        QTableWidgetItem* moved = table_->takeItem(row, column);
        table_->setItem(row, column, table_->takeItem(to, column));
        table_->setItem(to, column, moved);
    }
    // The selection follows the rule, so repeated moves carry the same one along.
    table_->setCurrentCell(to, table_->currentColumn());
    table_->selectRow(to);
}

// Removing needs a selected row; moving also needs a neighbour on that side of the current row. In
// a table of four, row 3 can't go down, as 3 + 1 is not below 4. removeRules() calls this itself
// because the row count matters here too.
void RulesDialog::updateButtons() {
    const bool selected = !table_->selectionModel()->selectedRows().isEmpty();
    remove_->setEnabled(selected);
    up_->setEnabled(selected && table_->currentRow() > 0);
    down_->setEnabled(selected && table_->currentRow() + 1 < table_->rowCount());
}

}  // namespace ledgora::ui
