// The layout of the list window ("ListWindow"): the month at the top with the edit switch and
// the record buttons; below, the table beside a panel with the totals, the extraction panel
// and the month's note; and the window's own menu.
#include "ui/list/ListWinController.h"

#include "app/KController.h"
#include "ui/app/AppMenus.h"
#include "ui/input/DateStepper.h"
#include "ui/list/CheckPopUpButton.h"
#include "ui/list/ListTableModel.h"
#include "ui/list/ListTableView.h"
#include "ui/list/ListWindowFrame.h"
#include "ui/list/PopUpCellDelegate.h"
#include "ui/support/Localizable.h"
#include "ui/support/SavableSplitView.h"
#include "ui/support/TextEditing.h"
#include "ui/support/WindowFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace ledgora::ui {

namespace {

QLineEdit* totalField(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(QStringLiteral("0"), parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    // Clicked to copy a figure, but not a stop on the way through the window with Tab.
    field->setFocusPolicy(Qt::ClickFocus);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

QLineEdit* digitField(const QString& name, int digits, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(digits);
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), field));
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

// A label for an input that people who do not see the layout need, but the layout does not.
void nameHidden(QWidget* input, const QString& name) {
    auto* label = new QLabel(name, input->parentWidget());
    label->setBuddy(input);
    label->hide();
}

}  // namespace

void ListWinController::buildWindow() {
    window_ = new ListWindowFrame(*this);
    window_->setObjectName(QStringLiteral("ListWindow"));
    window_->setWindowTitle(Localizable::tr("Ledgora - List"));
    auto* central = new QWidget(window_);
    window_->setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);

    // The month shown, the edit switch and the record buttons.
    auto* header = new QHBoxLayout;
    header->setSpacing(4);
    auto* yearLabel = new QLabel(Localizable::tr("&Year:"), central);
    yearTF_ = digitField(QStringLiteral("yearTF"), 4, central);
    yearTF_->setFixedWidth(64);
    yearLabel->setBuddy(yearTF_);
    auto* monthLabel = new QLabel(Localizable::tr("&Month:"), central);
    monthTF_ = digitField(QStringLiteral("monthTF"), 2, central);
    monthTF_->setFixedWidth(40);
    monthTF_->setToolTip(Localizable::tr("1 to 12, or 0 for the whole year"));
    monthLabel->setBuddy(monthTF_);
    monthStepper_ = new DateStepper(central);
    monthStepper_->setObjectName(QStringLiteral("monthStepper"));
    monthStepper_->setToolTip(Localizable::tr("Previous or next month"));
    monthStepper_->setAccessibleName(monthStepper_->toolTip());
    editCB_ = new QCheckBox(Localizable::tr("Allow &Changes"), central);
    editCB_->setObjectName(QStringLiteral("editCB"));
    editCB_->setToolTip(Localizable::tr("Edit the records in the table and delete them"));
    addButton_ = new QPushButton(Localizable::tr("&New Record..."), central);
    addButton_->setObjectName(QStringLiteral("addButton"));
    deleteButton_ = new QPushButton(Localizable::tr("&Delete"), central);
    deleteButton_->setObjectName(QStringLiteral("deleteButton"));
    header->addWidget(yearLabel);
    header->addWidget(yearTF_);
    header->addSpacing(8);
    header->addWidget(monthLabel);
    header->addWidget(monthTF_);
    header->addWidget(monthStepper_);
    header->addStretch(1);
    header->addWidget(editCB_);
    header->addSpacing(8);
    header->addWidget(addButton_);
    header->addWidget(deleteButton_);
    layout->addLayout(header);

    problemLabel_ = new QLabel(central);
    problemLabel_->setObjectName(QStringLiteral("problemLabel"));
    problemLabel_->setWordWrap(true);
    problemLabel_->setStyleSheet(QStringLiteral("color: #a01010;"));
    problemLabel_->hide();
    layout->addWidget(problemLabel_);

    splitView_ = new SavableSplitView(services_.defaults, central);
    splitView_->setObjectName(QStringLiteral("splitView"));
    splitView_->setOrientation(Qt::Horizontal);
    splitView_->setChildrenCollapsible(false);
    layout->addWidget(splitView_, 1);

    // The table.
    model_ = new ListTableModel(this);
    model_->setEditHandler([this](int row, const QString& identifier, const QVariant& value) {
        if (identifier == QLatin1String("Category") || identifier == QLatin1String("Payway")) {
            // The record of the cell chosen in, whichever rows are selected besides.
            changeIndexField(dataAtIndex(row), identifier.toStdString(), value.toInt());
        } else {
            controlTextDidEndEditing(row, identifier, value.toString());
        }
    });
    listTable_ = new ListTableView(splitView_);
    listTable_->setObjectName(QStringLiteral("listTable"));
    listTable_->setModel(model_);
    listTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listTable_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listTable_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed);
    listTable_->setAlternatingRowColors(true);
    listTable_->setWordWrap(false);
    listTable_->setTabKeyNavigation(false);
    listTable_->verticalHeader()->hide();
    // Rows of one height: the table never measures 3,600 rows to lay them out.
    listTable_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    listTable_->verticalHeader()->setDefaultSectionSize(listTable_->fontMetrics().height() + 8);
    listTable_->setMinimumWidth(static_cast<int>(splitViewConstrainMinCoordinate(0)));
    QHeaderView* columns = listTable_->horizontalHeader();
    columns->setSectionsMovable(true);
    columns->setSectionsClickable(true);
    columns->setHighlightSections(false);
    columns->setSortIndicatorShown(true);
    columns->setSortIndicator(-1, Qt::AscendingOrder);
    columns->setStretchLastSection(true);
    columns->setContextMenuPolicy(Qt::CustomContextMenu);
    const int widths[] = {56, 44, 40, 110, 220, 96, 100};
    for (int column = 0; column < ListTableModel::ColumnCount; ++column) {
        columns->resizeSection(column, widths[column]);
    }
    listTable_->setItemDelegateForColumn(
        ListTableModel::Category, new PopUpCellDelegate([this] { return categoryList_; }, this));
    listTable_->setItemDelegateForColumn(
        ListTableModel::Payway, new PopUpCellDelegate([this] { return paywayList_; }, this));
    nameHidden(listTable_, Localizable::tr("Records"));
    listTable_->setAccessibleName(Localizable::tr("Records"));
    splitView_->addWidget(listTable_);

    // The panel beside it: totals, filter, note.
    auto* panel = new QWidget(splitView_);
    panel->setObjectName(QStringLiteral("sidePanel"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(8, 0, 0, 0);
    panelLayout->setSpacing(8);

    totalsBox_ = new QGroupBox(Localizable::tr("Totals"), panel);
    totalsBox_->setObjectName(QStringLiteral("totalsBox"));
    auto* totals = new QFormLayout(totalsBox_);
    totals->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    expendTotalTF_ = totalField(QStringLiteral("expendTotalTF"), totalsBox_);
    incomeTotalTF_ = totalField(QStringLiteral("incomeTotalTF"), totalsBox_);
    balanceTF_ = totalField(QStringLiteral("balanceTF"), totalsBox_);
    extractedTotalTF_ = totalField(QStringLiteral("extractedTotalTF"), totalsBox_);
    extractedRateTF_ = totalField(QStringLiteral("extractedRateTF"), totalsBox_);
    extractedBalanceTF_ = totalField(QStringLiteral("extractedBalanceTF"), totalsBox_);
    totals->addRow(Localizable::tr("Expense:"), expendTotalTF_);
    totals->addRow(Localizable::tr("Income:"), incomeTotalTF_);
    totals->addRow(Localizable::tr("Balance:"), balanceTF_);
    totals->addRow(Localizable::tr("Filtered expense:"), extractedTotalTF_);
    totals->addRow(Localizable::tr("Share of expense (%):"), extractedRateTF_);
    totals->addRow(Localizable::tr("Filtered balance:"), extractedBalanceTF_);
    panelLayout->addWidget(totalsBox_);

    auto* filterBox = new QGroupBox(Localizable::tr("Filter"), panel);
    filterBox->setObjectName(QStringLiteral("extractionPanel"));
    buildExtractionPanel(filterBox);
    panelLayout->addWidget(filterBox);

    auto* noteLabel = new QLabel(Localizable::tr("No&te for the month:"), panel);
    summaryText_ = new QPlainTextEdit(panel);
    summaryText_->setObjectName(QStringLiteral("summaryText"));
    summaryText_->setTabChangesFocus(true);
    summaryText_->setMinimumHeight(60);
    noteLabel->setBuddy(summaryText_);
    panelLayout->addWidget(noteLabel);
    panelLayout->addWidget(summaryText_, 1);
    splitView_->addWidget(panel);
    // The table takes what the window gains; the panel keeps its width.
    splitView_->setStretchFactor(0, 1);
    splitView_->setStretchFactor(1, 0);
    panel->setMinimumWidth(240);
    panel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    // What the controls do.
    for (QLineEdit* field : {yearTF_, monthTF_}) {
        postEndOfEditing(*field, services_.controller.notificationCenter(),
                         [this] { changeDataList(); });
    }
    connect(monthStepper_, &DateStepper::stepped, this, [this](int steps) { stepMonth(steps); });
    connect(editCB_, &QCheckBox::clicked, this, [this](bool on) { setListEditable(on); });
    connect(addButton_, &QPushButton::clicked, this, [this] { makeNewData(); });
    connect(deleteButton_, &QPushButton::clicked, this, [this] { deleteData(); });
    connect(columns, &QHeaderView::sectionClicked, this,
            [this](int section) { tableHeaderClicked(section); });
    connect(columns, &QHeaderView::customContextMenuRequested, this,
            [this, columns](const QPoint& at) {
                tableColumnMenu_->popup(columns->viewport()->mapToGlobal(at));
            });
    connect(listTable_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateCommands(); });
    connect(listTable_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { updateCommands(); });

    // Undo and Redo of record changes, wherever the focus is in the window; a text field
    // that has the focus answers the keys itself first.
    auto* undo = new QShortcut(QKeySequence::Undo, window_);
    connect(undo, &QShortcut::activated, undoStack_.get(), &QUndoStack::undo);
    auto* redo = new QShortcut(QKeySequence::Redo, window_);
    connect(redo, &QShortcut::activated, undoStack_.get(), &QUndoStack::redo);

    QWidget::setTabOrder(yearTF_, monthTF_);
    QWidget::setTabOrder(monthTF_, editCB_);
    QWidget::setTabOrder(editCB_, addButton_);
    QWidget::setTabOrder(addButton_, deleteButton_);
    QWidget::setTabOrder(deleteButton_, listTable_);
    QWidget::setTabOrder(listTable_, dateSearchTF_);

    QMenu* menu = buildWindowMenu();
    if (services_.installMenus) {
        WindowCommands commands;
        commands.undoStack = undoStack_.get();
        commands.print = [this] { printLedgora(); };
        services_.installMenus(*window_, menu, commands);
    }

    window_->resize(1000, 620);
    WindowFrame(services_.defaults, QStringLiteral("ListWindow")).restore(*window_);
    // Laid out at its size, the split view knows its extent, which the panel's first width and
    // a stored divider position (restored when the window has loaded) are measured against.
    window_->layout()->activate();
    constexpr int panelWidth = 300;
    splitView_->setSizes(
        {splitView_->width() - panelWidth - splitView_->handleWidth(), panelWidth});
}

void ListWinController::buildExtractionPanel(QWidget* panel) {
    auto* form = new QFormLayout(panel);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    dateSearchTF_ = new QLineEdit(panel);
    dateSearchTF_->setObjectName(QStringLiteral("dateSearchTF"));
    dateSearchTF_->setPlaceholderText(Localizable::tr("e.g. 1-10 15"));
    dateSearchTF_->setClearButtonEnabled(true);
    categorySearchPp_ = new CheckPopUpButton(Localizable::tr("All Categories"), panel);
    categorySearchPp_->setObjectName(QStringLiteral("categorySearchPp"));
    detailsSearchTF_ = new QLineEdit(panel);
    detailsSearchTF_->setObjectName(QStringLiteral("detailsSearchTF"));
    detailsSearchTF_->setPlaceholderText(Localizable::tr("Words of the details"));
    detailsSearchTF_->setClearButtonEnabled(true);
    amountMinSearchTF_ = new QLineEdit(panel);
    amountMinSearchTF_->setObjectName(QStringLiteral("amountMinSearchTF"));
    amountMaxSearchTF_ = new QLineEdit(panel);
    amountMaxSearchTF_->setObjectName(QStringLiteral("amountMaxSearchTF"));
    for (QLineEdit* amount : {amountMinSearchTF_, amountMaxSearchTF_}) {
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amount->setClearButtonEnabled(true);
    }
    paywaySearchPp_ = new CheckPopUpButton(Localizable::tr("All Payways"), panel);
    paywaySearchPp_->setObjectName(QStringLiteral("paywaySearchPp"));
    clearSearchButton_ = new QPushButton(Localizable::tr("Show &All Records"), panel);
    clearSearchButton_->setObjectName(QStringLiteral("clearSearchButton"));

    form->addRow(Localizable::tr("Day&s:"), dateSearchTF_);
    form->addRow(Localizable::tr("Cate&gory:"), categorySearchPp_);
    form->addRow(Localizable::tr("Deta&ils:"), detailsSearchTF_);
    form->addRow(Localizable::tr("Amount f&rom:"), amountMinSearchTF_);
    form->addRow(Localizable::tr("Amount t&o:"), amountMaxSearchTF_);
    form->addRow(Localizable::tr("&Payway:"), paywaySearchPp_);
    form->addRow(clearSearchButton_);
    // The small clear buttons inside the fields, named for screen readers.
    const std::pair<QLineEdit*, QString> clearButtons[] = {
        {dateSearchTF_, Localizable::tr("Clear the days")},
        {detailsSearchTF_, Localizable::tr("Clear the details")},
        {amountMinSearchTF_, Localizable::tr("Clear the lowest amount")},
        {amountMaxSearchTF_, Localizable::tr("Clear the highest amount")}};
    for (const auto& [field, name] : clearButtons) {
        for (QToolButton* clear : field->findChildren<QToolButton*>()) {
            clear->setAccessibleName(name);
        }
    }

    // Four commands ahead of the list items of each pop-up.
    for (CheckPopUpButton* popUp : {categorySearchPp_, paywaySearchPp_}) {
        QAction* all = popUp->addCommand(Localizable::tr("Check All"), 100);
        QAction* none = popUp->addCommand(Localizable::tr("Clear Checks"), 101);
        QAction* invert = popUp->addCommand(Localizable::tr("Invert Checks"), 102);
        popUp->addSeparatorCommand(103);
        connect(all, &QAction::triggered, this, [this, all] { checkAllPopUpButtonAction(*all); });
        connect(none, &QAction::triggered, this,
                [this, none] { clearPopUpButtonCheckAction(*none); });
        connect(invert, &QAction::triggered, this, [this, popUp] {
            for (QAction* item : popUp->checkMenu().actions()) {
                if (isListItem(*item)) {
                    item->setChecked(!item->isChecked());
                }
            }
            extractData();
        });
        connect(&popUp->checkMenu(), &CheckMenu::listItemChosen, this,
                [this](QAction* item) { switchPopUpButtonCheck(*item); });
    }
    // The table follows every key stroke in the text fields.
    for (QLineEdit* field :
         {dateSearchTF_, detailsSearchTF_, amountMinSearchTF_, amountMaxSearchTF_}) {
        connect(field, &QLineEdit::textChanged, this, [this] {
            if (!clearingPanel_) {
                extractData();
            }
        });
    }
    connect(clearSearchButton_, &QPushButton::clicked, this,
            [this] { clearExtractKeyAndExtract(); });
}

QMenu* ListWinController::buildWindowMenu() {
    auto* menu = new QMenu(Localizable::tr("&List"), window_);
    QAction* previous = menu->addAction(Localizable::tr("Previous Month"));
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    connect(previous, &QAction::triggered, this, [this] { stepMonth(1); });
    QAction* next = menu->addAction(Localizable::tr("Next Month"));
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    connect(next, &QAction::triggered, this, [this] { stepMonth(-1); });
    QAction* year = menu->addAction(Localizable::tr("Whole Year"));
    year->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(year, &QAction::triggered, this, [this] { wholeYear(); });
    menu->addSeparator();

    QAction* edit = menu->addAction(Localizable::tr("Allow Changes"));
    edit->setCheckable(true);
    // Ctrl+E moves to the end of a text field.
    edit->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    connect(edit, &QAction::triggered, this, [this](bool on) { setListEditable(on); });
    connect(editCB_, &QCheckBox::toggled, edit, &QAction::setChecked);
    QAction* add = menu->addAction(Localizable::tr("New Record in This Month..."));
    add->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    connect(add, &QAction::triggered, this, [this] { makeNewData(); });
    // Delete acts on the table only, so that it still deletes text in the fields.
    auto* remove = new QAction(Localizable::tr("Delete Selected Records"), listTable_);
    remove->setShortcuts({QKeySequence::Delete, QKeySequence(Qt::Key_Backspace)});
    remove->setShortcutContext(Qt::WidgetShortcut);
    listTable_->addAction(remove);
    connect(remove, &QAction::triggered, this, [this] { deleteData(); });
    menu->addAction(remove);
    menu->addSeparator();

    QAction* find = menu->addAction(Localizable::tr("Find in Details"));
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] {
        detailsSearchTF_->setFocus(Qt::ShortcutFocusReason);
        detailsSearchTF_->selectAll();
    });
    QAction* clear = menu->addAction(Localizable::tr("Show All Records"));
    clear->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    connect(clear, &QAction::triggered, this, [this] { clearExtractKeyAndExtract(); });
    menu->addSeparator();

    tableColumnMenu_ = new CheckMenu(window_);
    tableColumnMenu_->setTitle(Localizable::tr("Columns"));
    tableColumnMenu_->setObjectName(QStringLiteral("tableColumnMenu"));
    for (int i = 0; i < ListTableModel::ColumnCount; ++i) {
        const int column = ListTableModel::columnOf(columnIdentifierOfItem(i));
        QAction* item =
            tableColumnMenu_->addAction(model_->headerData(column, Qt::Horizontal).toString());
        item->setData(i);
        item->setCheckable(true);
        // The year of every row of a month is the same: the column starts hidden.
        item->setChecked(column != ListTableModel::Year);
    }
    connect(tableColumnMenu_, &CheckMenu::listItemChosen, this,
            [this](QAction* item) { toggleColumnMenuCheck(*item); });
    menu->addMenu(tableColumnMenu_);
    return menu;
}

}  // namespace ledgora::ui
