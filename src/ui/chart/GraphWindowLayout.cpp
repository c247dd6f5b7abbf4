// The layout of the chart window ("GraphWindow"): the month and the chart pop-up at the top;
// below, the category table beside the chart and the note of what it leaves out; and the
// window's own menu.
#include "ui/chart/GraphWinController.h"

#include "store/Config.h"
#include "ui/chart/CategoryTableModel.h"
#include "ui/input/DateStepper.h"
#include "ui/support/ColorSwatch.h"
#include "ui/support/ManagedWindow.h"
#include "ui/support/SavableSplitView.h"
#include "ui/support/Texts.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ledgora::ui {

namespace {

// The pattern accepts digits and also the empty text, so a cleared field counts as finished input.
// Only the length limits the number: with 2 digits the month field takes 0 to 99, so the range 1
// to 12 has to be held by whoever reads the field.
QLineEdit* digitField(const QString& name, int digits, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(digits);
    // The field is the validator's parent, because setValidator does not take ownership.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), field));
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

}  // namespace

// Creates the controls, connects them and returns the window's menu. The pointers kept here do not
// own anything: each widget has a Qt parent and goes with it. The order matters, since the
// connections and the menu need the controls to exist and the table's selection model exists only
// once its model is set.
QMenu* GraphWinController::buildWindow(ManagedWindow& window) {
    window.setWindowTitle(texts::ChartWindow::tr("Ledgora - Chart"));
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);

    // The month shown and the chart.
    auto* header = new QHBoxLayout;
    header->setSpacing(4);
    auto* yearLabel = new QLabel(texts::ChartWindow::tr("&Year:"), central);
    yearTF_ = digitField(QStringLiteral("yearTF"), 4, central);
    yearTF_->setFixedWidth(64);
    // The underlined letter of a label works only through its buddy: it moves the focus to the
    // field.
    yearLabel->setBuddy(yearTF_);
    auto* monthLabel = new QLabel(texts::ChartWindow::tr("&Month:"), central);
    monthTF_ = digitField(QStringLiteral("monthTF"), 2, central);
    monthTF_->setFixedWidth(40);
    monthTF_->setToolTip(texts::ChartWindow::tr("1 to 12"));
    monthLabel->setBuddy(monthTF_);
    monthStepper_ = new DateStepper(central);
    monthStepper_->setObjectName(QStringLiteral("monthStepper"));
    monthStepper_->setToolTip(texts::ChartWindow::tr("Previous or next month"));
    // A stepper has no text of its own, so a screen reader gets the tool tip's words.
    monthStepper_->setAccessibleName(monthStepper_->toolTip());
    auto* chartLabel = new QLabel(texts::ChartWindow::tr("C&hart:"), central);
    graphPpButton_ = new QComboBox(central);
    graphPpButton_->setObjectName(QStringLiteral("graphPpButton"));
    // The order of the entries is a contract: changeGraph receives the index, as it does from the
    // menu's three chart actions. ChartKind counts from 1, so index 1, the bars, stands for
    // BarChart = 2.
    graphPpButton_->addItems({texts::ChartWindow::tr("Pie: the month"),
                              texts::ChartWindow::tr("Bars: the last months"),
                              texts::ChartWindow::tr("Lines: the year")});
    chartLabel->setBuddy(graphPpButton_);
    header->addWidget(yearLabel);
    header->addWidget(yearTF_);
    header->addSpacing(8);
    header->addWidget(monthLabel);
    header->addWidget(monthTF_);
    header->addWidget(monthStepper_);
    header->addSpacing(24);
    header->addWidget(chartLabel);
    header->addWidget(graphPpButton_);
    header->addStretch(1);
    layout->addLayout(header);

    splitView_ = new SavableSplitView(services_.defaults, central);
    splitView_->setObjectName(QStringLiteral("splitView"));
    splitView_->setOrientation(Qt::Horizontal);
    // Neither side can be dragged down to nothing, where it would be hard to find again.
    splitView_->setChildrenCollapsible(false);
    layout->addWidget(splitView_, 1);

    // The categories.
    listTable_ = new ColorTableView(splitView_);
    listTable_->setObjectName(QStringLiteral("listTable"));
    model_ = new CategoryTableModel(listTable_);
    // This has to come before the column settings, because the header has sections only for a
    // model's columns, and before the selectionModel() connection further down, because setModel
    // installs a new selection model.
    listTable_->setModel(model_);
    listTable_->setColorColumn(CategoryTableModel::CategoryColor);
    // The table does not own its delegates, so it is passed to each of them as the parent.
    listTable_->setItemDelegateForColumn(CategoryTableModel::CheckBox,
                                         new CheckCellDelegate(listTable_));
    listTable_->setItemDelegateForColumn(CategoryTableModel::CategoryColor,
                                         new MyColorCell(listTable_));
    listTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    listTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listTable_->setAlternatingRowColors(true);
    // Tab leaves the table instead of walking through its cells, so the keyboard can reach the
    // chart.
    listTable_->setTabKeyNavigation(false);
    listTable_->verticalHeader()->hide();
    listTable_->setAccessibleName(texts::ChartWindow::tr("Categories"));
    QHeaderView* columns = listTable_->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setStretchLastSection(false);
    // The names take the width the other columns leave. Those are set to 28 + 56 + 96 + 64 = 244
    // pixels, so at the table's minimum width of 300 at most 56 remain for the names.
    columns->setSectionResizeMode(CategoryTableModel::Category, QHeaderView::Stretch);
    listTable_->setColumnWidth(CategoryTableModel::CheckBox, 28);
    listTable_->setColumnWidth(CategoryTableModel::CategoryColor, 56);
    listTable_->setColumnWidth(CategoryTableModel::Amount, 96);
    listTable_->setColumnWidth(CategoryTableModel::Ratio, 64);
    listTable_->setMinimumWidth(300);
    splitView_->addWidget(listTable_);

    // The chart, in a scroll view, with what it leaves out under it.
    auto* chartSide = new QWidget(splitView_);
    auto* chartColumn = new QVBoxLayout(chartSide);
    chartColumn->setContentsMargins(0, 0, 0, 0);
    chartColumn->setSpacing(4);
    graphScrollView_ = new QScrollArea(chartSide);
    graphScrollView_->setObjectName(QStringLiteral("graphScrollView"));
    // The chart sets its own size from the room it is told it has. A resizable widget would be
    // stretched to the viewport instead, and the scroll bars would not serve a chart larger than
    // that.
    graphScrollView_->setWidgetResizable(false);
    graphScrollView_->setBackgroundRole(QPalette::Base);
    // The focus belongs to the chart inside, which handles the arrow keys and Return itself.
    graphScrollView_->setFocusPolicy(Qt::NoFocus);
    // The viewport is watched rather than the scroll area, since its size is the room left for a
    // chart once the scroll bars are taken off.
    graphScrollView_->viewport()->installEventFilter(this);
    chartColumn->addWidget(graphScrollView_, 1);
    noteLabel_ = new QLabel(chartSide);
    noteLabel_->setObjectName(QStringLiteral("noteLabel"));
    noteLabel_->setWordWrap(true);
    // A hidden label takes no room in the column, so the chart has the full height until there is
    // a note.
    noteLabel_->hide();
    chartColumn->addWidget(noteLabel_);
    splitView_->addWidget(chartSide);
    // With factors 0 and 1 a wider window gives its extra width to the chart, while the table
    // keeps its own.
    splitView_->setStretchFactor(0, 0);
    splitView_->setStretchFactor(1, 1);
    splitView_->setSizes({380, 560});

    // The three charts; the one not shown waits in a hidden holder.
    spareViews_ = new QWidget(central);
    // Children of a hidden widget stay hidden, and the holder owns them meanwhile.
    // QScrollArea::setWidget deletes the widget it replaces, so a chart must be taken out of the
    // scroll view before another is put in.
    spareViews_->hide();
    myCircleGraphView_ = new CircleGraphView(spareViews_);
    myCircleGraphView_->setAccessibleName(texts::ChartWindow::tr("Pie chart of the month"));
    // A setting that is absent and one that is not an integer both arrive at barCountFromStored as
    // an empty optional, so the choice of the bar count is left to that function.
    const PlistValue* storedBars = settingValue(services_.defaults, Setting::BarChartNumberOfChart);
    const std::optional<std::int64_t> bars = storedBars ? storedBars->asInteger() : std::nullopt;
    myBarGraphView_ = new BarGraphView(chart::barCountFromStored(bars), spareViews_);
    myBarGraphView_->setAccessibleName(texts::ChartWindow::tr("Bar chart of the last months"));
    myLineGraphView_ = new LineGraphView(spareViews_);
    myLineGraphView_->setAccessibleName(texts::ChartWindow::tr("Line chart of the year"));

    // Connections.
    connect(monthStepper_, &DateStepper::stepped, this, [this](int steps) { stepMonth(steps); });
    // This signal comes with Return and again when the focus leaves, even if the text is
    // unchanged, so changeDataList must be cheap for the month already shown.
    connect(yearTF_, &QLineEdit::editingFinished, this, [this] { changeDataList(); });
    connect(monthTF_, &QLineEdit::editingFinished, this, [this] { changeDataList(); });
    // The activated signal comes from the user's choice and not from setCurrentIndex, so code can
    // set the pop-up without calling changeGraph again.
    connect(graphPpButton_, &QComboBox::activated, this, [this](int index) { changeGraph(index); });
    connect(model_, &CategoryTableModel::checkToggled, this,
            [this](int row, bool allRows) { toggleCheck(row, allRows); });
    connect(listTable_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { handleTableClick(); });
    // A reset clears the selection without a selectionChanged signal, so the handler has to be
    // called from here as well.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        // A new model's selection model stays; the rows are new.
        handleTableClick();
    });
    connect(listTable_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // Two quick clicks on a check box or a colour are meant for that cell and must not open a
        // list window.
        if (index.column() != CategoryTableModel::CheckBox &&
            index.column() != CategoryTableModel::CategoryColor) {
            handleTableDoubleClick();
        }
    });
    // The row is used as the category's number, here and in toggleCheck. Sorting or filtering the
    // table would need a mapping between the two.
    connect(listTable_, &ColorTableView::colorRequested, this,
            [this](int row) { changeColorOfCategory(row); });
    // Key events go to the table itself and not to its viewport, so this is where a filter can see
    // them.
    listTable_->installEventFilter(this);

    // Each call places the second widget right after the first, so the pairs must be given in the
    // order of the chain.
    QWidget::setTabOrder(yearTF_, monthTF_);
    QWidget::setTabOrder(monthTF_, graphPpButton_);
    QWidget::setTabOrder(graphPpButton_, listTable_);
    return buildWindowMenu(window);
}

// Must run after the controls are built. Actions are handed to the window once, near the end, so
// one added to the menu later would not be among the window's own.
QMenu* GraphWinController::buildWindowMenu(ManagedWindow& window) {
    auto* menu = new QMenu(texts::ChartWindow::tr("&Chart"), &window);
    // An action group is exclusive by default, so checking one chart unchecks the other two.
    chartActions_ = new QActionGroup(menu);
    const QString titles[] = {texts::ChartWindow::tr("&Pie Chart"),
                              texts::ChartWindow::tr("&Bar Chart"),
                              texts::ChartWindow::tr("&Line Chart")};
    for (int i = 0; i < 3; ++i) {
        QAction* action = menu->addAction(titles[i]);
        action->setCheckable(true);
        // The key codes of the digits are consecutive, so i = 0, 1, 2 gives Ctrl+Alt+1, 2 and 3.
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | (Qt::Key_1 + i)));
        chartActions_->addAction(action);
        // Setting the check mark from code does not emit triggered, so the menu can follow the
        // chart without a loop.
        connect(action, &QAction::triggered, this, [this, i] { changeGraph(i); });
    }
    menu->addSeparator();
    addBarAction_ = menu->addAction(texts::ChartWindow::tr("&More Bars"));
    addBarAction_->setObjectName(QStringLiteral("addBarAction"));
    // On many keyboards plus is the shifted equals key; the first shortcut spares the user Shift.
    addBarAction_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
    connect(addBarAction_, &QAction::triggered, this, [this] { addBar(); });
    deleteBarAction_ = menu->addAction(texts::ChartWindow::tr("&Fewer Bars"));
    deleteBarAction_->setObjectName(QStringLiteral("deleteBarAction"));
    deleteBarAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    connect(deleteBarAction_, &QAction::triggered, this, [this] { deleteBar(); });
    menu->addSeparator();
    QAction* checkAll = menu->addAction(texts::ChartWindow::tr("Check &All Categories"));
    checkAll->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    connect(checkAll, &QAction::triggered, this, [this] { setAllChecks(true); });
    QAction* clear = menu->addAction(texts::ChartWindow::tr("&Uncheck All Categories"));
    clear->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
    connect(clear, &QAction::triggered, this, [this] { setAllChecks(false); });
    QAction* colour = menu->addAction(texts::ChartWindow::tr("Change &Colour..."));
    colour->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(colour, &QAction::triggered, this, [this] { listTable_->changeColor(); });
    QAction* open = menu->addAction(texts::ChartWindow::tr("&Open in the List"));
    open->setToolTip(texts::ChartWindow::tr("The records of the selected category"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    connect(open, &QAction::triggered, this, [this] { handleTableDoubleClick(); });
    menu->addSeparator();
    QAction* previous = menu->addAction(texts::ChartWindow::tr("P&revious Month"));
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    // Positive steps go back in time, as with the stepper's upper arrow: 1 from January leads to
    // December of the year before.
    connect(previous, &QAction::triggered, this, [this] { stepMonth(1); });
    QAction* next = menu->addAction(texts::ChartWindow::tr("&Next Month"));
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    connect(next, &QAction::triggered, this, [this] { stepMonth(-1); });
    // The window's commands work wherever its focus is, also with the menu bar hidden.
    window.addActions(menu->actions());
    // The export action is not part of this menu, so it is added by itself. It must exist before
    // this method runs.
    window.addAction(exportAction_);
    return menu;
}

}  // namespace ledgora::ui
