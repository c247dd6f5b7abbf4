#pragma once

#include <QString>

namespace ledgora::ui {

// An amount as the windows show it: in the user's locale, with its grouping, and with two
// decimals only when it has a fraction ("1,234", "1,234.50").
QString amountText(double amount);

}  // namespace ledgora::ui
