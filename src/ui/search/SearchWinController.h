#pragma once

#include "app/Search.h"
#include "ui/support/WindowSkeleton.h"

#include <QObject>

class QComboBox;
class QDateEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPushButton;
class QTableWidget;

namespace ledgora::ui {

// Edit ▸ Find in All Months…: words of the details (regardless of case), an amount range, a
// category, a payment method and a range of days, looked for in every month of the book;
// the records found as a sortable table with their year and month, and the totals of what
// was found. A double click (or Return) opens the list window at the record's month with the
// record selected. Answered from the cached months: only the first search reads the files.
class SearchWinController final : public QObject {
    Q_OBJECT
public:
    explicit SearchWinController(WindowServices services);
    ~SearchWinController() override;

    QMainWindow& window();
    bool isVisible() const;
    void show();

    // Runs the search with what the fields hold.
    void find();
    // Opens the list window on the record of a row of the table.
    void openRow(int row);
    const SearchResult& result() const { return result_; }

    // The parts a user works with, for tests and screenshots; null before the window is made.
    QLineEdit* wordsField() const { return words_; }
    QLineEdit* amountMinField() const { return amountMin_; }
    QLineEdit* amountMaxField() const { return amountMax_; }
    QComboBox* categoryBox() const { return category_; }
    QComboBox* paywayBox() const { return payway_; }
    QCheckBox* dateRangeBox() const { return useDates_; }
    QDateEdit* fromField() const { return from_; }
    QDateEdit* toField() const { return to_; }
    QTableWidget* table() const { return table_; }
    QLabel* totalsLabel() const { return totals_; }

private:
    QMenu* buildWindow(ManagedWindow& window);
    void fillLists();
    void showResult();

    SearchResult result_;
    QLineEdit* words_ = nullptr;
    QLineEdit* amountMin_ = nullptr;
    QLineEdit* amountMax_ = nullptr;
    QComboBox* category_ = nullptr;
    QComboBox* payway_ = nullptr;
    QCheckBox* useDates_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QPushButton* findButton_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* totals_ = nullptr;
    // Last, so that the window goes before the parts its controls use.
    WindowSkeleton skeleton_;
};

}  // namespace ledgora::ui
