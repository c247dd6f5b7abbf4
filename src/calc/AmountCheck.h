#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/Localizer.h"

// The strict reading of a typed amount, beside the forgiving evaluator: what may be stored as
// a record's amount. The evaluator turns every text into some number ("abc" is 0, "12abc" is
// 12, "5/0" an infinity); the check accepts only a text that the evaluator reads whole and
// whose value is a finite number a month file holds to the unit.
namespace ledgora {

// A month file holds an amount as a 32-bit float, which is exact to the unit up to 2^24.
inline constexpr double kLargestStoredAmount = 16'777'216.0;

enum class AmountProblem {
    none,
    empty,              // nothing but separators and white space
    notANumber,         // a piece that is no number ("abc", "12abc", "1e", "2(3)")
    misplacedOperator,  // an operator without a number on one side, or none between two
                        // operands ("5+", "*5", "5**2", "(1)(2)")
    unmatchedBrackets,  // a bracket without its partner, or brackets crossing ("(5", "[1)]")
    emptyBrackets,      // "()", "5*[]"
    whiteSpace,         // a tab or line break where the evaluator would misread it
    notFinite,          // a division by zero or a result beyond the double range
    beyondStoredRange,  // |value| > kLargestStoredAmount
};

struct AmountCheck {
    std::optional<double> value;  // set exactly when the text is accepted
    AmountProblem reason = AmountProblem::none;
    std::string problem;  // the reason in English words, empty when accepted

    explicit operator bool() const { return value.has_value(); }
};

// `text` with the full-width digits, operators, brackets, point, comma, equals sign and space
// that a Japanese input method types (０–９ ＋ － ＊ ／ （ ） ［ ］ ｛ ｝ ． ， ＝ and U+3000), and
// the signs × ÷ −, replaced by their ASCII forms. Everything else is kept as it is.
std::string asciiAmountText(std::string_view text);

// Checks `text` as typed into an amount field. An accepted text's value is exactly what
// numberWithCalculationStatement gives for asciiAmountText(text), but "-0" is 0.
AmountCheck checkAmount(std::string_view text, const Localizer& localizer);

// Checks an amount about to be stored: finite and within kLargestStoredAmount.
AmountCheck checkStoredAmount(double value);

// The English words for `reason` ("not a number", ...); empty for none.
std::string amountProblemText(AmountProblem reason);

}  // namespace ledgora
