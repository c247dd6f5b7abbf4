/*
 * Runs the window in which payments are typed row by row and files them with the book. Edits lead
 * to calculateSum(), which evaluates the amounts, marks bad fields and renews the total; saving
 * reads those marks, may ask about missing categories, then builds records, hands them over and
 * clears the rows that were stored. afterInputWork_ carries what follows a save: close, show the
 * list or quit. The rows also survive an end of the application as a draft in the defaults, and
 * their choices are kept when the category or payway lists change.
 */
#include "ui/input/InputWinController.h"

#include "app/KController.h"
#include "calc/AmountCheck.h"
#include "calc/NumberUtility.h"
#include "model/PaymentData.h"
#include "store/Config.h"
#include "store/PropertyList.h"
#include "store/UserDefaults.h"
#include "ui/input/DateStepper.h"
#include "ui/input/DescriptionComboModel.h"
#include "ui/input/InputRow.h"
#include "ui/input/KeyControls.h"
#include "ui/support/AlertPresenter.h"
#include "ui/support/AmountText.h"
#include "ui/support/AppIcons.h"
#include "ui/support/FieldMarks.h"
#include "ui/support/ListNames.h"
#include "ui/support/ManagedWindow.h"
#include "ui/support/TextEditing.h"
#include "ui/support/Texts.h"
#include "ui/support/Windows.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <set>

namespace ledgora::ui {

namespace {

// removeInputViews() trims the window back to this many rows.
constexpr int kInitialRows = 3;
// Room for three rows by the measure in appendRow(): the third needs 38 × 2 + 43 = 119.
constexpr int kMinimumInputViewHeight = 121;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// The callbacks capture `this`, so the controller must stay where it was constructed. Rows take
// their description list from descriptions_, so the window must not be built before the last line
// here has run.
InputWinController::InputWinController(InputWindowServices services)
    : terminate_(std::move(services.terminate)),
      setApplicationIcon_(std::move(services.setApplicationIcon)),
      skeleton_(std::move(services.window),
                WindowParts{.frameName = QStringLiteral("InputWindow"),
                            .size = QSize(760, 330),
                            .build = [this](ManagedWindow& window) { return buildWindow(window); },
                            .didLoad = [this] { windowDidLoad(); },
                            .shouldClose = [this] { return windowShouldClose(); },
                            .willClose = [this] { windowWillClose(); }}) {
    registerMyNotifications();
    history_.readRecentItemsFromDefault(defaults());
    history_.setMaxOfRecentDescriptions(5);
    history_.setMaxOfCommonDescriptions(8);
    descriptions_ = std::make_unique<DescriptionComboModel>(history_);
}

InputWinController::~InputWinController() = default;

void InputWinController::registerMyNotifications() {
    skeleton_.observe(NotificationName::ListPreferenceHasUpdated, [this](const Notification&) {
        // A conversion of the lists renumbers the stored history's categories too.
        history_.readRecentItemsFromDefault(defaults());
        setPopupButtonTitle();
    });
}

QMainWindow& InputWinController::window() {
    return skeleton_.window();
}

// The date goes to the header and the rows built so far, then the lists are filled and the Return
// button is chosen from the settings.
void InputWinController::windowDidLoad() {
    setInputDate(controller().today());
    setPopupButtonTitle();
    afterInputWork_ = AfterInput::CloseWindow;
}

// --- Showing and closing -------------------------------------------------------------------

void InputWinController::showWindow() {
    skeleton_.show();
    if (setApplicationIcon_) {
        setApplicationIcon_(duveOpenIcon());
    }
}

bool InputWinController::isVisible() const {
    return skeleton_.isVisible();
}

// Closes without the question about unsaved rows: the flag makes windowShouldClose() agree. It is
// lowered again right after, so a later close by the user is checked as usual.
void InputWinController::closeWindow() {
    closingOnPurpose_ = true;
    skeleton_.window().close();
    closingOnPurpose_ = false;
}

bool InputWinController::windowShouldClose() {
    if (closingOnPurpose_) {
        return true;
    }
    // Closing the last window ends the application: the unsaved rows get the quit question.
    if (!otherWindowsVisible() && !canTerminateApp()) {
        // The sheet is answered later, so this close is refused now. The answer handler closes the
        // window itself if the user decides to quit.
        confirmInputDataBeforeTerminate();
        return false;
    }
    return true;
}

bool InputWinController::otherWindowsVisible() const {
    // Only a window that shows the book counts: the preferences (at a first start, a welcome
    // notice) are closed after a moment, and with them the last window would go.
    const QList<QMainWindow*> windows = visibleWindows();
    return std::any_of(windows.begin(), windows.end(), [this](const QMainWindow* w) {
        // The input window itself is left out, so the answer is about what would remain on screen
        // without it.
        return w != skeleton_.loadedWindow() && w->objectName() != QLatin1String("PrefWindow");
    });
}

void InputWinController::windowWillClose() {
    if (setApplicationIcon_) {
        setApplicationIcon_(duveIcon());
    }
    // The controller and its window are used again after a close, so the note about saved rows and
    // the rows themselves are cleared for the next showing.
    savedLabel_->clear();
    resetRows();
}

void InputWinController::resetRows() {
    // The surplus rows go first, as this also sets the view to its least height; below, the view
    // is stretched to fill the scroll area when that is taller. The remaining rows keep their
    // month and day, so a caller that wants the header's date on them calls checkDate()
    // afterwards.
    removeInputViews();
    for (InputRow* row : rows_) {
        clearDataOfView(*row);
    }
    scrollArea_->verticalScrollBar()->setValue(0);
    inputView_->setMinimumHeight(
        std::max(scrollArea_->viewport()->height(), kMinimumInputViewHeight));
    // The cleared rows add up to nothing, so the total is set directly, without a pass through
    // calculateSum().
    sum_ = 0;
    showTotal(*sumTF_, amountText(0));
    dateTF_->setFocus();
}

// --- Rows ------------------------------------------------------------------------------------

InputRow& InputWinController::appendRow(const InputRow* after) {
    const int n = static_cast<int>(rows_.size());
    const int height = inputView_->minimumHeight();
    // Grows the view by one pitch when the new row would not fit. With three rows and a height of
    // 121, 38 × 3 + 43 = 157 is too much, so the height becomes 159.
    if (InputRow::kPitch * n + 43 > height) {
        inputView_->setMinimumHeight(height + InputRow::kPitch);
    }

    // Taken before the append, while rows_.back() is still the row above. The first row follows
    // the header's day field.
    QWidget* previous =
        rows_.isEmpty() ? static_cast<QWidget*>(dateTF_) : rows_.back()->paywayPopUp();
    auto* row = new InputRow(n + 1, descriptions_.get(), inputView_);
    rows_.append(row);
    inputView_->layout()->addWidget(row);
    // The first row has no other to copy from; setPopupButtonTitle() fills its lists.
    if (rows_.size() > 1) {
        row->setCategoryTitles(rows_.front()->categoryTitles());
        row->setPaywayTitles(rows_.front()->paywayTitles());
    }
    if (after) {
        // The text is copied after the date value, so what the other row shows is carried over as
        // typed, even where it makes no date.
        row->monthField()->setDateValue(after->monthField()->dateValue());
        row->monthField()->setText(after->monthField()->text());
        row->dayField()->setDateValue(after->dayField()->dateValue());
        row->dayField()->setText(after->dayField()->text());
    }
    row->joinTabOrderAfter(previous);

    for (QLineEdit* field :
         {static_cast<QLineEdit*>(row->monthField()), static_cast<QLineEdit*>(row->dayField()),
          static_cast<QLineEdit*>(row->amountField()), row->descriptionComboBox()->lineEdit()}) {
        onEndOfEditing(*field, [this] { calculateSum(); });
    }
    // activated is sent for a choice by the user, not for setCurrentIndex(). Code that changes a
    // category itself therefore has to call calculateSum(), as setPopupButtonTitle() and
    // selectDescription() do.
    connect(row->categoryPopUp(), &QComboBox::activated, this, [this] { calculateSum(); });
    QComboBox* details = row->descriptionComboBox();
    connect(details, &QComboBox::activated, this, [this, details] { selectDescription(*details); });
    // The model may have chosen its first entry for the new combo box; a new row starts empty.
    details->setCurrentIndex(-1);
    details->setEditText(QString());

    LastPopUpButton* payway = row->paywayPopUp();
    // Asked anew at every call, so a row that was the last one answers differently once another
    // row follows it.
    payway->setHasNextKeyView(
        [this](const LastPopUpButton& button) { return rows_.back()->paywayPopUp() != &button; });
    payway->setMakeNewRow([this](LastPopUpButton& button) { makeNewInputView(button); });
    return *row;
}

void InputWinController::makeNewInputView(LastPopUpButton& sender) {
    // The new row goes to the end whichever row asked for it, but takes its date from the row that
    // asked. A button that belongs to no row falls back on the last row's date.
    InputRow* senderRow = rowOf(sender);
    InputRow& row = appendRow(senderRow ? senderRow : rows_.back());
    // A child added to a parent that is already visible stays hidden until it is shown.
    row.show();
    row.monthField()->setFocus(Qt::TabFocusReason);
    row.monthField()->selectAll();
    scrollArea_->ensureWidgetVisible(&row, 0, InputRow::kPitch);
}

// The menu command acts as if the last row's payway button had asked. Before the window is loaded
// there is no row to follow, so nothing happens.
void InputWinController::makeNewInputViewFromAction() {
    if (!skeleton_.isLoaded() || rows_.isEmpty()) {
        return;
    }
    makeNewInputView(*rows_.back()->paywayPopUp());
}

void InputWinController::removeInputViews() {
    // Rows leave from the end, so the numbers of those that stay run on from 1 without a gap, and
    // with them their tags.
    while (rows_.size() > kInitialRows) {
        InputRow* row = rows_.takeLast();
        inputView_->layout()->removeWidget(row);
        row->hide();
        // The row may hold the control whose key press led here: delete it once that is over.
        row->setParent(nullptr);
        row->deleteLater();
    }
    inputView_->setMinimumHeight(kMinimumInputViewHeight);
}

void InputWinController::clearDataOfView(InputRow& row) {
    row.clear();
}

InputRow* InputWinController::rowOf(const QWidget& control) const {
    const auto found = std::find_if(rows_.begin(), rows_.end(), [&control](const InputRow* row) {
        return row->holds(control);
    });
    // Null when the control lies in none of the rows; callers have to expect that.
    return found == rows_.end() ? nullptr : *found;
}

void InputWinController::listsConverted(const ConversionMap& categoryMap,
                                        const ConversionMap& paywayMap) {
    // Kept until the next setPopupButtonTitle(), which uses the maps once. They must therefore
    // arrive before the notification that the lists have changed; without them the rows are
    // matched by name.
    pendingConversion_ = std::pair(categoryMap, paywayMap);
}

// Fills the lists of the rows anew and puts their choices back. Setting titles resets a choice to
// the first entry, so index and name are read beforehand. With a conversion pending the index goes
// through its map, because a name may have changed; otherwise the old name is looked up in the new
// list.
void InputWinController::setPopupButtonTitle() {
    QStringList categories{texts::InputWindow::tr("Category")};
    categories.append(categoryNames(controller()));
    const QStringList payways = paywayNames(controller());
    // Taking the maps out leaves nothing pending, so a later change of the lists is not converted
    // by old maps.
    const auto conversion = std::exchange(pendingConversion_, std::nullopt);
    // An index through a conversion's map: the ones it does not name stay where they are.
    const auto moved = [](const ConversionMap& map, int index) {
        const auto found = map.find(index);
        return found == map.end() ? index : found->second;
    };
    bool chosen = false;
    for (InputRow* row : rows_) {
        const int category = row->categoryPopUp()->currentIndex() - 1;  // -1: the placeholder
        const QString categoryName = row->categoryPopUp()->currentText();
        const int payway = row->paywayPopUp()->currentIndex();
        const QString paywayName = row->paywayPopUp()->currentText();
        row->setCategoryTitles(categories);
        row->setPaywayTitles(payways);
        if (category >= 0) {
            // The search starts at 1 to pass over the placeholder. In {Category, Food, Rent},
            // "Rent" is found at 2, giving category 1 and so entry 2 again. A name that is gone
            // gives -1 - 1 = -2, which fails the test below and leaves the row on the placeholder.
            const int now = conversion ? moved(conversion->first, category)
                                       : static_cast<int>(categories.indexOf(categoryName, 1)) - 1;
            if (now >= 0 && now + 1 < categories.size()) {
                row->categoryPopUp()->setCurrentIndex(now + 1);
            }
            chosen = true;
        }
        if (payway >= 0) {
            // Payways have no placeholder, so list place and index agree. A name that is gone
            // gives -1, and the row stays on the first payway.
            const int now = conversion ? moved(conversion->second, payway)
                                       : static_cast<int>(payways.indexOf(paywayName));
            if (now >= 0 && now < payways.size()) {
                row->paywayPopUp()->setCurrentIndex(now);
            }
        }
    }
    if (chosen) {
        // A row may have moved onto the income category, or off it.
        calculateSum();
    }
    changeDefaultButton();
}

void InputWinController::changeDefaultButton() {
    // Both buttons are reset first, so a changed setting does not leave two defaults.
    OKButton_->setDefault(false);
    inputButton_->setDefault(false);
    returnButton_ = nullptr;
    const std::int64_t choice = integerSetting(defaults(), Setting::ReturnInputDefault);
    // A setting of 1 or less picks the OK button and 2 the input button. Any other value leaves
    // returnButton_ null, and Return then presses nothing.
    if (choice <= 1) {
        returnButton_ = OKButton_;
    } else if (choice == 2) {
        returnButton_ = inputButton_;
    }
    if (returnButton_) {
        returnButton_->setDefault(true);
    }
}

bool InputWinController::unhandledKey(const QKeyEvent& event) {
    const bool isReturn = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // Enter on the number pad comes with the keypad modifier, which is masked out so that it
    // counts as a plain key. Return with Shift, Ctrl or another modifier is left to others.
    if (!isReturn || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    // The key counts as handled even if no button is there to be pressed.
    returnKeyPressed();
    return true;
}

void InputWinController::returnKeyPressed() {
    if (returnButton_ && returnButton_->isEnabled()) {
        returnButton_->click();
    }
}

// --- Running sum ---------------------------------------------------------------------------

void InputWinController::calculateSum() {
    // One pass does three things: it replaces accepted expressions by their value, renews the
    // marks on amount and date fields, and adds up the expenses. rowProblems() and
    // focusFirstProblem() read only the marks, so this must have run since the last edit before
    // they are asked.
    const Localizer& localizer = controller().localizer();
    const int year = yearTF_->intValue();
    double sum = 0;
    for (InputRow* row : rows_) {
        LastTextField* field = row->amountField();
        const AmountCheck amount = row->amountCheck(localizer);
        if (amount && !field->text().trimmed().isEmpty()) {
            // The value as the totals show it; it evaluates to the same amount again.
            const QString shown = evaluatedAmountText(*amount.value);
            // Setting the same text again would still move the cursor, so an unchanged field is
            // left alone.
            if (field->text() != shown) {
                field->setText(shown);
            }
        }
        // A refused amount keeps its text for the user to correct, and counts for nothing.
        markField(*field, amount ? QString() : amountProblemMessage(amount.reason));
        const QString dateProblem = row->dateProblem(year);
        // Month and day share one message, as either may be the one to correct.
        markField(*row->monthField(), dateProblem);
        markField(*row->dayField(), dateProblem);
        const QComboBox* category = row->categoryPopUp();
        const int index = category->currentIndex();
        // Entry 0 is the placeholder and the last entry is the income category; neither is part of
        // the sum. In a list of five entries, those at 1 to 3 count.
        if (amount && index != 0 && index < category->count() - 1) {
            // Narrowed to float first, as toRecord() does, so the total is made of the amounts
            // that the records will hold.
            sum += static_cast<double>(static_cast<float>(*amount.value));
        }
    }
    sum_ = sum;
    showTotal(*sumTF_, amountText(sum));
}

QStringList InputWinController::rowProblems() const {
    QStringList problems;
    for (const InputRow* row : rows_) {
        if (row->isUntouched()) {
            continue;
        }
        // The day field is not asked: it carries the same mark as the month, and the problem would
        // be listed twice.
        for (const QWidget* field : {static_cast<const QWidget*>(row->monthField()),
                                     static_cast<const QWidget*>(row->amountField())}) {
            if (isMarked(*field)) {
                problems.append(
                    texts::InputWindow::tr("Row %1: %2").arg(row->row()).arg(markOf(*field)));
            }
        }
    }
    return problems;
}

void InputWinController::focusFirstProblem() {
    for (InputRow* row : rows_) {
        // Untouched rows are passed over as in rowProblems(), so the focus lands in a row that the
        // message named.
        if (row->isUntouched()) {
            continue;
        }
        for (QLineEdit* field :
             {static_cast<QLineEdit*>(row->monthField()), static_cast<QLineEdit*>(row->dayField()),
              static_cast<QLineEdit*>(row->amountField())}) {
            if (isMarked(*field)) {
                field->setFocus(Qt::OtherFocusReason);
                field->selectAll();
                scrollArea_->ensureWidgetVisible(row, 0, InputRow::kPitch);
                return;
            }
        }
    }
}

// --- Date ------------------------------------------------------------------------------------

void InputWinController::setYear(int year, int month, int day) {
    // Asking for the window loads it if need be; the fields used below do not exist before that.
    window();
    setInputDate(normalizedDate(year, month, day));
    dateTF_->setFocus(Qt::OtherFocusReason);
}

void InputWinController::checkDate() {
    setInputDate(normalizedDate(yearTF_->intValue(), monthTF_->intValue(), dateTF_->intValue()));
}

void InputWinController::setInputDate(const CivilDate& date) {
    // Header, stepper and rows are set together. This overwrites the month and day of every row,
    // filled ones included, so code that restores typed dates has to do so afterwards.
    yearTF_->setDateValue(date);
    monthTF_->setDateValue(date);
    dateTF_->setDateValue(date);
    // The date as one number: 5 March 2024 becomes 20240000 + 300 + 5 = 20240305.
    dateStepper_->setValue(static_cast<qint64>(date.year) * 10000 + date.month * 100 + date.day);
    for (InputRow* row : rows_) {
        row->monthField()->setDateValue(date);
        row->dayField()->setDateValue(date);
    }
}

void InputWinController::moveDate(int days) {
    const int year = yearTF_->intValue();
    for (InputRow* row : rows_) {
        // A row that holds something keeps the date it was typed for.
        if (!row->isUntouched()) {
            continue;
        }
        // The addition is made in 64 bits, so a large step cannot overflow before the date is
        // normalized.
        const CivilDate moved =
            normalizedDate(year, row->monthField()->intValue(),
                           static_cast<std::int64_t>(row->dayField()->intValue()) + days);
        row->monthField()->setDateValue(moved);
        row->dayField()->setDateValue(moved);
    }
}

// --- Description history ---------------------------------------------------------------------

void InputWinController::selectDescription(QComboBox& comboBox) {
    const int index = comboBox.currentIndex();
    // Nothing chosen, or an emptied text, must not overwrite the row's category and amount.
    if (index < 0 || comboBox.currentText().isEmpty()) {
        return;
    }
    // The index is a place in the combo model, so history and model must list the descriptions in
    // the same order.
    const DescriptionEntryPtr entry = history_.dataDictionaryForItemAtIndex(index);
    InputRow* row = rowOf(comboBox);
    if (!entry || !row) {
        return;
    }
    QComboBox* category = row->categoryPopUp();
    const int item = entry->category + 1;
    // A stored category n is entry n + 1. One that the present list does not reach falls back to
    // the placeholder, so the user has to choose.
    category->setCurrentIndex(item >= 0 && item < category->count() ? item : 0);
    row->amountField()->setText(qt(plainNumberText(static_cast<double>(entry->amount))));
    // Setting index and text by code sends no activated or end of editing, so total and marks are
    // renewed here.
    calculateSum();
}

// --- Commit ----------------------------------------------------------------------------------

void InputWinController::inputData(QObject*) {
    // An expression still being typed is evaluated before anything is read.
    calculateSum();
    // Nothing is filed while a row that holds something has a date or an amount that cannot
    // be stored as typed: the marked fields keep what was typed for the user to correct.
    if (const QStringList problems = rowProblems(); !problems.isEmpty()) {
        Alert refusal;
        refusal.icon = QMessageBox::Warning;
        refusal.title = texts::InputWindow::tr("Some rows cannot be saved as they are");
        refusal.message = texts::InputWindow::tr(
                              "Correct the marked fields, then save again. Nothing was saved.") +
                          QStringLiteral("\n\n") + problems.join(QLatin1Char('\n'));
        refusal.defaultButton = texts::InputWindow::tr("OK");
        // A refused save also drops the wish to show the list or quit; the user asks for it again
        // after correcting the rows.
        afterInputWork_ = AfterInput::CloseWindow;
        // The focus moves once the sheet is answered, since the sheet would hold it until then.
        skeleton_.services().alerts.beginSheet(skeleton_.loadedWindow(), refusal,
                                               [this](int) { focusFirstProblem(); });
        return;
    }
    // An amount or a description makes a category necessary. A date does not, as empty rows have
    // one too.
    const bool needsCategory = std::any_of(rows_.begin(), rows_.end(), [](const InputRow* row) {
        const bool hasInput = !row->amountField()->text().isEmpty() ||
                              !row->descriptionComboBox()->currentText().isEmpty();
        return hasInput && row->categoryPopUp()->currentIndex() <= 0;
    });
    if (!needsCategory) {
        inputData();
        return;
    }
    Alert caution;
    caution.title = texts::InputWindow::tr("Some rows have no category");
    caution.message = texts::InputWindow::tr(
        "Rows without a category are not saved. Choose their categories, or save the other rows "
        "without them.");
    caution.defaultButton = texts::InputWindow::tr("Choose Categories");
    caution.alternateButton = texts::InputWindow::tr("Save Without Them");
    caution.icon = QMessageBox::Warning;
    // Nothing is filed until the answer comes. What is to follow the save stays in afterInputWork_
    // meanwhile, so "Save Without Them" still goes on to the list or to quitting.
    skeleton_.services().alerts.beginSheet(skeleton_.loadedWindow(), caution, [this](int code) {
        unselectedCautionSheetDidEnd(code);
    });
}

void InputWinController::unselectedCautionSheetDidEnd(int returnCode) {
    // With any other answer the rows stay as they are, for their categories to be chosen.
    if (returnCode == kAlertAlternateReturn) {
        inputData();
    }
}

void InputWinController::inputDataAndShowList() {
    // Set before the call, since the save may run to its end within it and looks there for what
    // comes next.
    afterInputWork_ = AfterInput::ShowList;
    inputData(nullptr);
}

void InputWinController::inputDataAndQuit() {
    afterInputWork_ = AfterInput::Quit;
    inputData(nullptr);
}

// Files the rows without further questions; the overload with a sender has done the checks.
// Records are built and handed over together, then each is looked up in its month to learn whether
// it was taken. Rows are cleared after that, so a refused record still has its typed text.
void InputWinController::inputData() {
    KController& controller = this->controller();
    const int year = yearTF_->intValue();
    // A failure is told once: what the book reports while filing joins the window's own notice.
    NoticeGathering oneNotice(skeleton_.services().alerts);
    // Pairs each record with its row, so a record that is refused can be traced back to the row to
    // keep.
    std::vector<std::pair<InputRow*, RecordPtr>> filed;
    for (InputRow* row : rows_) {
        const RecordPtr record = row->toRecord(year, controller.localizer());
        // A row on the placeholder is not filed. Being absent from `filed` it cannot be kept
        // either, so it is cleared below with the stored ones.
        if (record->category() != -1) {
            filed.emplace_back(row, record);
        }
        history_.addNewDescription(*record);
    }

    RecordArray records;
    for (const auto& [row, record] : filed) {
        records.push_back(record);
    }
    const Errors errors = controller.addData(records);

    // A record that its month refused (a month file that cannot be read) stays in its row,
    // so that nothing typed is lost; every other row is done with.
    std::set<const InputRow*> kept;
    for (const auto& [row, record] : filed) {
        // Looked up by the record's own year and month. The comparison is of pointers, so another
        // payment with the same contents does not pass for this one.
        const auto list = controller.monthListForYear(record->year(), record->month());
        const bool stored =
            list && std::find(list->dataListArray().begin(), list->dataListArray().end(), record) !=
                        list->dataListArray().end();
        if (!stored) {
            kept.insert(row);
        }
    }
    for (InputRow* row : rows_) {
        if (!kept.contains(row)) {
            clearDataOfView(*row);
        }
    }
    // The total now covers just the rows that were kept, and the marks are renewed with it.
    calculateSum();

    // The history enters the defaults first; synchronize() then writes them out. A failed write is
    // only logged, as the records themselves do not depend on it.
    history_.storeToDefaults(defaults());
    // On disk at once, with the other defaults, so that a crash after the commit keeps it.
    if (Status written = defaults().synchronize(); !written) {
        controller.consoleLog(written.error().describe() +
                              "; the description history is written with the next save");
    }
    descriptions_->reload();
    // Reloading the model can make a combo box choose an entry, so the cleared rows are emptied
    // once more. Kept rows are not touched, as their description is still needed.
    for (InputRow* row : rows_) {
        if (!kept.contains(row)) {
            row->descriptionComboBox()->setCurrentIndex(-1);
            row->descriptionComboBox()->setEditText(QString());
        }
    }

    if (!errors.empty()) {
        QStringList lines;
        for (const Error& error : errors) {
            lines.append(qt(error.describe()));
        }
        Alert problem;
        problem.icon = QMessageBox::Warning;
        // Errors with no row kept mean that the months took the records but writing them failed;
        // with rows kept, at least one record was not taken. The two need different advice.
        problem.title = kept.empty() ? texts::InputWindow::tr("The records could not be written")
                                     : texts::InputWindow::tr("Some records could not be stored");
        problem.message =
            (kept.empty()
                 ? texts::InputWindow::tr("They are kept and saved again when Ledgora quits.")
                 : texts::InputWindow::tr("Their rows stay in the window.")) +
            QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
        problem.defaultButton = texts::InputWindow::tr("OK");
        skeleton_.services().alerts.beginSheet(skeleton_.loadedWindow(), problem, {});
    }
    if (!kept.empty()) {
        // The pending work waits for a commit that stores everything.
        return;
    }

    if (afterInputWork_ == AfterInput::Quit) {
        // Reset before closing, so that the next showing of the window starts with the plain
        // choice.
        afterInputWork_ = AfterInput::CloseWindow;
        closeWindow();
        if (terminate_) {
            terminate_();
        }
        return;
    }
    if (afterInputWork_ == AfterInput::ShowList) {
        // Shown before the test for other windows below, so that the list counts as one and this
        // window can close.
        controller.showListWindow();
    }
    afterInputWork_ = AfterInput::CloseWindow;
    if (!otherWindowsVisible()) {
        // Closing the only window would end the application: it stays, ready for the next
        // rows on the same date, and says that the rows went in.
        resetRows();
        // The kept rows still have the dates typed into them; this puts the header's date back on
        // them.
        checkDate();
        savedLabel_->setText(texts::InputWindow::tr("%n record(s) saved", nullptr,
                                                    static_cast<int>(records.size())));
        return;
    }
    closeWindow();
}

void InputWinController::cancelInput() {
    // The list comes first: closing the only window would end the application.
    controller().showListWindow();
    closeWindow();
}

// --- Drafts --------------------------------------------------------------------------------

namespace {

constexpr const char* kDraftDate = "Date";
constexpr const char* kDraftRows = "Rows";

// Text goes into the draft as typed, even if it is no valid amount or date.
std::string draftText(const QString& text) {
    return text.toStdString();
}

QString draftString(const PlistValue& row, std::string_view key) {
    const PlistValue* value = row.find(key);
    const std::string* text = value ? value->asString() : nullptr;
    // A missing key or a value of another type gives an empty text, so a damaged draft restores as
    // far as it can be read.
    return text ? QString::fromStdString(*text) : QString();
}

int draftInteger(const PlistValue& row, std::string_view key) {
    const PlistValue* value = row.find(key);
    const std::optional<std::int64_t> number = value ? value->asInteger() : std::nullopt;
    // Values outside 0 to 999 are taken as 0, as are missing ones: 1000 and -1 both give 0. This
    // bounds the index before it is narrowed to int.
    return number && *number >= 0 && *number < 1000 ? static_cast<int>(*number) : 0;
}

// The entry a draft's row chose in `box`: by its name, since the lists may have changed
// between the end and this start (ledgora-cli converts them too); by its place in a draft
// without names. A name the list no longer holds is `gone`.
int draftChoice(const QComboBox& box, const PlistValue& row, std::string_view indexKey,
                std::string_view nameKey, int gone) {
    // A name decides whenever the draft has one, even if the index would fit, because the place
    // may belong to another entry by now.
    if (row.find(nameKey)) {
        const int found = box.findText(draftString(row, nameKey), Qt::MatchExactly);
        return found >= 0 ? found : gone;
    }
    const int index = draftInteger(row, indexKey);
    // The list may be shorter than when the draft was made; a place past its end becomes the first
    // entry.
    return index < box.count() ? index : 0;
}

}  // namespace

// Stores the rows that hold something and tells whether there were any. The optional close comes
// last, because closing empties the rows. If the window was never loaded, a draft already stored
// is left alone.
bool InputWinController::keepDraft(bool close) {
    if (!skeleton_.isLoaded()) {
        return false;
    }
    PlistArray rows;
    for (const InputRow* row : rows_) {
        if (row->isUntouched()) {
            continue;
        }
        PlistValue entry;
        entry.set("Month", draftText(row->monthField()->text()));
        entry.set("Day", draftText(row->dayField()->text()));
        // Index and name are both kept: draftChoice() goes by the name and needs the index when
        // there is none, or for a payway that is gone.
        entry.set("Category", row->categoryPopUp()->currentIndex());
        entry.set("CategoryName", draftText(row->categoryPopUp()->currentText()));
        entry.set("Details", draftText(row->descriptionComboBox()->currentText()));
        entry.set("Amount", draftText(row->amountField()->text()));
        entry.set("Payway", row->paywayPopUp()->currentIndex());
        entry.set("PaywayName", draftText(row->paywayPopUp()->currentText()));
        rows.push_back(std::move(entry));
    }
    if (rows.empty()) {
        // With nothing typed, an older draft must not come back at the next start.
        dropDraft();
        return false;
    }
    const CivilDate date = yearTF_->dateValue();
    PlistValue draft;
    draft.set(kDraftDate,
              PlistArray{PlistValue(date.year), PlistValue(date.month), PlistValue(date.day)});
    draft.set(kDraftRows, std::move(rows));
    setSetting(defaults(), Setting::InputDraft, std::move(draft));
    if (close) {
        closeWindow();
    }
    return true;
}

bool InputWinController::restoreDraft() {
    const PlistValue* stored = settingValue(defaults(), Setting::InputDraft);
    const PlistValue* rowsValue = stored ? stored->find(kDraftRows) : nullptr;
    const PlistArray* rows = rowsValue ? rowsValue->asArray() : nullptr;
    if (!rows || rows->empty()) {
        dropDraft();
        return false;
    }
    // `stored` and `rows` point into the defaults, and dropping the draft removes what they point
    // to. The copy is made first, and from here on just the copy is read. Dropping it now also
    // means that a draft is brought back once.
    const PlistValue draft = *stored;
    dropDraft();
    window();
    showWindow();
    if (const PlistValue* date = draft.find(kDraftDate);
        date && date->asArray() && date->asArray()->size() == 3) {
        const PlistArray& parts = *date->asArray();
        // This sets the date of the rows too, so it has to come before the typed months and days
        // are put back. Parts that are not numbers become this year, month 1 and day 1.
        setYear(static_cast<int>(parts[0].asInteger().value_or(controller().today().year)),
                static_cast<int>(parts[1].asInteger().value_or(1)),
                static_cast<int>(parts[2].asInteger().value_or(1)));
    }
    // Neither lookup can give null here: the same value passed the check at the top.
    const PlistArray& kept = *draft.find(kDraftRows)->asArray();
    // Untouched rows were not stored, so the restored ones close up: what was typed in rows 1 and
    // 3 comes back in rows 1 and 2.
    while (rows_.size() < static_cast<qsizetype>(kept.size())) {
        appendRow(rows_.back()).show();
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        InputRow& row = *rows_[static_cast<qsizetype>(i)];
        const PlistValue& entry = kept[i];
        row.monthField()->setText(draftString(entry, "Month"));
        row.dayField()->setText(draftString(entry, "Day"));
        // A category that is gone leaves the row to be chosen again (the placeholder); a
        // payment method that is gone keeps its place, as a row has one always.
        row.categoryPopUp()->setCurrentIndex(
            draftChoice(*row.categoryPopUp(), entry, "Category", "CategoryName", 0));
        row.descriptionComboBox()->setEditText(draftString(entry, "Details"));
        row.amountField()->setText(draftString(entry, "Amount"));
        const int payway = draftInteger(entry, "Payway");
        // If the name is gone, the stored place is used as long as it fits. Place 4 in a list of
        // three payways gives the first one.
        row.paywayPopUp()->setCurrentIndex(
            draftChoice(*row.paywayPopUp(), entry, "Payway", "PaywayName",
                        payway < row.paywayPopUp()->count() ? payway : 0));
    }
    // The fields were filled by code, so amounts, marks and total are worked out here, and refused
    // text is marked again.
    calculateSum();
    savedLabel_->setText(
        texts::InputWindow::tr("%n row(s) typed before Ledgora was ended are back.", nullptr,
                               static_cast<int>(kept.size())));
    return true;
}

void InputWinController::dropDraft() {
    removeSetting(defaults(), Setting::InputDraft);
}

// --- Quitting --------------------------------------------------------------------------------

bool InputWinController::canTerminateApp() {
    // A window that was never loaded has no rows, so there is nothing to lose.
    if (!skeleton_.isLoaded()) {
        return true;
    }
    // Expressions are evaluated first, so the fields are up to date if the question has to be
    // asked. A description without an amount does not hold up quitting.
    calculateSum();
    // Any amount is typed work, an income or a row still without its category as much as a
    // counted expense.
    return std::none_of(rows_.begin(), rows_.end(),
                        [](const InputRow* row) { return !row->amountField()->text().isEmpty(); });
}

void InputWinController::confirmInputDataBeforeTerminate() {
    Alert question;
    question.title = texts::InputWindow::tr("Save the new records before quitting?");
    question.message = texts::InputWindow::tr(
        "The input window holds amounts that are not saved yet. Quitting without saving loses "
        "them.");
    question.defaultButton = texts::InputWindow::tr("Save and Quit");
    question.alternateButton = texts::InputWindow::tr("Quit Without Saving");
    question.otherButton = texts::InputWindow::tr("Cancel");
    skeleton_.services().alerts.beginSheet(skeleton_.loadedWindow(), question,
                                           [this](int code) { confirmInputSheetDidEnd(code); });
}

// Saving goes through the usual checks, so a bad field or a missing category can still stop the
// quit. Any answer but these two leaves window and rows as they are.
void InputWinController::confirmInputSheetDidEnd(int returnCode) {
    if (returnCode == kAlertDefaultReturn) {
        inputDataAndQuit();
    } else if (returnCode == kAlertAlternateReturn) {
        // Closing first empties the rows, so canTerminateApp() finds no amounts if it is asked
        // while the application ends.
        closeWindow();
        if (terminate_) {
            terminate_();
        }
    }
}

}  // namespace ledgora::ui
