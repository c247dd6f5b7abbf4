#pragma once

#include <QGroupBox>

#include <optional>

class QLineEdit;

namespace ledgora::ui {

// The sums a totals box shows: those of the whole list and those of the records the filter
// lets through.
struct Totals {
    double expense = 0.0;
    double income = 0.0;
    double extractedExpense = 0.0;
    double extractedIncome = 0.0;
    // Records whose amount is no number (only an old file holds one), counted as 0.
    int unreadableAmounts = 0;
};

// The totals of the list window: expense, income and balance of the list shown, the same of
// the filtered records, and the filtered expense as a share of the whole. Its tool tip tells
// the balance of the month before.
class TotalsBox final : public QGroupBox {
    Q_OBJECT
public:
    explicit TotalsBox(QWidget* parent = nullptr);

    void setTotals(const Totals& totals);
    // The balance of the month before the one shown; none clears the tool tip.
    void setBalanceOfLastMonth(std::optional<double> balance);

private:
    QLineEdit* expendTotalTF_;
    QLineEdit* incomeTotalTF_;
    QLineEdit* balanceTF_;
    QLineEdit* extractedTotalTF_;
    QLineEdit* extractedRateTF_;
    QLineEdit* extractedBalanceTF_;
};

}  // namespace ledgora::ui
