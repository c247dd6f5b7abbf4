#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/Localizer.h"

namespace ledgora {

// The value of an amount as typed: a number, perhaps with thousands separators, or a small
// expression with + - * / and the brackets [] {} (). "," "=" and spaces are ignored, the localised
// multiplication sign stands for "*", and * / bind before + -. Never fails: a text without a
// number or with unbalanced brackets gives 0; division by zero gives an infinity or NaN.
double numberWithCalculationStatement(std::string_view text, const Localizer& localizer);

// `value` as a plain decimal number that reads back as the same amount: no exponent, no
// thousands separators, at most six decimals and no trailing zeros ("1000", "1234.5", "-0.25").
std::string plainNumberText(double value);

// The whole of `text` read as a decimal whole number, a leading "+" allowed; nothing when any
// of it is not part of the number or the number does not fit an int.
std::optional<int> wholeNumber(std::string_view text);

// `text` with every group of one bracket kind replaced by its value in "%f" form
// ("3.000000", "-2.500000"), innermost first; "0" when that kind does not balance.
std::string expandBracketOfStatement(std::string_view text, char open, char close,
                                     const Localizer& localizer);

}  // namespace ledgora
