#pragma once

#include "app/WindowHost.h"
#include "model/CivilDate.h"
#include "model/Field.h"
#include "model/NotificationCenter.h"
#include "model/PaymentData.h"
#include "store/Result.h"
#include "ui/support/WindowSkeleton.h"

#include <QObject>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLayout;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QUndoStack;

namespace ledgora {
class DataList;
class KController;
class MonthDataList;
class UserDefaults;
}  // namespace ledgora

namespace ledgora::ui {

class AlertPresenter;
class ColumnMenu;
class DateStepper;
class ExtractionPanel;
class ListTableModel;
class ListTableView;
class SavableSplitView;
class TotalsBox;

// The list window: one month's records (or a year's, or a household month's) in a table that
// the user corrects in place, the month's totals and those of the records the extraction panel
// lets through, and the note kept for the month.
class ListWinController final : public QObject, public ListWindow {
    Q_OBJECT
public:
    explicit ListWinController(WindowServices services);
    ~ListWinController() override;

    // The window, made and loaded on first use.
    QMainWindow& window();

    // --- ListWindow ----------------------------------------------------------------------
    void showWindow() override;
    bool isVisible() const override;
    void bringToFront() override { showWindow(); }
    int year() const override;
    int month() const override;
    void clearExtractKey() override;
    void showListOfYear(int year, int month) override;
    void showDataOfCategory(int category) override;
    void showDataOfPayway(int payway) override;
    void saveData() override { editSummary(); }

    // --- Month navigation ----------------------------------------------------------------
    // Shows the month the stepper now holds, folding 13, 0 and 99 into the next or last year.
    void moveMonth();
    // Shows the year and month of the two fields, unless they are already shown.
    void changeDataList();
    // Asks the controller for the list of the fields' month and shows it, filtered.
    void reloadDataList();
    // The totals of the list shown, then its rows.
    void reloadData();
    void readListPreference();

    const std::shared_ptr<DataList>& currentDataList() const { return currentDataList_; }
    void setCurrentDataList(std::shared_ptr<DataList> list);

    // --- Records ---------------------------------------------------------------------------
    void setListEditable(bool editable);
    bool listEditable() const;
    // The filtered record at a row; null outside the table.
    RecordPtr dataAtIndex(int row) const;
    RecordPtr dataForSelectedRow() const;
    // Stores what was typed into a cell of the record at `row`, by the column's rules.
    void controlTextDidEndEditing(int row, Field field, const QString& text);
    // A pop-up cell's choice for the selected record.
    void changeCategory(int tag);
    void changePayway(int tag);
    // A pop-up cell's choice for the record it belongs to.
    void changeIndexField(const RecordPtr& record, Field field, int tag);
    // Opens the input window on the month shown and the selected record's day.
    void makeNewData();
    // Deletes the selected records; Undo brings them back.
    void deleteData();
    // Sorts the rows by a column's key, the other way round on the next click.
    void sortWithKey(Field field);
    QUndoStack& undoStack() const { return *undoStack_; }

    // --- Summary -----------------------------------------------------------------------------
    void showSummary();
    // Keeps the text of the summary field as the note of the month shown.
    void editSummary();

    // --- Extraction panel --------------------------------------------------------------------
    // Filters the list shown with the panel's criteria and shows the result.
    void extractData();

    // --- Printing ---------------------------------------------------------------------------
    // Asks for a printer (or a PDF file) and prints the table.
    void printLedgora();
    // Prints the table on a printer (or into the PDF file) it is given, with the margins of
    // the printer's imageable area.
    Status printTable(QPrinter& printer);

    // --- Split view --------------------------------------------------------------------------
    // The least the pane before a divider can be made: the rows need room to be read.
    static double splitViewConstrainMinCoordinate(int dividerIndex);

    // The banner over the table while another device's changes to the month shown wait to
    // be merged: `waits` tells whether they do, its Review button calls `review` on the month.
    void setOtherDeviceChanges(std::function<bool(int, int)> waits,
                               std::function<void(int, int)> review);
    void refreshOtherDeviceChanges();
    QWidget* otherDeviceBanner() const { return syncBanner_; }

private:
    QMenu* buildWindow(ManagedWindow& window);
    QLayout* buildHeader(QWidget* parent);
    void buildTable();
    QWidget* buildSidePanel();
    void connectControls(ManagedWindow& window);
    QMenu* buildWindowMenu(ManagedWindow& window);
    void windowDidLoad();
    // The month the window opens on: today's, or the next after the closing day.
    CivilDate firstMonthShown() const;
    void registerMyNotifications();
    void dataListHasChanged(const DataList* changed);
    // Shows the lists again after a change held while a cell's edit was stored.
    void refreshAfterHeldChange();
    void windowWillClose();
    void reloadTable();
    void showTotals();
    void showBalanceOfLastMonth();
    // The month list that keeps the summary of the list shown; null for a year.
    std::shared_ptr<MonthDataList> summaryList() const;
    void tableHeaderClicked(int section);
    // Shows or hides a column of the table as the column menu says; a column shown again
    // comes in on the right.
    void showColumn(int column, bool shown);
    void saveTableLayout();
    // Widens the category and payway columns to their longest name, unless the user's own
    // layout is stored.
    void fitNameColumns();
    void restoreTableLayout();
    void updateCommands();
    void wholeYear();
    void stepMonth(int steps);

    WindowServices services_;
    std::shared_ptr<DataList> currentDataList_;
    std::unique_ptr<QUndoStack> undoStack_;
    bool reloading_ = false;
    bool reloadAgain_ = false;

    QLineEdit* yearTF_ = nullptr;
    QLineEdit* monthTF_ = nullptr;
    DateStepper* monthStepper_ = nullptr;
    QCheckBox* editCB_ = nullptr;
    ListTableView* listTable_ = nullptr;
    ListTableModel* model_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QLabel* problemLabel_ = nullptr;
    QWidget* syncBanner_ = nullptr;
    std::function<bool(int, int)> syncWaits_;
    std::function<void(int, int)> syncReview_;
    ExtractionPanel* extractionPanel_ = nullptr;
    TotalsBox* totalsBox_ = nullptr;
    ColumnMenu* columnMenu_ = nullptr;
    SavableSplitView* splitView_ = nullptr;
    QPlainTextEdit* summaryText_ = nullptr;
    // Last, so that the window goes before the parts its controls use.
    WindowSkeleton skeleton_;
};

}  // namespace ledgora::ui
