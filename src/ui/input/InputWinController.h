#pragma once

#include "app/DescriptionHistory.h"
#include "app/WindowHost.h"
#include "model/CivilDate.h"
#include "ui/support/WindowSkeleton.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QComboBox;
class QIcon;
class QKeyEvent;
class QLabel;
class QLayout;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPushButton;
class QScrollArea;
class QWidget;

namespace ledgora {
class KController;
class UserDefaults;
}  // namespace ledgora

namespace ledgora::ui {

class AlertPresenter;
class DateComponentField;
class DateStepper;
class DescriptionComboModel;
class InputRow;
class LastPopUpButton;

// What the input window needs of the application around it.
struct InputWindowServices {
    WindowServices window;
    // Asks the application to terminate (it may ask the user first, or refuse).
    std::function<void()> terminate;
    std::function<void(const QIcon&)> setApplicationIcon;
};

// The input window: rows of new records under one date, a running sum of their expenses,
// a history of descriptions, and the commit that files the rows into their months.
class InputWinController final : public QObject, public InputWindow {
    Q_OBJECT
public:
    // What a commit does once the rows are filed.
    enum class AfterInput {
        CloseWindow,  // closes the window
        ShowList,     // closes the window and shows the list window
        Quit,         // closes the window and terminates the application
    };

    explicit InputWinController(InputWindowServices services);
    ~InputWinController() override;

    // The window, made on first use.
    QMainWindow& window();

    // --- InputWindow --------------------------------------------------------------------
    void showWindow() override;
    bool isVisible() const override;
    void setDate(int year, int month, int day) override { setYear(year, month, day); }
    bool canTerminateApp() override;
    void confirmInputDataBeforeTerminate() override;
    void listsConverted(const ConversionMap& categoryMap, const ConversionMap& paywayMap) override;

    // --- Rows, navigation and date ------------------------------------------------------
    // Gives every row the lists of names in use. What a row chose stays chosen: moved
    // through the maps of a conversion announced by listsConverted, else kept by its name
    // (the placeholder, or the first payment method, when the name is gone).
    void setPopupButtonTitle();
    void changeDefaultButton();
    // Appends a row after the row of `sender` (the last control of a row, normally the last).
    void makeNewInputView(LastPopUpButton& sender);
    void makeNewInputViewFromAction();
    // Removes every row after the third.
    void removeInputViews();
    void clearDataOfView(InputRow& row);
    // Evaluates the amounts and recomputes the running sum of categorised expenses.
    void calculateSum();
    // Sets the date and puts the focus into the day field.
    void setYear(int year, int month, int day);
    // Applies the date formed by the header fields.
    void checkDate();
    void setInputDate(const CivilDate& date);
    void incrementDate() { moveDate(1); }
    void decrementDate() { moveDate(-1); }
    // Moves the date of every untouched row by `days`.
    void moveDate(int days);

    // --- Description history ------------------------------------------------------------
    // Fills the row of `comboBox` from the history entry chosen in it.
    void selectDescription(QComboBox& comboBox);
    const DescriptionHistory& history() const { return history_; }

    // --- Commit and quit ----------------------------------------------------------------
    // The commit request: asks first when a row with input has no category.
    void inputData(QObject* sender);
    void inputDataAndShowList();
    void inputDataAndQuit();
    // The commit itself: files the rows that have a category, then does what was asked.
    void inputData();
    // Discards the rows, closes the window and shows the list window.
    void cancelInput();
    AfterInput afterInputWork() const { return afterInputWork_; }

    // --- Drafts ------------------------------------------------------------------------------
    // Keeps the rows that hold something, with the header date, as a draft in the defaults
    // (nobody can be asked: a signal or the session ends the app); false when no row holds
    // anything. With `close`, the window then closes without a question.
    bool keepDraft(bool close);
    // Puts a kept draft back into the window, shown, and says so; false when there is none.
    // The draft is removed from the defaults.
    bool restoreDraft();
    // Forgets a kept draft: the rows reached the book or were let go.
    void dropDraft();

    // --- For tests and the layout -------------------------------------------------------
    const QList<InputRow*>& rows() const { return rows_; }
    QWidget* inputView() const { return inputView_; }
    double sum() const { return sum_; }

private:
    KController& controller() const { return skeleton_.services().controller; }
    UserDefaults& defaults() const { return skeleton_.services().defaults; }
    void windowDidLoad();
    QMenu* buildWindow(ManagedWindow& window);
    QLayout* buildHeaderDate(QWidget* parent);
    void connectHeaderDate();
    QLayout* buildColumnHeadings(QWidget* parent);
    QWidget* buildRowArea(QWidget* parent);
    QLayout* buildFooter(QWidget* parent);
    void connectButtons();
    void orderTabs();
    QMenu* buildWindowMenu(ManagedWindow& window);
    InputRow& appendRow(const InputRow* after);
    void registerMyNotifications();
    void unselectedCautionSheetDidEnd(int returnCode);
    void confirmInputSheetDidEnd(int returnCode);
    // The frame asks before closing; false keeps the window open.
    bool windowShouldClose();
    void windowWillClose();
    void closeWindow();
    // Whether a window other than this one is on screen.
    bool otherWindowsVisible() const;
    // Back to three empty rows, the sum at 0 and the focus in the day field.
    void resetRows();
    // Return or Enter that no control took presses the button chosen for it.
    bool unhandledKey(const QKeyEvent& event);
    void returnKeyPressed();
    InputRow* rowOf(const QWidget& control) const;
    // "Row 2: …" for each marked date or amount of a row that holds something.
    QStringList rowProblems() const;
    void focusFirstProblem();

    std::function<void()> terminate_;
    // The maps of the conversion of the lists about to be announced.
    std::optional<std::pair<ConversionMap, ConversionMap>> pendingConversion_;
    std::function<void(const QIcon&)> setApplicationIcon_;
    DescriptionHistory history_;
    std::unique_ptr<DescriptionComboModel> descriptions_;

    DateStepper* dateStepper_ = nullptr;
    DateComponentField* yearTF_ = nullptr;
    DateComponentField* monthTF_ = nullptr;
    DateComponentField* dateTF_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    QWidget* inputView_ = nullptr;
    QLineEdit* sumTF_ = nullptr;
    // Tells what the last commit saved while the window stays open for more rows.
    QLabel* savedLabel_ = nullptr;
    QPushButton* OKButton_ = nullptr;
    QPushButton* inputButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPointer<QPushButton> returnButton_;
    QList<InputRow*> rows_;

    AfterInput afterInputWork_ = AfterInput::CloseWindow;
    double sum_ = 0;
    // A commit or a cancel closes the window without the questions of a user's close.
    bool closingOnPurpose_ = false;
    // Last, so that the window goes before the parts its controls use.
    WindowSkeleton skeleton_;
};

}  // namespace ledgora::ui
