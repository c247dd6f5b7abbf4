/*
 * Builds a form of read-only fields and fills it from a Totals value. setTotals works out the
 * balances and the share of expense itself, so the caller passes sums only. It then marks the
 * three figures of the whole list when some amounts could not be read. setBalanceOfLastMonth is
 * independent of it and changes nothing but the tool tip of the box.
 */
#include "ui/list/TotalsBox.h"

#include "ui/support/AmountText.h"
#include "ui/support/Texts.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

namespace ledgora::ui {

namespace {

QLineEdit* totalField(const QString& name, QWidget* parent) {
    // The field shows 0 until the first setTotals.
    auto* field = new QLineEdit(QStringLiteral("0"), parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    // Clicked to copy a figure, but not a stop on the way through the window with Tab.
    field->setFocusPolicy(Qt::ClickFocus);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

// The text of a percentage: at most one decimal, none when it is whole.
QString rateText(double rate) {
    // Rounding comes first so that the test for a whole number sees the value shown: 49.96 becomes
    // 50.0 and prints as 50, while 33.333 becomes 33.3 and keeps its decimal.
    const double rounded = std::round(rate * 10.0) / 10.0;
    return QLocale().toString(rounded, 'f', std::trunc(rounded) == rounded ? 0 : 1);
}

QString amount(double value) {
    return amountText(value);
}

}  // namespace

TotalsBox::TotalsBox(QWidget* parent)
    : QGroupBox(texts::ListWindow::tr("Totals"), parent),
      expendTotalTF_(totalField(QStringLiteral("expendTotalTF"), this)),
      incomeTotalTF_(totalField(QStringLiteral("incomeTotalTF"), this)),
      balanceTF_(totalField(QStringLiteral("balanceTF"), this)),
      extractedTotalTF_(totalField(QStringLiteral("extractedTotalTF"), this)),
      extractedRateTF_(totalField(QStringLiteral("extractedRateTF"), this)),
      extractedBalanceTF_(totalField(QStringLiteral("extractedBalanceTF"), this)) {
    setObjectName(QStringLiteral("totalsBox"));
    auto* totals = new QFormLayout(this);
    totals->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    totals->addRow(texts::ListWindow::tr("Expense:"), expendTotalTF_);
    totals->addRow(texts::ListWindow::tr("Income:"), incomeTotalTF_);
    totals->addRow(texts::ListWindow::tr("Balance:"), balanceTF_);
    totals->addRow(texts::ListWindow::tr("Filtered expense:"), extractedTotalTF_);
    totals->addRow(texts::ListWindow::tr("Share of expense (%):"), extractedRateTF_);
    totals->addRow(texts::ListWindow::tr("Filtered balance:"), extractedBalanceTF_);
}

void TotalsBox::setTotals(const Totals& totals) {
    // A list without expense shows a share of 0 instead of dividing by zero; a filtered expense of
    // 50 out of 200 shows 25.
    const QString rate =
        rateText(totals.expense == 0.0 ? 0.0 : totals.extractedExpense / totals.expense * 100.0);
    const std::pair<QLineEdit*, QString> shown[] = {
        {expendTotalTF_, amount(totals.expense)},
        {incomeTotalTF_, amount(totals.income)},
        {balanceTF_, amount(totals.income - totals.expense)},
        {extractedTotalTF_, amount(totals.extractedExpense)},
        {extractedRateTF_, rate},
        {extractedBalanceTF_, amount(totals.extractedIncome - totals.extractedExpense)},
    };
    for (const auto& [field, text] : shown) {
        showTotal(*field, text);
    }
    // Has to follow the loop, because the sign is put in front of the text each field holds by
    // then. The filtered figures get no mark.
    if (totals.unreadableAmounts > 0) {
        const QString why = texts::ListWindow::tr(
            "%n amount(s) of this list are no number in the month file and count as 0.", nullptr,
            totals.unreadableAmounts);
        for (QLineEdit* field : {expendTotalTF_, incomeTotalTF_, balanceTF_}) {
            field->setText(QStringLiteral("\u26A0 ") + field->text());
            field->setToolTip(why);
        }
    }
}

void TotalsBox::setBalanceOfLastMonth(std::optional<double> balance) {
    if (!balance) {
        setToolTip({});
        return;
    }
    QString format = texts::ListWindow::tr("Balance of last month: %1");
    // arg() replaces a marker, so a translated text that has lost its %1 would show no figure; the
    // marker is then added at the end.
    if (!format.contains(QStringLiteral("%1"))) {
        format += QStringLiteral(" %1");
    }
    setToolTip(format.arg(amount(*balance)));
}

}  // namespace ledgora::ui
