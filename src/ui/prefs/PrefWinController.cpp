/*
 * Builds and runs the preferences window: two editable name lists, the general settings and a page
 * of recurring records. Stored values are read into the widgets and list models by
 * readListFromDefault() and readGeneralFromDefault(), and list edits stay in the models until
 * handleOK() converts the book and stores the settings. Cancelling or closing the window reads the
 * stored values again, which drops the edits. Choosing a data folder or a password does not wait
 * for OK. The widget pointers are set while the window is built, so code that may run earlier
 * checks isLoaded() or asks for window() first.
 */
#include "ui/prefs/PrefWinController.h"

#include "app/KController.h"
#include "store/Config.h"
#include "store/DataFolder.h"
#include "ui/password/SetPassPanelController.h"
#include "ui/prefs/NameListModel.h"
#include "ui/prefs/RecurringFiling.h"
#include "ui/prefs/RecurringPage.h"
#include "ui/support/AlertPresenter.h"
#include "ui/support/ManagedWindow.h"
#include "ui/support/Texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace ledgora::ui {

namespace {

using texts::PreferencesWindow;

// The position in this array is the tag of the check box in windowCBMatrix_, so the order must
// match the titles in buildGeneralTab(): tag 2 is the chart window.
constexpr Setting kOpenWindowSettings[] = {Setting::OpenInputWindow, Setting::OpenListWindow,
                                           Setting::OpenGraphWindow, Setting::OpenBalanceWindow};
// These limits bound both the spin box and a stored day read back from the defaults, so a stored
// 40 shows as 31.
constexpr int kFirstClosingDay = 1;
constexpr int kLastClosingDay = 31;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// The build and closing hooks capture this controller and are held by its own member skeleton_.
// The didLoad hook needs the widgets that build creates, since it fills them with the stored
// values.
PrefWinController::PrefWinController(WindowServices services)
    : skeleton_(std::move(services),
                WindowParts{.frameName = QStringLiteral("PreferenceWindow"),
                            .size = QSize(640, 480),
                            .build = [this](ManagedWindow& window) { return buildWindow(window); },
                            .didLoad = [this] { windowDidLoad(); },
                            .shouldClose = {},
                            .willClose = [this] { windowWillClose(); },
                            .commands = {}}) {
    // Edits of another folder's lists mean nothing in the new one: a switch of the data folder
    // made elsewhere (a month file of another folder opened) starts the lists afresh.
    controller().addBookOpenedHandler([this](const std::string&) { readListFromDefault(); });
}

PrefWinController::~PrefWinController() = default;

QMainWindow& PrefWinController::window() {
    return skeleton_.window();
}

bool PrefWinController::isVisible() const {
    return skeleton_.isVisible();
}

void PrefWinController::showWindow() {
    skeleton_.show();
}

// May be called before the window is built: the flag is then just remembered, and buildWindow()
// uses it to show or hide the welcome text. The flag also makes windowWillClose() open the input
// window.
void PrefWinController::setFirstSetting(bool firstSetting) {
    firstSetting_ = firstSetting;
    if (!skeleton_.isLoaded()) {
        return;
    }
    welcomeLabel_->setVisible(firstSetting_);
    if (firstSetting_ && isVisible()) {
        // The windows of the start open after this one: come forward once they have.
        QTimer::singleShot(0, &window(), [this] {
            // Asked again because the user may have closed the window before the timer ran. With
            // the window as the timer's context, the call is dropped if the window is destroyed
            // first.
            if (isVisible()) {
                window().raise();
                window().activateWindow();
            }
        });
    }
}

// --- The window ------------------------------------------------------------------------------

QMenu* PrefWinController::buildWindow(ManagedWindow& window) {
    // The frame is kept as "PreferenceWindow"; the window is known as "PrefWindow".
    window.setObjectName(QStringLiteral("PrefWindow"));
    window.setWindowTitle(PreferencesWindow::tr("Ledgora - Preferences"));
    // The widgets made from here on have parents, so Qt deletes them along with the window. The
    // member pointers refer to them without owning them.
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);

    welcomeLabel_ = new QLabel(
        PreferencesWindow::tr("Welcome to Ledgora. Your account book starts with these "
                              "categories and payment methods: rename, add or remove them here, "
                              "now or later from Edit ▸ Preferences."),
        central);
    welcomeLabel_->setObjectName(QStringLiteral("welcomeLabel"));
    welcomeLabel_->setWordWrap(true);
    welcomeLabel_->setVisible(firstSetting_);
    layout->addWidget(welcomeLabel_);

    tableTab_ = new QTabWidget(central);
    tableTab_->setObjectName(QStringLiteral("tableTab"));
    // buildListTab() also sets the table and model members for its kind, so both lists must be
    // built before anything calls table() or model().
    QWidget* categories = buildListTab(ListKind::Categories, tableTab_);
    categories->setObjectName(QStringLiteral("Category"));
    tableTab_->addTab(categories, PreferencesWindow::tr("&Categories"));
    QWidget* payways = buildListTab(ListKind::Payways, tableTab_);
    payways->setObjectName(QStringLiteral("Payway"));
    tableTab_->addTab(payways, PreferencesWindow::tr("&Payment Methods"));
    QWidget* general = buildGeneralTab(tableTab_);
    general->setObjectName(QStringLiteral("General"));
    tableTab_->addTab(general, PreferencesWindow::tr("&General"));
    // Recurring records (RecurringPage.cpp): stored as they are edited, not on OK.
    auto* recurring =
        new RecurringPage(controller(), skeleton_.services().defaults, skeleton_.services().alerts,
                          RecurringFiling::current(), tableTab_);
    recurring->setObjectName(QStringLiteral("Recurring"));
    tableTab_->addTab(recurring, PreferencesWindow::tr("&Recurring"));
    layout->addWidget(tableTab_, 1);

    // Must exist by the time the lists are first read, because readListFromDefault() hides it. It
    // starts hidden so that it takes no room until there is something to say.
    messageLabel_ = new QLabel(central);
    messageLabel_->setObjectName(QStringLiteral("messageLabel"));
    messageLabel_->setWordWrap(true);
    messageLabel_->setVisible(false);
    layout->addWidget(messageLabel_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, central);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // The result of handleOK() is not needed here: when it refuses, it has already told the user
    // why and left the window open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { handleOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { handleCancel(); });
    layout->addWidget(buttons);
    window.setCentralWidget(central);
    return nullptr;
}

QWidget* PrefWinController::buildListTab(ListKind kind, QWidget* parent) {
    const bool categories = kind == ListKind::Categories;
    auto* tab = new QWidget(parent);
    auto* row = new QHBoxLayout(tab);

    // The controller is the parent because a table view does not take ownership of the model it
    // shows. The drag type differs between the two lists, which keeps a category from being
    // dropped among the payment methods.
    auto* model = new NameListModel(
        categories ? QStringLiteral("LGRCategoryDataRows") : QStringLiteral("LGRPaywayDataRows"),
        categories, this);
    model->setRefusedName([this, kind](EditedList::NameProblem problem) {
        nameRefused(kind, static_cast<int>(problem));
    });
    // The model reset that goes with a drop clears the selection; this selects the dragged rows
    // again in their new places.
    model->setRowsMoved(
        [this, kind](const std::vector<std::size_t>& rows) { selectRows(kind, rows); });

    auto* view = new QTableView(tab);
    view->setObjectName(categories ? QStringLiteral("categoryTable")
                                   : QStringLiteral("paywayTable"));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    view->setDragEnabled(true);
    view->setAcceptDrops(true);
    view->setDropIndicatorShown(true);
    // Drops insert between rows instead of overwriting cells, in line with the model, which
    // refuses a drop onto a row.
    view->setDragDropOverwriteMode(false);
    // This mode also lets in drags that began in another widget, so it is the model's check of the
    // drag type that turns foreign rows away.
    view->setDragDropMode(QAbstractItemView::DragDrop);
    view->setDefaultDropAction(Qt::MoveAction);
    view->verticalHeader()->setVisible(false);
    view->horizontalHeader()->setSectionResizeMode(NameListModel::NameColumn, QHeaderView::Stretch);
    view->setAccessibleName(categories ? PreferencesWindow::tr("Categories")
                                       : PreferencesWindow::tr("Payment methods"));
    row->addWidget(view, 1);

    auto* side = new QVBoxLayout;
    // Object names are the verb followed by the list, such as "addCategory" and "addPayway", so
    // the same button can be told apart in the two tabs.
    const auto button = [&](const QString& title, const char* name) {
        auto* b = new QPushButton(title, tab);
        b->setObjectName(QString::fromLatin1(name) +
                         (categories ? QStringLiteral("Category") : QStringLiteral("Payway")));
        side->addWidget(b);
        return b;
    };
    QPushButton* add = button(PreferencesWindow::tr("&Add"), "add");
    add->setToolTip(PreferencesWindow::tr("Adds an entry (Insert)"));
    QPushButton* rename = button(PreferencesWindow::tr("&Rename"), "rename");
    rename->setToolTip(PreferencesWindow::tr("Renames the selected entry (F2)"));
    QPushButton* remove = button(PreferencesWindow::tr("&Delete…"), "delete");
    remove->setToolTip(
        PreferencesWindow::tr("Deletes the selected entry, its records moving to "
                              "another one (Delete)"));
    QPushButton* up = button(PreferencesWindow::tr("Move &Up"), "up");
    up->setToolTip(PreferencesWindow::tr("Moves the selected entries up (Alt+Up)"));
    QPushButton* down = button(PreferencesWindow::tr("Move Do&wn"), "down");
    down->setToolTip(PreferencesWindow::tr("Moves the selected entries down (Alt+Down)"));
    if (categories) {
        QPushButton* colour = button(PreferencesWindow::tr("C&olour…"), "colour");
        connect(colour, &QPushButton::clicked, this, [this] {
            const std::vector<std::size_t> rows = selectedRows(ListKind::Categories);
            if (rows.empty()) {
                return;
            }
            // With several rows selected, the first one is recoloured. Its number is remembered
            // until the panel ends, and changeColor() checks it against the list again.
            const int selected = static_cast<int>(rows.front());
            auto* panel = new QColorDialog(&window());
            panel->setObjectName(QStringLiteral("colorPanel"));
            panel->setAttribute(Qt::WA_DeleteOnClose);
            panel->setWindowModality(Qt::WindowModal);
            // Indexing the values by row relies on there being a colour for every category, which
            // readListFromDefault() ensures by padding the colour list.
            panel->setCurrentColor(NameListModel::colorOf(
                categoryModel_->list().values()[static_cast<std::size_t>(selected)]));
            // The signal comes only when a colour is accepted, so cancelling the panel changes
            // nothing. open() returns at once, which is why the work is done in this handler and
            // not after the call.
            connect(panel, &QColorDialog::colorSelected, this,
                    [this, selected](const QColor& color) { changeColor(selected, color); });
            panel->open();
        });
    }
    side->addStretch(1);
    row->addLayout(side);

    connect(add, &QPushButton::clicked, this, [this, kind] { addItem(kind); });
    connect(remove, &QPushButton::clicked, this, [this, kind] { deleteItems(kind); });
    connect(rename, &QPushButton::clicked, this, [this, kind, view] {
        const std::vector<std::size_t> rows = selectedRows(kind);
        if (!rows.empty()) {
            // Opens the cell editor on the first selected row; the new name then passes through
            // the model's setData() and its checks.
            view->edit(view->model()->index(static_cast<int>(rows.front()), 0));
        }
    });
    connect(up, &QPushButton::clicked, this, [this, kind] { moveSelection(kind, -1); });
    connect(down, &QPushButton::clicked, this, [this, kind] { moveSelection(kind, +1); });
    // Insert, Delete and Alt+Up/Down work on the table itself (F2 renames, as in any table).
    view->installEventFilter(this);

    // The other methods reach the widgets through these members, and eventFilter() uses the table
    // pointers to tell which list a key belongs to.
    if (categories) {
        categoryTable_ = view;
        categoryModel_ = model;
    } else {
        paywayTable_ = view;
        paywayModel_ = model;
    }
    return tab;
}

QWidget* PrefWinController::buildGeneralTab(QWidget* parent) {
    auto* tab = new QWidget(parent);
    auto* form = new QFormLayout(tab);

    auto* folderRow = new QHBoxLayout;
    dataPathTF_ = new QLineEdit(tab);
    dataPathTF_->setObjectName(QStringLiteral("dataPathTF"));
    // The path changes only by way of the folder panel, which switches the book at the same time.
    // Typing here would show a folder that is not in use.
    dataPathTF_->setReadOnly(true);
    auto* choose = new QPushButton(PreferencesWindow::tr("Ch&oose…"), tab);
    choose->setObjectName(QStringLiteral("selectFolderButton"));
    connect(choose, &QPushButton::clicked, this, [this] { selectFolder(); });
    folderRow->addWidget(dataPathTF_, 1);
    folderRow->addWidget(choose);
    auto* folderLabel = new QLabel(PreferencesWindow::tr("Data &folder:"), tab);
    // The label's shortcut goes to the button, since the field beside it cannot be edited.
    folderLabel->setBuddy(choose);
    form->addRow(folderLabel, folderRow);

    auto* windows = new QVBoxLayout;
    windowCBMatrix_ = new QButtonGroup(tab);
    // The group is there to find a box by its tag, not to make the boxes exclude one another:
    // several windows may open at start.
    windowCBMatrix_->setExclusive(false);
    const QString titles[] = {PreferencesWindow::tr("&Input"), PreferencesWindow::tr("&List"),
                              PreferencesWindow::tr("C&hart"), PreferencesWindow::tr("&Balance")};
    for (int tag = 0; tag < 4; ++tag) {
        auto* box = new QCheckBox(titles[tag], tab);
        box->setObjectName(QStringLiteral("openWindow%1").arg(tag));
        // As laid out: the input window opens at start.
        box->setChecked(tag == 0);
        windowCBMatrix_->addButton(box, tag);
        windows->addWidget(box);
    }
    form->addRow(new QLabel(PreferencesWindow::tr("Open at start:"), tab), windows);

    auto* closing = new QHBoxLayout;
    setLastDateCB_ = new QCheckBox(PreferencesWindow::tr("&Months end on day"), tab);
    setLastDateCB_->setObjectName(QStringLiteral("setLastDateCB"));
    lastDateTF_ = new QSpinBox(tab);
    lastDateTF_->setObjectName(QStringLiteral("lastDateTF"));
    lastDateTF_->setRange(kFirstClosingDay, kLastClosingDay);
    lastDateTF_->setValue(25);
    lastDateTF_->setAccessibleName(PreferencesWindow::tr("Closing day"));
    // The signal comes only when the tick changes, so readGeneralFromDefault() also calls
    // changeLastDate() directly.
    connect(setLastDateCB_, &QCheckBox::toggled, this, [this] { changeLastDate(); });
    closing->addWidget(setLastDateCB_);
    closing->addWidget(lastDateTF_);
    closing->addStretch(1);
    form->addRow(new QLabel(PreferencesWindow::tr("Closing day:"), tab), closing);

    returnInputPp_ = new QComboBox(tab);
    returnInputPp_->setObjectName(QStringLiteral("returnInputPp"));
    // Each entry carries the value that is stored, so reading and storing go by that value and do
    // not depend on the order or wording of the entries.
    returnInputPp_->addItem(PreferencesWindow::tr("Save"), int{ReturnSaves});
    returnInputPp_->addItem(PreferencesWindow::tr("Save and Show List"),
                            int{ReturnSavesAndShowsList});
    returnInputPp_->addItem(PreferencesWindow::tr("Nothing"), int{ReturnDoesNothing});
    auto* returnLabel = new QLabel(PreferencesWindow::tr("&Return in the input window:"), tab);
    returnLabel->setBuddy(returnInputPp_);
    form->addRow(returnLabel, returnInputPp_);

    auto* password = new QVBoxLayout;
    auto* setPass = new QPushButton(PreferencesWindow::tr("&Set Password…"), tab);
    setPass->setObjectName(QStringLiteral("setPasswordButton"));
    connect(setPass, &QPushButton::clicked, this, [this] { setPassword(); });
    auto* note = new QLabel(PreferencesWindow::tr("The password is asked for when Ledgora starts. "
                                                  "It guards the app, not the files: anyone who "
                                                  "can open the data folder can read them."),
                            tab);
    note->setWordWrap(true);
    password->addWidget(setPass, 0, Qt::AlignLeft);
    password->addWidget(note);
    form->addRow(new QLabel(PreferencesWindow::tr("Password:"), tab), password);
    return tab;
}

void PrefWinController::windowDidLoad() {
    readListFromDefault();
    readGeneralFromDefault();
}

void PrefWinController::windowWillClose() {
    // Closed by its close button, the window drops what was not confirmed, as Cancel does.
    if (!closingHandled_) {
        readListFromDefault();
        readGeneralFromDefault();
    }
    // Lowered again for the next time: left set, a later close by the close button would keep
    // unconfirmed edits in the widgets.
    closingHandled_ = false;
    messageLabel_->setVisible(false);
    if (firstSetting_) {
        // Put off until the event loop runs again, so that the input window opens after this one
        // has finished closing.
        QTimer::singleShot(0, this, [this] { controller().showInputWindow(); });
    }
}

bool PrefWinController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress ||
        (watched != categoryTable_ && watched != paywayTable_)) {
        return QObject::eventFilter(watched, event);
    }
    const ListKind kind = watched == categoryTable_ ? ListKind::Categories : ListKind::Payways;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is ignored so that Insert, Delete and the arrows of the numeric keypad work
    // too. The other modifiers must match exactly: Shift+Delete is left to the table.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier && key->key() == Qt::Key_Insert) {
        addItem(kind);
    } else if (modifiers == Qt::NoModifier &&
               (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace)) {
        deleteItems(kind);
    } else if (modifiers == Qt::AltModifier && key->key() == Qt::Key_Up) {
        moveSelection(kind, -1);
    } else if (modifiers == Qt::AltModifier && key->key() == Qt::Key_Down) {
        moveSelection(kind, +1);
    } else {
        return QObject::eventFilter(watched, event);
    }
    // The key ends here. Passed on, Alt+Up could also move the table's current row after the
    // entries have been moved.
    return true;
}

// --- The lists -------------------------------------------------------------------------------

void PrefWinController::readListFromDefault() {
    // The handler for opened books can call this before the window is built. Nothing is lost by
    // returning, as windowDidLoad() reads the lists then.
    if (!skeleton_.isLoaded()) {
        return;
    }
    const KController& book = controller();
    // Remembered so that handleOK() can tell whether the lists on show still belong to the folder
    // in use.
    loadedFolder_ = book.dataFolder();
    const QString folder = qt(book.dataFolder());
    dataPathTF_->setText(folder);
    dataPathTF_->setToolTip(folder);

    // From the settings dictionary itself: at a first start the window opens before the
    // controller has read the lists.
    const SettingsDictionary settings = book.settingsDictionary();
    std::vector<std::string> categories = settings.stringListForKey(kCategoryListKey);
    const PlistValue colours = settings.preferenceDataListForKey(kColorListKey);
    std::vector<PlistValue> colorList =
        colours.asArray() ? *colours.asArray() : std::vector<PlistValue>{};
    // Makes the colours match the names one to one: five categories with three stored colours gain
    // two black ones, and with seven the last two are dropped.
    colorList.resize(categories.size(), NameListModel::archivedColor(Qt::black));
    // The income category, last, is kept as it is and not edited here.
    incomeName_ =
        categories.empty() ? PreferencesWindow::tr("Income").toStdString() : categories.back();
    // After the resize the colours are empty exactly when the categories are, so this grey is used
    // together with the fallback name above.
    incomeColor_ = colorList.empty() ? NameListModel::archivedColor(QColor::fromRgbF(0.5, 0.5, 0.5))
                                     : colorList.back();
    // With Food, Rent and Income stored, Income is set aside and the table shows Food and Rent;
    // handleOK() puts Income back at the end.
    if (!categories.empty()) {
        categories.pop_back();
        colorList.pop_back();
    }
    // A new EditedList replaces the old one together with its record of renames, moves and
    // deletions, so unconfirmed edits are gone after this.
    categoryModel_->setList(EditedList(categories, colorList));
    // Set again on every reading, since another folder's income category may have another name.
    categoryModel_->setReservedName(incomeName_);
    paywayModel_->setList(EditedList(settings.stringListForKey(kPaywayListKey)));
    messageLabel_->setVisible(false);
}

// Asks for the window first because the model pointers are set only when it is built; without that
// they could not be dereferenced here.
NameListModel& PrefWinController::model(ListKind kind) {
    window();
    return kind == ListKind::Categories ? *categoryModel_ : *paywayModel_;
}

QTableView& PrefWinController::table(ListKind kind) {
    window();
    return kind == ListKind::Categories ? *categoryTable_ : *paywayTable_;
}

// Answers the rows in ascending order. It uses the table pointers as they are, so the window must
// have been built.
std::vector<std::size_t> PrefWinController::selectedRows(ListKind kind) const {
    const QTableView* view = kind == ListKind::Categories ? categoryTable_ : paywayTable_;
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows()) {
        rows.push_back(static_cast<std::size_t>(index.row()));
    }
    // Qt's selectedRows() lists only rows selected in full. Where just one cell of a category row
    // is selected, the row of the current cell is taken instead.
    if (rows.empty() && view->currentIndex().isValid() &&
        view->selectionModel()->isSelected(view->currentIndex())) {
        rows.push_back(static_cast<std::size_t>(view->currentIndex().row()));
    }
    // Qt gives the rows in the order of its selection ranges. Callers take front() as the topmost
    // row and back() as the lowest, so the order matters.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Gathers the rows into one selection and applies it in a single step, replacing the old one; no
// rows means nothing stays selected.
void PrefWinController::selectRows(ListKind kind, const std::vector<std::size_t>& rows) {
    QTableView& view = table(kind);
    QItemSelection selection;
    for (const std::size_t row : rows) {
        const QModelIndex first = view.model()->index(static_cast<int>(row), 0);
        const QModelIndex last =
            view.model()->index(static_cast<int>(row), view.model()->columnCount() - 1);
        selection.select(first, last);
    }
    view.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.empty()) {
        // NoUpdate moves the keyboard focus cell to the first row without touching the selection
        // just made, which would otherwise shrink to that cell or row.
        view.selectionModel()->setCurrentIndex(
            view.model()->index(static_cast<int>(rows.front()), 0), QItemSelectionModel::NoUpdate);
    }
}

// An empty text hides the label, which is how a message is taken back after a successful deletion.
void PrefWinController::showMessage(const QString& text) {
    messageLabel_->setText(text);
    messageLabel_->setVisible(!text.isEmpty());
}

// The problem arrives as an int and is cast back here. Anything other than an empty name gets the
// second text, including a clash with the income category.
void PrefWinController::nameRefused(ListKind, int problem) {
    QApplication::beep();
    showMessage(static_cast<EditedList::NameProblem>(problem) == EditedList::NameProblem::Empty
                    ? PreferencesWindow::tr("A name cannot be empty.")
                    : PreferencesWindow::tr("That name is already in the list: each entry needs "
                                            "a name of its own."));
}

void PrefWinController::addItem(ListKind kind) {
    NameListModel& list = model(kind);
    std::string name = list.list().unusedName(PreferencesWindow::tr("Untitled").toStdString());
    if (kind == ListKind::Categories) {
        // unusedName() knows just the entries of the list, and the income category is not one of
        // them. If that category were called "Untitled", the new entry would become "Untitled+".
        while (name == incomeName_) {
            name += "+";
        }
    }
    const PlistValue colour =
        kind == ListKind::Categories ? NameListModel::archivedColor(Qt::black) : PlistValue();
    if (list.list().add(name, colour) != EditedList::NameProblem::None) {
        return;
    }
    // The views must hear of the new row before it is selected or edited, and the reset clears the
    // selection, so this comes before selectRows().
    list.listChanged();
    // The new entry is the last one: with six entries after the addition, it is row 5.
    const int row = static_cast<int>(list.list().size()) - 1;
    selectRows(kind, {static_cast<std::size_t>(row)});
    QTableView& view = table(kind);
    view.setFocus();
    // Opens the editor at once so that the provisional name can be typed over. If the user leaves
    // it, the entry stays under that name.
    view.edit(view.model()->index(row, 0));
}

void PrefWinController::deleteItems(ListKind kind) {
    const std::vector<std::size_t> rows = selectedRows(kind);
    if (rows.empty()) {
        return;
    }
    NameListModel& list = model(kind);
    // Works on the first selected row; further selected rows are left alone.
    const std::size_t row = rows.front();
    const QString name = qt(list.list().names()[row]);
    // One other entry has to remain, because the records of the deleted one need somewhere to go.
    if (list.list().size() < 2) {
        QApplication::beep();
        showMessage(kind == ListKind::Categories
                        ? PreferencesWindow::tr("“%1” is the only category and cannot be "
                                                "deleted: its records need a category to move to.")
                              .arg(name)
                        : PreferencesWindow::tr("“%1” is the only payment method and cannot be "
                                                "deleted: its records need one to move to.")
                              .arg(name));
        return;
    }
    auto* sheet = new QDialog(&window());
    sheet->setObjectName(QStringLiteral("convertWindow"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setMinimumWidth(360);
    sheet->setWindowTitle(PreferencesWindow::tr("Delete “%1”").arg(name));
    auto* layout = new QVBoxLayout(sheet);
    auto* message = new QLabel(
        PreferencesWindow::tr("Delete “%1”? Its records are moved to:").arg(name), sheet);
    message->setObjectName(QStringLiteral("convertMessageTF"));
    message->setWordWrap(true);
    auto* choice = new QComboBox(sheet);
    choice->setObjectName(QStringLiteral("convertMenuPp"));
    // The deleted entry is left out, so positions after it shift by one: deleting B from A, B, C
    // offers A and C, with C at position 1, which is also its row once B is gone.
    for (std::size_t i = 0; i < list.list().size(); ++i) {
        if (i != row) {
            choice->addItem(qt(list.list().names()[i]));
        }
    }
    message->setBuddy(choice);
    auto* buttons = new QDialogButtonBox(sheet);
    buttons->addButton(PreferencesWindow::tr("Delete"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("convertSheetOk"));
    buttons->addButton(QDialogButtonBox::Cancel)
        ->setObjectName(QStringLiteral("convertSheetCancel"));
    layout->addWidget(message);
    layout->addWidget(choice);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, sheet, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, sheet, &QDialog::reject);
    // The entry is found again when the sheet ends: the rows may not move meanwhile (the
    // sheet is modal), but the name tells which one was meant.
    const std::string deleted = list.list().names()[row];
    // Runs while the sheet still exists, so `choice` can be read. Rejecting the sheet does not
    // come here and leaves the list untouched.
    connect(sheet, &QDialog::accepted, this, [this, kind, row, deleted, choice] {
        NameListModel& target = model(kind);
        if (row >= target.list().size() || target.list().names()[row] != deleted ||
            choice->currentIndex() < 0) {
            return;
        }
        // The position in the menu is passed on directly, so remove() gets a target counted
        // without the deleted entry.
        if (target.list().remove(row, static_cast<std::size_t>(choice->currentIndex()))) {
            target.listChanged();
            showMessage({});
            if (target.list().size() > 0) {
                // Selects the entry that has moved up into the gap, or the new last one: after
                // deleting row 4 of five, four entries are left and row 3 is selected.
                selectRows(kind, {std::min(row, target.list().size() - 1)});
            }
        }
    });
    sheet->open();
    choice->setFocus();
}

// Only the sign of `step` counts. Several selected rows travel together and end up as one block,
// even if there were gaps between them.
void PrefWinController::moveSelection(ListKind kind, int step) {
    const std::vector<std::size_t> rows = selectedRows(kind);
    if (rows.empty()) {
        return;
    }
    NameListModel& list = model(kind);
    // A selection that already touches the end it is moving towards stays put. For moves up this
    // also keeps the subtraction below from wrapping around at row 0.
    if (step < 0 && rows.front() == 0) {
        return;
    }
    if (step > 0 && rows.back() + 1 >= list.list().size()) {
        return;
    }
    // Up: before the row above the first; down: after the row below the last.
    const std::size_t drop = step < 0 ? rows.front() - 1 : rows.back() + 2;
    // Moving rows 2 and 3 of six up gives the gap before row 1; moving them down gives the gap
    // before row 5, just after row 4. The test above keeps the second case within the list, where
    // a gap equal to its size means the end.
    selectRows(kind, list.moveRows(rows, drop));
}

void PrefWinController::changeColor(int row, const QColor& color) {
    NameListModel& list = model(ListKind::Categories);
    // The row was noted when the colour panel opened, so it is held against the list as it is now.
    if (row < 0 || static_cast<std::size_t>(row) >= list.list().size() || !color.isValid()) {
        return;
    }
    list.list().setValue(static_cast<std::size_t>(row), NameListModel::archivedColor(color));
    // The reset redraws the cell but clears the selection, hence the selection of the same row
    // afterwards.
    list.listChanged();
    selectRows(ListKind::Categories, {static_cast<std::size_t>(row)});
}

// --- General settings ------------------------------------------------------------------------

void PrefWinController::readGeneralFromDefault() {
    if (!skeleton_.isLoaded()) {
        return;
    }
    const UserDefaults& defaults = skeleton_.services().defaults;
    for (int tag = 0; tag < 4; ++tag) {
        QAbstractButton* box = windowCBMatrix_->button(tag);
        // A choice never stored is shown as buildGeneralTab() sets it up: the input window ticked,
        // the other three not.
        box->setChecked(containsSetting(defaults, kOpenWindowSettings[tag])
                            ? boolSetting(defaults, kOpenWindowSettings[tag])
                            : tag == 0);
    }
    const int returnKey =
        containsSetting(defaults, Setting::ReturnInputDefault)
            ? static_cast<int>(integerSetting(defaults, Setting::ReturnInputDefault))
            : int{ReturnSaves};
    // 0 and 1 both mean the Save button.
    const int shown = returnInputPp_->findData(returnKey <= 1 ? int{ReturnSaves} : returnKey);
    // findData() answers -1 for a stored value that no entry carries; such a value is shown as
    // "Nothing".
    returnInputPp_->setCurrentIndex(shown >= 0 ? shown
                                               : returnInputPp_->findData(int{ReturnDoesNothing}));
    setLastDateCB_->setChecked(boolSetting(defaults, Setting::ChangeMonthLastDate));
    // A day never stored shows as laid out (25).
    lastDateTF_->setValue(containsSetting(defaults, Setting::MonthLastDate)
                              ? static_cast<int>(std::clamp<std::int64_t>(
                                    integerSetting(defaults, Setting::MonthLastDate),
                                    kFirstClosingDay, kLastClosingDay))
                              : 25);
    // Needed even though the tick was set above: if that did not change it, no signal came and the
    // day field could still be enabled wrongly.
    changeLastDate();
}

// The day keeps its value while the field is disabled, and handleOK() stores it in either case.
void PrefWinController::changeLastDate() {
    lastDateTF_->setEnabled(setLastDateCB_->isChecked());
}

void PrefWinController::selectFolder() {
    auto* panel = new QFileDialog(&window(), PreferencesWindow::tr("Choose the Data Folder"),
                                  dataPathTF_->text());
    panel->setObjectName(QStringLiteral("folderPanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowModality(Qt::WindowModal);
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly, true);
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    // The chosen folder takes effect as soon as the panel is accepted and is not undone by Cancel.
    connect(panel, &QFileDialog::fileSelected, this,
            [this](const QString& path) { changeDataFolder(path); });
    panel->open();
}

// Answers false only when the switch failed. An empty path or the folder already stored counts as
// done, without reading the lists again, so edits in progress survive choosing the same folder.
bool PrefWinController::changeDataFolder(const QString& path) {
    if (path.isEmpty() ||
        path.toStdString() == stringSetting(skeleton_.services().defaults, Setting::DataPath)) {
        return true;
    }
    const Errors errors = controller().switchDataFolder(path.toStdString());
    // The lists and the path field are read anew only after a successful switch, so on failure
    // they go on showing the old folder and the unconfirmed edits.
    if (!errors.empty()) {
        std::vector<std::string> lines;
        for (const Error& error : errors) {
            lines.push_back(error.describe());
        }
        showErrors(PreferencesWindow::tr("The data folder was not changed"), lines);
        return false;
    }
    // The lists of the new folder; edits not confirmed belong to the old one and are dropped.
    readListFromDefault();
    return true;
}

void PrefWinController::setPassword() {
    // Runs without a `done` callback, as nothing in this window depends on whether a password is
    // set.
    SetPassPanelController::run(window(), skeleton_.services().defaults,
                                skeleton_.services().alerts);
}

// Puts the lines into one alert, one below the other, so that several failures do not bring up
// several sheets.
void PrefWinController::showErrors(const QString& title, const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) {
        text.append(qt(line));
    }
    Alert alert;
    alert.icon = QMessageBox::Warning;
    alert.title = title;
    alert.message = text.join(QLatin1Char('\n'));
    alert.defaultButton = PreferencesWindow::tr("OK");
    skeleton_.services().alerts.beginSheet(&window(), alert, {});
}

// --- OK and Cancel ---------------------------------------------------------------------------

bool PrefWinController::handleOK() {
    // A name still being typed counts.
    for (QTableView* view : {categoryTable_, paywayTable_}) {
        for (QLineEdit* editor : view->viewport()->findChildren<QLineEdit*>()) {
            // A closed editor is deleted later by Qt and may still be found here, so hidden ones
            // are skipped.
            if (editor->isVisible()) {
                // Committing has to come before closing: closing the editor alone would throw away
                // the typed text. The commit goes through the model's setData(), so the name is
                // checked as usual.
                emit view->itemDelegate()->commitData(editor);
                emit view->itemDelegate()->closeEditor(editor);
            }
        }
    }
    if (loadedFolder_ != controller().dataFolder()) {
        // Never the edits of one folder's lists applied to another's records.
        readListFromDefault();
        // Shown after the lists are read, because reading them hides the message label.
        showMessage(
            PreferencesWindow::tr("The data folder has changed: the lists shown are "
                                  "those of the new folder."));
        return false;
    }
    ListConversion conversion;
    const EditedList& categories = categoryModel_->list();
    const EditedList& payways = paywayModel_->list();
    conversion.categoryList = categories.names();
    // The income category goes back to the end, where readListFromDefault() took it from, and its
    // colour likewise below. Names and colours must stay in step, or colours would shift to other
    // categories.
    conversion.categoryList.push_back(incomeName_);
    conversion.colorList.assign(categories.values().begin(), categories.values().end());
    conversion.colorList.push_back(incomeColor_);
    conversion.paywayList = payways.names();
    conversion.categoryMap = categories.conversionMap(true);
    conversion.paywayMap = payways.conversionMap();

    // A long conversion shows how far it has come; it cannot be stopped half-way.
    std::unique_ptr<QProgressDialog> progress;
    const auto report = [&](std::size_t done, std::size_t total) {
        // The dialog is made at the first report, so a conversion that reports nothing creates
        // none.
        if (!progress) {
            progress = std::make_unique<QProgressDialog>(
                PreferencesWindow::tr("Renumbering the records of every month…"), QString(), 0, 100,
                &window());
            progress->setObjectName(QStringLiteral("conversionProgress"));
            progress->setWindowModality(Qt::WindowModal);
            progress->setCancelButton(nullptr);
            // Qt holds the dialog back for work expected to finish within this many milliseconds,
            // so short conversions do not make it flash up.
            progress->setMinimumDuration(400);
            // Without this and the next line the dialog would hide and reset itself on reaching
            // its maximum; it is to go when the conversion has returned.
            progress->setAutoClose(false);
            progress->setAutoReset(false);
        }
        progress->setMaximum(static_cast<int>(std::min<std::size_t>(total, 1'000'000)));
        progress->setValue(static_cast<int>(std::min(done, total)));
    };
    // The conversion is told not to announce itself; the notice of changed lists is posted further
    // down, when the general settings are in place as well.
    const Errors errors = controller().convertLists(conversion, report, KController::Announce::No);
    // Takes the dialog down first, so that it does not stand in front of an error sheet.
    progress.reset();
    if (!errors.empty()) {
        std::vector<std::string> lines;
        for (const Error& error : errors) {
            lines.push_back(error.describe());
        }
        showErrors(PreferencesWindow::tr("The lists were not changed"), lines);
        // Leaves before any general setting is touched. The window stays open with its edits, so
        // the user can try again.
        return false;
    }

    UserDefaults& defaults = skeleton_.services().defaults;
    for (int tag = 0; tag < 4; ++tag) {
        setSetting(defaults, kOpenWindowSettings[tag],
                   PlistValue(windowCBMatrix_->button(tag)->isChecked() ? 1 : 0));
    }
    setSetting(defaults, Setting::ReturnInputDefault,
               PlistValue(returnInputPp_->currentData().toInt()));
    // The old values are read before they are overwritten below, as the comparison needs them.
    // With the closing day on, going from 25 to 20 posts the notice; with it off and no day ever
    // stored, the 25 in the field does not.
    const bool dayStored = containsSetting(defaults, Setting::MonthLastDate);
    const bool storedOn = boolSetting(defaults, Setting::ChangeMonthLastDate);
    const std::int64_t storedDay = integerSetting(defaults, Setting::MonthLastDate);
    const bool on = setLastDateCB_->isChecked();
    const int day = lastDateTF_->value();
    setSetting(defaults, Setting::ChangeMonthLastDate, PlistValue(on ? 1 : 0));
    setSetting(defaults, Setting::MonthLastDate, PlistValue(day));
    NotificationCenter& notifications = controller().notificationCenter();
    // A day never stored (the field shows its usual 25) counts as changed only with the
    // closing day on.
    if (on != storedOn || (day != storedDay && (dayStored || on))) {
        notifications.post(NotificationName::LastDateHasChanged, nullptr);
    }
    if (Status written = defaults.synchronize(); !written) {
        showErrors(PreferencesWindow::tr("The settings could not be saved"),
                   {written.error().describe()});
    }
    // Posted after the lists and settings have been stored, so listeners that read them see the
    // new values.
    notifications.post(NotificationName::ListPreferenceHasUpdated, nullptr);
    // Must be set before close(), because windowWillClose() looks at it while the window is
    // closing.
    closingHandled_ = true;
    window().close();
    // Starts the models afresh from the converted lists. Otherwise they would keep their
    // conversion maps, and the next OK would apply the same renumbering to the records again.
    readListFromDefault();
    return true;
}

void PrefWinController::handleCancel() {
    // Done now so that the window shows the stored values when it is next opened, not the edits
    // given up.
    readListFromDefault();
    readGeneralFromDefault();
    closingHandled_ = true;
    window().close();
}

}  // namespace ledgora::ui
