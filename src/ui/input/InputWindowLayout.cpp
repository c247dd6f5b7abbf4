// The layout of the input window ("InputWindow"): the header date, the rows in a scrolling
// area, the running sum and the commit buttons, and the window's own menu.
#include "ui/input/InputWinController.h"

#include "ui/input/DateStepper.h"
#include "ui/input/InputRow.h"
#include "ui/input/KeyControls.h"
#include "ui/support/ManagedWindow.h"
#include "ui/support/TextEditing.h"
#include "ui/support/Texts.h"

#include "app/KController.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ledgora::ui {

namespace {

// Makes a bold label that is always centred vertically; callers choose only the horizontal
// alignment, left by default. The widget belongs to `parent`.
QLabel* headingLabel(const QString& text, QWidget* parent,
                     Qt::Alignment alignment = Qt::AlignLeft) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    // Works on a copy of the label's font, so family and size stay as inherited and only the
    // weight changes.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

// Fills the window from top to bottom and returns its menu, which the window owns. Each connect
// step follows the build step that creates its controls, because the field and button pointers are
// null until then. The build functions return layouts without a parent; addLayout hands them to
// the central layout, while the controls are children of `central`.
QMenu* InputWinController::buildWindow(ManagedWindow& window) {
    window.setWindowTitle(texts::InputWindow::tr("Ledgora - New Records"));
    // The handler captures the controller, so the window must not outlive it; declaring skeleton_
    // last in the class keeps that order.
    window.setUnhandledKey([this](const QKeyEvent& event) { return unhandledKey(event); });
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);
    layout->addLayout(buildHeaderDate(central));
    connectHeaderDate();
    layout->addLayout(buildColumnHeadings(central));
    // The stretch of 1 gives the row area the spare height, since the header, headings and footer
    // are added without one.
    layout->addWidget(buildRowArea(central), 1);
    layout->addLayout(buildFooter(central));
    connectButtons();
    // Three is also the number of rows that removeInputViews() and resetRows() go back to, so the
    // counts must change together.
    for (int i = 0; i < 3; ++i) {
        appendRow(nullptr);
    }
    orderTabs();
    return buildWindowMenu(window);
}

// Creates the fields that connectHeaderDate() and orderTabs() use later, so it has to run before
// both.
QLayout* InputWinController::buildHeaderDate(QWidget* parent) {
    // Header: the one date that every row starts with.
    auto* header = new QHBoxLayout;
    header->setSpacing(4);
    auto* dateLabel = new QLabel(texts::InputWindow::tr("&Date:"), parent);
    yearTF_ = new DateComponentField(DateComponentField::Component::Year, parent);
    yearTF_->setObjectName(QStringLiteral("yearTF"));
    yearTF_->setFixedWidth(64);
    monthTF_ = new DateComponentField(DateComponentField::Component::Month, parent);
    monthTF_->setObjectName(QStringLiteral("monthTF"));
    monthTF_->setFixedWidth(40);
    dateTF_ = new DateComponentField(DateComponentField::Component::Day, parent);
    dateTF_->setObjectName(QStringLiteral("dateTF"));
    dateTF_->setFixedWidth(40);
    dateStepper_ = new DateStepper(parent);
    dateStepper_->setObjectName(QStringLiteral("dateStepper"));
    dateStepper_->setToolTip(texts::InputWindow::tr("Move the empty rows by one day"));
    dateStepper_->setAccessibleName(texts::InputWindow::tr("Day of the empty rows"));
    // The ampersand in the label makes Alt+D a shortcut, and the buddy sends it to the year field,
    // the first of the three.
    dateLabel->setBuddy(yearTF_);
    // Hidden labels name the month and day fields for people who do not see the layout.
    auto* monthName = new QLabel(texts::InputWindow::tr("Month of the date"), parent);
    monthName->setBuddy(monthTF_);
    monthName->hide();
    auto* dayName = new QLabel(texts::InputWindow::tr("Day of the date"), parent);
    dayName->setBuddy(dateTF_);
    dayName->hide();
    yearTF_->setToolTip(texts::InputWindow::tr("Year"));
    monthTF_->setToolTip(texts::InputWindow::tr("Month"));
    dateTF_->setToolTip(texts::InputWindow::tr("Day"));
    header->addWidget(dateLabel);
    header->addSpacing(4);
    header->addWidget(yearTF_);
    header->addWidget(new QLabel(QStringLiteral("/"), parent));
    header->addWidget(monthTF_);
    header->addWidget(new QLabel(QStringLiteral("/"), parent));
    header->addWidget(dateTF_);
    header->addWidget(dateStepper_);
    header->addStretch(1);
    return header;
}

// Finishing an edit in one of the three fields applies the date they form together, then evaluates
// the amounts and the sum again.
void InputWinController::connectHeaderDate() {
    for (DateComponentField* field : {yearTF_, monthTF_, dateTF_}) {
        onEndOfEditing(*field, [this] {
            checkDate();
            calculateSum();
        });
    }
    connect(dateStepper_, &DateStepper::stepped, this, [this](int steps) {
        // `steps` is signed: positive moves the untouched rows forward, negative moves them back.
        // The move comes first, so that the value set below is taken from the header as it stands
        // afterwards.
        moveDate(steps);
        // Packs the date into one decimal number, with two digits each for month and day: 15 March
        // 2024 gives 20240000 + 300 + 15 = 20240315. The year field's dateValue() supplies all
        // three parts, and the cast makes the year's multiplication 64-bit, so a large year does
        // not overflow int.
        dateStepper_->setValue(static_cast<qint64>(yearTF_->dateValue().year) * 10000 +
                               yearTF_->dateValue().month * 100 + yearTF_->dateValue().day);
    });
}

// The headings sit in their own layout, apart from the rows, so nothing but these widths, margins
// and gaps lines them up; a change to the column sizes in a row has to be repeated here. The side
// margins of 2 match those of the row layout in buildRowArea().
QLayout* InputWinController::buildColumnHeadings(QWidget* parent) {
    // Column headings over the rows.
    auto* headings = new QHBoxLayout;
    headings->setContentsMargins(2, 0, 2, 0);
    headings->setSpacing(6);
    auto* dateHeading = headingLabel(texts::InputWindow::tr("Date"), parent, Qt::AlignHCenter);
    // The sum is 92: two parts of 36 and one of 8, with a gap of 6 on either side of the 8.
    dateHeading->setFixedWidth(36 + 6 + 8 + 6 + 36);
    headings->addWidget(dateHeading);
    headings->addSpacing(6);
    auto* categoryHeading = headingLabel(texts::InputWindow::tr("Category"), parent);
    categoryHeading->setFixedWidth(140);
    headings->addWidget(categoryHeading);
    // The one heading with a stretch, so it takes the width left over by the fixed columns.
    headings->addWidget(headingLabel(texts::InputWindow::tr("Details"), parent), 1);
    auto* amountHeading = headingLabel(texts::InputWindow::tr("Amount"), parent, Qt::AlignRight);
    amountHeading->setFixedWidth(110);
    headings->addWidget(amountHeading);
    auto* paywayHeading = headingLabel(texts::InputWindow::tr("Payway"), parent);
    paywayHeading->setFixedWidth(120);
    headings->addWidget(paywayHeading);
    return headings;
}

QWidget* InputWinController::buildRowArea(QWidget* parent) {
    // The rows, stacked from the top at a pitch of 38 points.
    scrollArea_ = new QScrollArea(parent);
    scrollArea_->setObjectName(QStringLiteral("inputScrollView"));
    // The view follows the width of the scroll area, so rows widen with the window and no
    // horizontal bar is needed. In height it can still grow past the visible part and scroll.
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because setWidget() below takes ownership of it.
    inputView_ = new QWidget;
    inputView_->setObjectName(QStringLiteral("inputView"));
    auto* rowsLayout = new QVBoxLayout(inputView_);
    rowsLayout->setContentsMargins(2, 5, 2, 5);
    // The gap is the pitch less the row height, so the tops of neighbouring rows lie one pitch
    // apart.
    rowsLayout->setSpacing(InputRow::kPitch - InputRow::kHeight);
    // Keeps the rows together at the top when the view is taller than they are, instead of
    // spreading them over the height.
    rowsLayout->setAlignment(Qt::AlignTop);
    inputView_->setMinimumHeight(121);
    // Comes after the layout is installed: QScrollArea does not show a widget whose layout is
    // added only after this call.
    scrollArea_->setWidget(inputView_);
    return scrollArea_;
}

QLayout* InputWinController::buildFooter(QWidget* parent) {
    // Sum and buttons.
    auto* footer = new QHBoxLayout;
    auto* sumLabel = new QLabel(texts::InputWindow::tr("Expense total:"), parent);
    sumTF_ = new QLineEdit(QStringLiteral("0"), parent);
    sumTF_->setObjectName(QStringLiteral("sumTF"));
    sumTF_->setReadOnly(true);
    // Tab skips the sum, yet a click still focuses it, so the total can be selected and copied.
    sumTF_->setFocusPolicy(Qt::ClickFocus);
    sumTF_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The sum widens for a long total rather than hiding its first digits or its sign.
    sumTF_->setMinimumWidth(120);
    sumTF_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    sumLabel->setBuddy(sumTF_);
    cancelButton_ = new KeyButton(texts::InputWindow::tr("Cancel"), parent);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    inputButton_ = new KeyButton(texts::InputWindow::tr("Save and Show &List"), parent);
    inputButton_->setObjectName(QStringLiteral("inputButton"));
    OKButton_ = new KeyButton(texts::InputWindow::tr("&Save"), parent);
    OKButton_->setObjectName(QStringLiteral("OKButton"));
    for (QPushButton* button : {cancelButton_, inputButton_, OKButton_}) {
        // Return on a focused button presses that button.
        button->setAutoDefault(true);
    }
    // Starts empty; it stands before the stretch, so its text appears beside the sum while the
    // buttons stay on the right.
    savedLabel_ = new QLabel(parent);
    savedLabel_->setObjectName(QStringLiteral("savedLabel"));
    footer->addWidget(sumLabel);
    footer->addWidget(sumTF_);
    footer->addSpacing(12);
    footer->addWidget(savedLabel_);
    footer->addStretch(1);
    footer->addWidget(cancelButton_);
    footer->addWidget(inputButton_);
    footer->addWidget(OKButton_);
    return footer;
}

void InputWinController::connectButtons() {
    // Calls the overload with a sender, which may ask about rows without a category. The one
    // without arguments files the rows at once.
    connect(OKButton_, &QPushButton::clicked, this, [this] { inputData(OKButton_); });
    connect(inputButton_, &QPushButton::clicked, this, [this] { inputDataAndShowList(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { cancelInput(); });
}

void InputWinController::orderTabs() {
    // Tab runs from the header through the rows; the buttons follow Shift+Tab from the header
    // (and Return, and their mnemonics).
    QWidget::setTabOrder(OKButton_, yearTF_);
    QWidget::setTabOrder(yearTF_, monthTF_);
    QWidget::setTabOrder(monthTF_, dateTF_);
    // setTabOrder() puts its second widget right after its first, so the chain reads Cancel, Save
    // and Show List, Save, year, month, day. The focus chain is a ring, which is why Shift+Tab
    // from the year reaches Save.
    QWidget::setTabOrder(cancelButton_, inputButton_);
    QWidget::setTabOrder(inputButton_, OKButton_);
}

QMenu* InputWinController::buildWindowMenu(ManagedWindow& window) {
    auto* menu = new QMenu(texts::InputWindow::tr("&Input"), &window);
    QAction* save = menu->addAction(texts::InputWindow::tr("Save Rows"));
    save->setShortcut(QKeySequence::Save);
    // There is no button behind this action, so inputData() must accept a null sender. The
    // explicit nullptr also selects the overload that asks first.
    connect(save, &QAction::triggered, this, [this] { inputData(nullptr); });
    QAction* saveAndList = menu->addAction(texts::InputWindow::tr("Save Rows and Show List"));
    saveAndList->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(saveAndList, &QAction::triggered, this, [this] { inputDataAndShowList(); });
    menu->addSeparator();
    QAction* newRow = menu->addAction(texts::InputWindow::tr("Add Row"));
    newRow->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    connect(newRow, &QAction::triggered, this, [this] { makeNewInputViewFromAction(); });
    QAction* nextDay = menu->addAction(texts::InputWindow::tr("Empty Rows to Next Day"));
    // Up goes to the later day and Down to the earlier one. Qt maps Qt::CTRL to the Command key on
    // macOS.
    nextDay->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    connect(nextDay, &QAction::triggered, this, [this] { incrementDate(); });
    QAction* previousDay = menu->addAction(texts::InputWindow::tr("Empty Rows to Previous Day"));
    previousDay->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    connect(previousDay, &QAction::triggered, this, [this] { decrementDate(); });
    menu->addSeparator();
    QAction* discard = menu->addAction(texts::InputWindow::tr("Discard Rows"));
    connect(discard, &QAction::triggered, this, [this] { cancelInput(); });
    return menu;
}

}  // namespace ledgora::ui
