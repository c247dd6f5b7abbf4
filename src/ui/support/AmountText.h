#pragma once

#include "calc/AmountCheck.h"

#include <QString>

class QLineEdit;

namespace ledgora::ui {

// An amount as the windows show it: in the user's locale, with its grouping, and with two
// decimals only when it has a fraction ("1,234", "1,234.50"); a minus sign always shows.
QString amountText(double amount);

// A stored amount as a cell shows it: amountText, or, for an amount that is no finite number
// (only an old file holds one), an error mark with what the file holds ("⚠ nan").
QString storedAmountText(float amount);
// Whether a stored amount is shown with the error mark.
bool isUnreadableAmount(float amount);

// An evaluated amount written back into the field it was typed in: grouped as the totals are,
// when the locale's separators are those the evaluator reads ("," groups, "." is the point),
// and with every decimal of the value up to six, so that it evaluates to the same amount again;
// a plain number ("1234.5") in other locales.
QString evaluatedAmountText(double amount);

// The reason an amount is refused, in the user's language.
QString amountProblemMessage(AmountProblem problem);

// Shows a whole total in `field` that is only a display: the field widens to fit the text
// when its layout lets it, and otherwise shows the end of it (the last digits and the
// decimals) with the whole value in the tool tip; the sign is never cut off.
void showTotal(QLineEdit& field, const QString& text);

}  // namespace ledgora::ui
