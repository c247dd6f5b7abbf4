// The layout of the list window ("ListWindow"): the month at the top with the edit switch and
// the record buttons; below, the table beside a panel with the totals, the extraction panel
// and the month's note; and the window's own menu.
#include "ui/list/ListWinController.h"

#include "app/KController.h"
#include "ui/input/DateStepper.h"
#include "ui/list/ColumnMenu.h"
#include "ui/list/ExtractionPanel.h"
#include "ui/list/ListTableModel.h"
#include "ui/list/ListTableView.h"
#include "ui/list/TotalsBox.h"
#include "ui/prefs/RecurringPage.h"
#include "ui/support/FieldMarks.h"
#include "ui/support/ManagedWindow.h"
#include "ui/support/PopUpCellDelegate.h"
#include "ui/support/SavableSplitView.h"
#include "ui/support/TextEditing.h"
#include "ui/support/Texts.h"

#include <QAction>
#include <QCheckBox>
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
#include <QUndoStack>
#include <QVBoxLayout>

namespace ledgora::ui {

namespace {

// Makes an input for digits only. The validator matches the whole text, and \d* also matches
// nothing, so the field can be emptied. Only the count of digits is limited, not the number: with
// two digits, 13 or 99 can still be typed, and the code that reads the field must allow for both
// that and an empty text.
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
    // The label is made a child of the input's parent, so the input needs its parent before this
    // is called. Being hidden, it takes no part in the layout, but as a buddy it still ties the
    // name to the input for assistive tools.
    auto* label = new QLabel(name, input->parentWidget());
    label->setBuddy(input);
    label->hide();
}

}  // namespace

// The order of the steps matters. The table and the side panel are made as children of splitView_,
// connectControls uses the controls of all three builders, and buildWindowMenu reads the column
// titles from model_. The widgets belong to the window through their parents and the members only
// point at them; the model and the cell delegates belong to the controller instead.
QMenu* ListWinController::buildWindow(ManagedWindow& window) {
    window.setWindowTitle(texts::ListWindow::tr("Ledgora - List"));
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    layout->addLayout(buildHeader(central));

    problemLabel_ = new QLabel(central);
    problemLabel_->setObjectName(QStringLiteral("problemLabel"));
    problemLabel_->setWordWrap(true);
    QPalette problem = problemLabel_->palette();
    // The colour is worked out from the label's own palette and set in a copy, which takes effect
    // only when it is handed back with setPalette.
    problem.setColor(QPalette::WindowText, refusedColour(problem));
    problemLabel_->setPalette(problem);
    // A hidden widget takes no room in the layout, so the table moves up until there is a problem
    // to tell. The banner below starts hidden for the same reason.
    problemLabel_->hide();
    layout->addWidget(problemLabel_);

    // Another device's changes to this month wait: a line and the way to them.
    syncBanner_ = new QWidget(central);
    syncBanner_->setObjectName(QStringLiteral("otherDeviceBanner"));
    // A plain child widget does not paint its own background; without this the palette colour set
    // below would not be seen.
    syncBanner_->setAutoFillBackground(true);
    QPalette banner = syncBanner_->palette();
    banner.setColor(QPalette::Window, banner.color(QPalette::AlternateBase));
    syncBanner_->setPalette(banner);
    auto* bannerLayout = new QHBoxLayout(syncBanner_);
    bannerLayout->setContentsMargins(8, 4, 8, 4);
    auto* bannerText = new QLabel(texts::SyncWindow::tr("Changes made to this month on another "
                                                        "device wait to be merged."),
                                  syncBanner_);
    bannerText->setWordWrap(true);
    auto* review = new QPushButton(texts::SyncWindow::tr("Re&view..."), syncBanner_);
    review->setObjectName(QStringLiteral("reviewOtherDeviceChanges"));
    bannerLayout->addWidget(bannerText, 1);
    bannerLayout->addWidget(review);
    connect(review, &QPushButton::clicked, this, [this] {
        // The function is empty until setOtherDeviceChanges has been given one, and calling an
        // empty std::function throws. The year and month are asked for at the click, so the review
        // opens on the month shown then, not on the one shown when the button was made.
        if (syncReview_) {
            syncReview_(year(), month());
        }
    });
    syncBanner_->hide();
    layout->addWidget(syncBanner_);

    splitView_ = new SavableSplitView(services_.defaults, central);
    splitView_->setObjectName(QStringLiteral("splitView"));
    splitView_->setOrientation(Qt::Horizontal);
    // No pane can be dragged shut: the divider stops at the least width of the pane, which
    // buildTable sets for the table and buildSidePanel for the panel.
    splitView_->setChildrenCollapsible(false);
    layout->addWidget(splitView_, 1);
    buildTable();
    splitView_->addWidget(listTable_);
    QWidget* panel = buildSidePanel();
    splitView_->addWidget(panel);
    // The table takes what the window gains; the panel keeps its width.
    splitView_->setStretchFactor(0, 1);
    splitView_->setStretchFactor(1, 0);

    connectControls(window);
    return buildWindowMenu(window);
}

// The controls become children of `row` at once, but the layout is returned without a parent; the
// caller must add it to another layout, which then owns it.
QLayout* ListWinController::buildHeader(QWidget* row) {
    // The month shown, the edit switch and the record buttons.
    auto* header = new QHBoxLayout;
    header->setSpacing(4);
    auto* yearLabel = new QLabel(texts::ListWindow::tr("&Year:"), row);
    yearTF_ = digitField(QStringLiteral("yearTF"), 4, row);
    yearTF_->setFixedWidth(64);
    yearLabel->setBuddy(yearTF_);
    auto* monthLabel = new QLabel(texts::ListWindow::tr("&Month:"), row);
    monthTF_ = digitField(QStringLiteral("monthTF"), 2, row);
    monthTF_->setFixedWidth(40);
    monthTF_->setToolTip(texts::ListWindow::tr("1 to 12, or 0 for the whole year"));
    monthLabel->setBuddy(monthTF_);
    monthStepper_ = new DateStepper(row);
    monthStepper_->setObjectName(QStringLiteral("monthStepper"));
    monthStepper_->setToolTip(texts::ListWindow::tr("Previous or next month"));
    // The stepper has no label beside it with its name, so its tool tip serves as the name read
    // aloud.
    monthStepper_->setAccessibleName(monthStepper_->toolTip());
    editCB_ = new QCheckBox(texts::ListWindow::tr("Allow &Changes"), row);
    editCB_->setObjectName(QStringLiteral("editCB"));
    editCB_->setToolTip(texts::ListWindow::tr("Edit the records in the table and delete them"));
    addButton_ = new QPushButton(texts::ListWindow::tr("&New Record..."), row);
    addButton_->setObjectName(QStringLiteral("addButton"));
    deleteButton_ = new QPushButton(texts::ListWindow::tr("&Delete"), row);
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
    return header;
}

void ListWinController::buildTable() {
    // The model is a child of the controller, not of the table. Child objects are deleted after
    // the members, so skeleton_ has already let the window go, and the view with it, when the
    // model is deleted.
    model_ = new ListTableModel(this);
    // Each edit made in a cell comes back through this handler. The pop-up columns use delegates
    // that store an index, so their value is read as a number; the value of any other column is
    // passed on as the text typed.
    model_->setEditHandler([this](int row, Field field, const QVariant& value) {
        if (field == Field::Category || field == Field::Payway) {
            // The record of the cell chosen in, whichever rows are selected besides.
            changeIndexField(dataAtIndex(row), field, value.toInt());
        } else {
            controlTextDidEndEditing(row, field, value.toString());
        }
    });
    listTable_ = new ListTableView(splitView_);
    listTable_->setObjectName(QStringLiteral("listTable"));
    listTable_->setModel(model_);
    listTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listTable_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Typing a letter in a selected row does not open an editor: a cell is edited only after a
    // double click or the platform's edit key.
    listTable_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed);
    listTable_->setAlternatingRowColors(true);
    listTable_->setWordWrap(false);
    // Tab leaves the table for the next control in the tab order instead of going from cell to
    // cell.
    listTable_->setTabKeyNavigation(false);
    listTable_->verticalHeader()->hide();
    // Rows of one height: the table never measures 3,600 rows to lay them out.
    listTable_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The height follows the table's font: a font 16 pixels high gives rows of 24.
    listTable_->verticalHeader()->setDefaultSectionSize(listTable_->fontMetrics().height() + 8);
    listTable_->setMinimumWidth(static_cast<int>(splitViewConstrainMinCoordinate(0)));
    QHeaderView* columns = listTable_->horizontalHeader();
    columns->setSectionsMovable(true);
    // Sorting is not left to the view: the header only reports the click, which connectControls
    // passes to tableHeaderClicked. Sections that are not clickable would report none.
    columns->setSectionsClickable(true);
    columns->setHighlightSections(false);
    columns->setSortIndicatorShown(true);
    // Section -1 stands for no column, so no heading carries the sort arrow before the first sort.
    columns->setSortIndicator(-1, Qt::AscendingOrder);
    columns->setStretchLastSection(true);
    columns->setContextMenuPolicy(Qt::CustomContextMenu);
    columns->setAccessibleName(texts::ListWindow::tr("Column headings"));
    // Starting widths in pixels, by the model's column number. The loop reads one for each column
    // up to ColumnCount, so a column added to the model needs its width here, at the same place in
    // the row.
    const int widths[] = {56, 44, 40, 110, 220, 96, 100};
    for (int column = 0; column < ListTableModel::ColumnCount; ++column) {
        columns->resizeSection(column, widths[column]);
    }
    // The view does not take ownership of a delegate, hence `this` as the parent. The names are
    // passed as a function that asks model_, not as a list fixed at this moment.
    listTable_->setItemDelegateForColumn(
        ListTableModel::Category, new PopUpCellDelegate([this] { return model_->categoryNames(); },
                                                        PopUpCellDelegate::Stores::Index, this));
    listTable_->setItemDelegateForColumn(
        ListTableModel::Payway, new PopUpCellDelegate([this] { return model_->paywayNames(); },
                                                      PopUpCellDelegate::Stores::Index, this));
    nameHidden(listTable_, texts::ListWindow::tr("Records"));
    listTable_->setAccessibleName(texts::ListWindow::tr("Records"));
}

QWidget* ListWinController::buildSidePanel() {
    // Beside the table: totals, filter, note.
    auto* panel = new QWidget(splitView_);
    panel->setObjectName(QStringLiteral("sidePanel"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(8, 0, 0, 0);
    panelLayout->setSpacing(8);
    totalsBox_ = new TotalsBox(panel);
    panelLayout->addWidget(totalsBox_);
    extractionPanel_ = new ExtractionPanel(services_.controller.localizer(), panel);
    panelLayout->addWidget(extractionPanel_);

    auto* noteLabel = new QLabel(texts::ListWindow::tr("No&te for the month:"), panel);
    summaryText_ = new QPlainTextEdit(panel);
    summaryText_->setObjectName(QStringLiteral("summaryText"));
    // Tab moves on to the next control, so a note cannot hold a typed tab.
    summaryText_->setTabChangesFocus(true);
    summaryText_->setMinimumHeight(60);
    noteLabel->setBuddy(summaryText_);
    panelLayout->addWidget(noteLabel);
    panelLayout->addWidget(summaryText_, 1);
    panel->setMinimumWidth(240);
    // With the Maximum policy the panel's size hint is the most it takes in width, while the 240
    // pixels above are the least.
    panel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return panel;
}

// Runs after the header, the table and the side panel are built, since it connects their controls.
// Most signals go through a lambda to one method of the controller, so the button, the menu and
// the key for a command end in the same code.
void ListWinController::connectControls(ManagedWindow& window) {
    // One handler serves both fields, because changeDataList reads the year and the month
    // together. Leaving a field without a change loads nothing, as a month already shown is
    // skipped.
    for (QLineEdit* field : {yearTF_, monthTF_}) {
        onEndOfEditing(*field, [this] { changeDataList(); });
    }
    connect(monthStepper_, &DateStepper::stepped, this, [this](int steps) { stepMonth(steps); });
    // However the box changes (a click, the keyboard, an assistive tool's toggle), edit mode
    // follows it.
    connect(editCB_, &QCheckBox::toggled, this, [this](bool on) { setListEditable(on); });
    connect(listTable_, &ListTableView::heldChange, this, [this] { refreshAfterHeldChange(); });
    connect(addButton_, &QPushButton::clicked, this, [this] { makeNewData(); });
    connect(deleteButton_, &QPushButton::clicked, this, [this] { deleteData(); });
    QHeaderView* columns = listTable_->horizontalHeader();
    connect(columns, &QHeaderView::sectionClicked, this,
            [this](int section) { tableHeaderClicked(section); });
    connect(columns, &QHeaderView::customContextMenuRequested, this,
            [this, columns](const QPoint& at) {
                // columnMenu_ is still null when this is connected; buildWindowMenu makes it
                // afterwards. The lambda reads the member at the time of the click, so the order
                // does no harm.
                columnMenu_->popup(columns->viewport()->mapToGlobal(at));
            });
    // A record's context menu: Make Recurring… (Preferences ▸ Recurring, RecurringPage.cpp).
    listTable_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listTable_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu acts on the selected record, not on the position of the click; with no record
        // selected no menu opens.
        const RecordPtr record = dataForSelectedRow();
        if (!record) {
            return;
        }
        QMenu menu;
        menu.addAction(texts::ListWindow::tr("Make &Recurring…"), this,
                       [this, record] { makeRecurring(services_.controller, *record); });
        // exec returns only when the menu has closed, so the menu can live on the stack. The
        // action holds the record itself and not its row, which may shift while the menu is open.
        menu.exec(listTable_->viewport()->mapToGlobal(at));
    });
    // The selection model came with setModel in buildTable. Setting another model on the table
    // would replace it and leave these two connections on the old one.
    connect(listTable_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateCommands(); });
    // The current cell can move without the selection changing, for instance with Ctrl and an
    // arrow key, so both signals are needed to keep the commands up to date.
    connect(listTable_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { updateCommands(); });
    connect(extractionPanel_, &ExtractionPanel::keysChanged, this, [this] { extractData(); });

    // Undo and Redo of record changes, wherever the focus is in the window; a text field
    // that has the focus answers the keys itself first.
    auto* undo = new QShortcut(QKeySequence::Undo, &window);
    // The stack is the receiver here, so undoStack_ must be filled before the window is built.
    connect(undo, &QShortcut::activated, undoStack_.get(), &QUndoStack::undo);
    auto* redo = new QShortcut(QKeySequence::Redo, &window);
    connect(redo, &QShortcut::activated, undoStack_.get(), &QUndoStack::redo);

    // Each call puts its second widget right behind its first, so the chain is written from front
    // to back; in another order a later call could pull an earlier link apart.
    QWidget::setTabOrder(yearTF_, monthTF_);
    QWidget::setTabOrder(monthTF_, editCB_);
    QWidget::setTabOrder(editCB_, addButton_);
    QWidget::setTabOrder(addButton_, deleteButton_);
    QWidget::setTabOrder(deleteButton_, listTable_);
    QWidget::setTabOrder(listTable_, &extractionPanel_->firstInput());
}

QMenu* ListWinController::buildWindowMenu(ManagedWindow& window) {
    auto* menu = new QMenu(texts::ListWindow::tr("&List"), &window);
    QAction* previous = menu->addAction(texts::ListWindow::tr("Previous Month"));
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    connect(previous, &QAction::triggered, this, [this] { stepMonth(1); });
    QAction* next = menu->addAction(texts::ListWindow::tr("Next Month"));
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    connect(next, &QAction::triggered, this, [this] { stepMonth(-1); });
    QAction* year = menu->addAction(texts::ListWindow::tr("Whole Year"));
    year->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(year, &QAction::triggered, this, [this] { wholeYear(); });
    menu->addSeparator();

    QAction* edit = menu->addAction(texts::ListWindow::tr("Allow Changes"));
    edit->setCheckable(true);
    // Ctrl+E moves to the end of a text field.
    edit->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    // The action and the check box stay in step without a loop: `triggered` comes only from the
    // user's choice, not from setChecked, so the box can tick the action below without setting the
    // edit mode a second time.
    connect(edit, &QAction::triggered, this, [this](bool on) { setListEditable(on); });
    connect(editCB_, &QCheckBox::toggled, edit, &QAction::setChecked);
    QAction* add = menu->addAction(texts::ListWindow::tr("New Record in This Month..."));
    add->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    connect(add, &QAction::triggered, this, [this] { makeNewData(); });
    // Delete acts on the table only, so that it still deletes text in the fields.
    auto* remove = new QAction(texts::ListWindow::tr("Delete Selected Records"), listTable_);
    remove->setShortcuts({QKeySequence::Delete, QKeySequence(Qt::Key_Backspace)});
    remove->setShortcutContext(Qt::WidgetShortcut);
    // A widget shortcut works only while a widget the action was added to has the focus; being the
    // action's parent is not enough. An open cell editor has the focus itself, so Backspace there
    // still edits its text.
    listTable_->addAction(remove);
    connect(remove, &QAction::triggered, this, [this] { deleteData(); });
    menu->addAction(remove);
    menu->addSeparator();

    QAction* find = menu->addAction(texts::ListWindow::tr("Find in Details"));
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] { extractionPanel_->focusDetails(); });
    QAction* clear = menu->addAction(texts::ListWindow::tr("Show All Records"));
    clear->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    connect(clear, &QAction::triggered, this, [this] {
        extractionPanel_->clear();
        // Called directly, so that the full list comes back whether or not clear() reports a
        // change of keys.
        extractData();
    });
    menu->addSeparator();

    QStringList titles;
    // The titles are gathered in the model's order, so a title's place in the list is its column
    // number, even after the user has moved the headings about.
    for (int column = 0; column < ListTableModel::ColumnCount; ++column) {
        titles.append(model_->headerData(column, Qt::Horizontal).toString());
    }
    // The year of every row of a month is the same: the column starts hidden.
    columnMenu_ = new ColumnMenu(services_.defaults, titles, {ListTableModel::Year}, &window);
    connect(columnMenu_, &ColumnMenu::columnVisibilityChanged, this,
            [this](int column, bool shown) { showColumn(column, shown); });
    menu->addMenu(columnMenu_);
    return menu;
}

}  // namespace ledgora::ui
