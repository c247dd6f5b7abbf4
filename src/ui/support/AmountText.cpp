/*
 * Turns a number into locale text with either no decimals or two.
 */
#include "ui/support/AmountText.h"

#include <QLocale>

#include <cmath>

namespace ledgora::ui {

QString amountText(double amount) {
    // Infinity and NaN count as whole and get no decimals.
    const bool whole = !std::isfinite(amount) || std::trunc(amount) == amount;
    return QLocale().toString(amount, 'f', whole ? 0 : 2);
}

}  // namespace ledgora::ui
