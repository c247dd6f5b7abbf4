#pragma once

#include "app/BalanceRun.h"
#include "app/WindowHost.h"
#include "ui/support/WindowSkeleton.h"

#include <QList>
#include <QObject>

#include <optional>
#include <vector>

class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QScrollArea;
class QWidget;

namespace ledgora::ui {

class BalanceChart;

// The balance window: the expense, income and balance of twelve months counted back from the
// month it is given, one box per month in a column that scrolls from the top, under a small
// chart of the twelve balances. It keeps no figures of its own: every change of a record, of
// the lists of names or of the data folder fills the boxes again from the book.
class BalanceWinController final : public QObject, public BalanceWindow {
    Q_OBJECT
public:
    // The fields of a month box, told apart by their tag.
    enum FieldTag { ExpenseTag = 1, IncomeTag = 2, BalanceTag = 3 };

    explicit BalanceWinController(WindowServices services);
    ~BalanceWinController() override;

    // The window, made and loaded on first use.
    QMainWindow& window();
    bool isVisible() const;

    // --- BalanceWindow -------------------------------------------------------------------
    void showWindow() override;
    // Fills every box, counting back from (year, month); months outside 1..12 roll over
    // into the years around, so 13 starts at January of the next year and 0 at December of
    // the year before.
    void showDataOfYear(int year, int month) override;

    // The months shown, offset 0 first; empty until a month was given.
    const std::vector<BalanceMonth>& months() const { return months_; }
    // The box of a month offset (0..11); null before the window is made.
    QGroupBox* boxOfOffset(int offset) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* buildWindow(ManagedWindow& window);
    QGroupBox* makeMonthBox(int offset, QWidget* parent);
    void windowDidLoad();
    void registerMyNotifications();
    // Fills the boxes again from the month last given.
    void reloadData();
    void setData(const BalanceMonth& month, QGroupBox& box);
    // The window may grow to hold every box at once, and no wider than the widest box needs.
    void deriveMaximumSize();

    std::optional<YearMonth> shownFrom_;
    std::vector<BalanceMonth> months_;
    bool filling_ = false;
    bool fillAgain_ = false;

    BalanceChart* chart_ = nullptr;
    QScrollArea* scrollView_ = nullptr;
    QWidget* listView_ = nullptr;
    QList<QGroupBox*> boxes_;
    // Last, so that the window goes before the parts its controls use.
    WindowSkeleton skeleton_;
};

}  // namespace ledgora::ui
